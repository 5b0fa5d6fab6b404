/*
 * Asks the view on each call, so the answer follows its current container.
 */
#include "app/PlxFindOptions.h"

#include "app/PlxLocatable.h"

namespace plx {

Node* PlxFindOptions::ParentNode() const { return mapView ? mapView->Parent() : nullptr; }

}  // namespace plx

/*
 * Gives the panes their shared way to announce a change, fix their size and read a chosen colour.
 * Changed notifies the document's root note, if there is one, then refreshes the pane through the
 * virtual Update.
 */
#include "app/PlxSettingsViewController.h"

#include <QLayout>

#include <algorithm>

#include "model/ChangeFacet.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "widgets/ColorControls.h"

namespace plx {

PlxSettingsViewController::PlxSettingsViewController(QWidget* parent) : QWidget(parent) {
    platform::AssertMainThread();
}

PlxSettingsViewController::~PlxSettingsViewController() = default;

void PlxSettingsViewController::Update() {}

void PlxSettingsViewController::WillClose() {}

void PlxSettingsViewController::Changed() {
    platform::AssertMainThread();
    if (hypertext_) {
        if (Node* root = HypertextFacade(hypertext_).Root())
            NodeFacade(root).Changed(kChangedPrefs);
    }
    Update();
}

void PlxSettingsViewController::FixSize(int width) {
    // Measured at the time of the call: for a width of 480, a hint 612 wide gives 612 and one 300
    // wide gives 480.
    QSize wanted = layout() ? layout()->sizeHint() : sizeHint();
    setFixedSize(std::max(width, wanted.width()), wanted.height());
}

std::string PlxSettingsViewController::ChosenColor(ColorControls& controls, QObject const* sender) {
    return controls.Chosen(sender).value_or(controls.Menus().Get());
}

}  // namespace plx

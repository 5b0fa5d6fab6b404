#include "model/NoHypertext.h"

#include "model/NoSelectionPolicy.h"

namespace plx {

NoHypertext::NoHypertext() { Selection(std::make_shared<NoSelectionPolicy>()); }

NoHypertext* NoHypertext::Get() {
    // Never destroyed: facades anywhere may still point at it while the process ends.
    static NoHypertext* const instance = new NoHypertext();
    return instance;
}

}  // namespace plx

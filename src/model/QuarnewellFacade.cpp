#include "model/QuarnewellFacade.h"

#include "action/MatchList.h"
#include "model/ActionContext.h"
#include "model/HTPath.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"

namespace plx {

bool QuarnewellFacade::EvaluateQuarnewellGuardField(std::string const&, std::string const&) const {
    return true;
}

std::string QuarnewellFacade::CurrentWord() const {
    if (!GetNode()) return {};
    ActionContext const* context = HypertextFacade(GetNode()).CurrentContext();
    return context ? context->CurrentWord() : std::string();
}

bool QuarnewellFacade::HasVisited(std::string const& path) const {
    Node const* note = GetNode();
    if (!note) return false;
    MatchList matches;
    if (ActionContext const* shared = HypertextFacade(note).CurrentContext())
        matches.CurrentContext(shared);
    Node const* visited = path == "this" ? note : HTPath::Get(note, path, matches);
    return visited && visited->GetDouble("Visits") > 0;
}

}  // namespace plx

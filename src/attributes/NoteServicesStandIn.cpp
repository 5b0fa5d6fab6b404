#include "attributes/NoteServicesStandIn.h"

#include <mutex>
#include <utility>

#include "model/Node.h"

namespace plx {
namespace {

std::mutex& URLMakerMutex() {
    static std::mutex mutex;
    return mutex;
}

NoteServicesStandIn::URLMaker& TheURLMaker() {
    static NoteServicesStandIn::URLMaker maker;
    return maker;
}

Node* FindNamed(Node const* note, std::string const& name, bool prototypesOnly) {
    if (!note || name.empty()) return nullptr;
    for (Node* n = note->Root(); n; n = n->Next()) {
        if (n->Name() != name) continue;
        if (!prototypesOnly || n->GetBoolean("IsPrototype")) return n;
    }
    return nullptr;
}

std::vector<std::string> SplitPath(std::string const& path) {
    std::vector<std::string> names;
    size_t start = 1;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

}  // namespace

Node* NoteServicesStandIn::Original(Node* note) {
    Node* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

Node const* NoteServicesStandIn::Original(Node const* note) {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

std::string NoteServicesStandIn::NoteURL(Node const* note) {
    URLMaker maker;
    {
        std::lock_guard<std::mutex> hold(URLMakerMutex());
        maker = TheURLMaker();
    }
    return maker && note ? maker(note) : std::string();
}

void NoteServicesStandIn::InstallURLMaker(URLMaker maker) {
    std::lock_guard<std::mutex> hold(URLMakerMutex());
    TheURLMaker() = std::move(maker);
}

Node* NoteServicesStandIn::FindPrototypeNamed(Node const* note, std::string const& name) {
    return FindNamed(note, name, true);
}

Node* NoteServicesStandIn::FindNodeNamed(Node const* note, std::string const& name) {
    return FindNamed(note, name, false);
}

NoteServicesStandIn::PathTarget NoteServicesStandIn::ResolvePath(Node const* note,
                                                                 std::string const& path,
                                                                 Adornments adornments) {
    PathTarget target;
    if (!note) return target;
    Node* root = note->Root();
    target.existing = root;
    if (path.empty()) return target;
    if (path.front() != '/') {
        if (Node* found = FindNodeNamed(note, path); found && !found->IsHidden())
            target.existing = found;
        else
            target.missing.push_back(path);
        return target;
    }
    std::vector<std::string> names = SplitPath(path);
    size_t i = 0;
    for (; i < names.size(); ++i) {
        Node* son = target.existing->Son();
        auto passed = [&](Node const* n) {
            return n->IsHidden() || (adornments == Adornments::kPassOver && n->IsAdornment()) ||
                   n->Name() != names[i];
        };
        while (son && passed(son)) son = son->Brother();
        if (!son) break;
        target.existing = son;
    }
    target.missing.assign(names.begin() + static_cast<std::ptrdiff_t>(i), names.end());
    return target;
}

Node* NoteServicesStandIn::CreatePath(PathTarget const& target) {
    Node* at = target.existing;
    for (std::string const& name : target.missing) {
        if (!at) return nullptr;
        at = Node::Create(name.c_str(), at, at->YoungestSon(), 0, 0, true);
    }
    return at;
}

}  // namespace plx

#pragma once

// The map view as a search's view (PlxLocatable): its container, its node locator, its command
// layer's recent searches and its layout records. Held weakly: once the map has gone every answer
// is neutral. The undo step of showing a note's container is filed against the map's own undo
// manager through a view-state record kept with the map, so that it can still be undone after
// the search that filed it has gone.
//
// Main thread only.

#include <memory>

#include "app/PlxLocatable.h"
#include "platform/qt/Responder.h"

namespace plx {

class PlxMap;

class PlxMapLocatable : public PlxLocatable {
public:
    explicit PlxMapLocatable(PlxMap* map);
    static std::shared_ptr<PlxLocatable> For(PlxMap* map);

    PlxMap* Map() const { return map_.Get(); }

    Node* Parent() const override;
    bool CanLocate(Node const* note) override;
    void Locate(Node* note) override;
    void SetFindString(std::string const& text) override;
    std::vector<std::string> RecentSearches() const override;
    void SetRecentSearches(std::vector<std::string> const& searches) override;
    bool OpenTextWindow(Node* note) override;
    void ShowContainerOf(Node* note, std::string const& actionName) override;

private:
    platform::Responder::Weak<PlxMap> map_;
};

}  // namespace plx

#pragma once

// Adapts an interface object (a TChangeable) to the document's list of views: every question and
// refresh goes on to the target. Without a target it answers false to every question, the empty
// kind, and ignores every refresh.
//
// Ownership: the view holds its target for its life (shared, so that the target outlives work
// that still asks it).

#include <memory>

#include "mapview/TChangeable.h"
#include "model/Changeable.h"

namespace plx {

class ChangeableView : public Changeable {
public:
    explicit ChangeableView(std::shared_ptr<TChangeable> target) : target_(std::move(target)) {}

    bool IgnoringChanges() override { return ignoring_; }
    std::string Kind() const override;
    void RefreshText() override;
    void RefreshLayout() override;
    void Update() override;
    void WillDelete(Node const* note) override;
    void DocumentHasChanged() override;
    bool IsUpdateNeeded(Node const* note, ChangeFacet facets) override;
    bool IsLayoutNeeded(Node const* note, ChangeFacet facets) override;
    bool IsTextUpdateNeeded(Node const* note, ChangeFacet facets) override;

private:
    std::shared_ptr<TChangeable> target_;
    bool ignoring_ = false;
};

}  // namespace plx

#pragma once

// A view showing one note's icon (in link lists, roadmap rows and attribute-browser cells), drawn
// through a drawing policy the view owns: the one made by the maker whoever makes the view hands
// it (the map services' iconPolicy, the outline's with the notes' painters), none without one.
//
// Main thread only.

#include <memory>

#include "drawing/layout/IconPolicy.h"
#include "platform/qt/PView.h"

namespace plx {

class DrawingPolicy;
class Node;

class PlxIconView : public platform::PView {
public:
    explicit PlxIconView(QRectF const& frame = QRectF(), QWidget* parent = nullptr,
                         IconPolicyMaker const& policy = {});
    ~PlxIconView() override;

    Node const* GetNode() const { return node_; }
    // Not kept alive by the view.
    void SetNode(Node const* note) { node_ = note; }
    DrawingPolicy* Policy() const { return policy_.get(); }
    void SetPolicy(std::unique_ptr<DrawingPolicy> policy);

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    Node const* node_ = nullptr;
    std::unique_ptr<DrawingPolicy> policy_;
};

}  // namespace plx

#pragma once

// A view showing one note's icon (in link lists and attribute-browser cells), drawn through a
// drawing policy the view owns: the one the installed maker makes (the outline's, which the
// interface's start-up installs), none without a maker.
//
// Main thread only.

#include <functional>
#include <memory>

#include "platform/qt/PView.h"

namespace plx {

class DrawingPolicy;
class Node;

class PlxIconView : public platform::PView {
public:
    using PolicyMaker = std::function<std::unique_ptr<DrawingPolicy>()>;
    // Main thread only; asked by every new view.
    static PolicyMaker& Policies();

    explicit PlxIconView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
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

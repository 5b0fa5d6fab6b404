#pragma once

// A view showing one note's icon (in link lists and attribute-browser cells), drawn through a
// drawing policy the view owns.
//
// Main thread only.

#include <memory>

#include "platform/qt/PView.h"

namespace plx {

class DrawingPolicy;
class Node;

class PlxIconView : public platform::PView {
public:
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

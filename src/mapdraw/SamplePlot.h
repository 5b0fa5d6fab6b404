#pragma once

// The small view in which a note's plot is previewed: its bounds outlined in black and, while
// the note it was shown for is still in its document, the note's chart drawn from the
// description it was given. The note is not kept alive by the view; once it is gone (deleted,
// or hidden for undo) the view shows its frame alone. Whoever shows a note keeps its document
// open while the view shows it, or shows no note first.
//
// Main thread only.

#include <QRectF>

#include <cstdint>

#include "mapdraw/PlxPlot.h"
#include "platform/qt/PView.h"

namespace plx {

class Hypertext;
class Node;

class SamplePlot : public platform::PView {
public:
    // An empty description and no note.
    explicit SamplePlot(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~SamplePlot() override;

    // Shows the description for the note, redrawn at once.
    void ShowFor(PlxPlot const& plot, Node const* note);

    Node const* GetNode() const { return node_; }
    void SetNode(Node const* note);
    PlxPlot const& GetPlot() const { return plot_; }

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    // The note while it is still in its document and not hidden; null otherwise.
    Node const* LiveNode() const;

    PlxPlot plot_;
    Node const* node_ = nullptr;
    Hypertext* document_ = nullptr;
    std::uint32_t noteID_ = 0;
};

}  // namespace plx

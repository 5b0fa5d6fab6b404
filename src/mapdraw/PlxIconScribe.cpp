/*
 * Draws a note's icon as a little page, from back to front: prototype oval, paper, frame, agent or
 * top bar, link arrows and text lines. The page rectangle is narrowed step by step, so each part
 * depends on the insets made before it. Paper and outline colours come from the note's original if
 * it has one, while text and links are read from the note itself.
 */
#include "mapdraw/PlxIconScribe.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutNumbers.h"
#include "drawing/links/Arrow.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "foundation/STime.h"
#include "model/LinkBundle.h"
#include "model/NodeLinks.h"
#include "model/NodeLook.h"
#include "model/NodeText.h"

namespace plx {

namespace {
constexpr double kLinkReach = 7.0;
constexpr int kArrowSize = 4;

Node const* OriginalOf(Node const* note) {
    Node const* original = NodeFacade(note).GetOriginal();
    return original ? original : note;
}
}  // namespace

PColor PlxIconScribe::Yellowed(Node const* note) {
    STime const modified = NodeFacade(OriginalOf(note)).Modified();
    double days = STime::Now().DaysSince(modified);
    // Written as a negation so that NaN, like a future date, counts as zero days.
    if (!(days > 0)) days = 0;
    if (days < 1) {
        // Red and green rise from 57344 at 0 days to white at one day, where the next formula
        // takes over: blue is 65535 at 1 day, 49151 at 100 and 32767 from 10000 on.
        auto const rg = unsigned(std::trunc((1 - days) * -8191.0 + 65535.0));
        return PColor(rg, rg, 65535);
    }
    double const blue =
        std::min(std::trunc(std::min(std::log10(days), 4.0) * -8192.0 + 65535.0), 65535.0);
    return PColor(65535, 65535, unsigned(blue));
}

void PlxIconScribe::Draw(DC* dc, Node const* note, SRect const& rect) const {
    if (!dc || rect.IsEmpty()) return;
    StDrawingState state(dc);
    NodeFacade const facade(note);
    SRect r = rect;
    if (facade.GetBoolean("IsPrototype")) {
        PColor const highlight = facade.GetColor("PrototypeHighlightColor");
        paint::Fill(dc, highlight);
        paint::Stroke(dc, highlight);
        paint::PaintOval(dc, r);
        paint::FrameOval(dc, r);
    }
    r.SetWidth(r.Width() - 1);
    int v = std::max(0, layout::SaturatingInt((r.Height() - 14.0) * 0.5));
    // Beyond 4 the margin grows at half the rate, so tall icons get a taller page: a height of 24
    // gives a margin of 4, and 34 gives 7 instead of 10.
    if (v >= 5) v = (v - 4) / 2 + 4;
    r.Inset(2, v);
    NodeText const text(note);
    long n = long(text.GetText().size());
    if (n == 0) n = text.PictureCount();
    r.Inset(2, 0);
    // Kept before the page is shortened and trimmed on one side, so the arrows stay at the same
    // height for every kind of note.
    SRect const linkRect = r;
    // An empty note's page is shorter.
    if (n == 0) r.Inset(0, r.Height() / 4);
    PColor const outline = NodeLook(OriginalOf(note)).GetOutlineColor();
    paint::Fill(dc, r, Yellowed(note));
    paint::Stroke(dc, outline);
    paint::Frame(dc, r);
    if (facade.IsAgent()) {
        SRect const bar(r.Left(), r.Bottom() - 2, r.Right(), r.Bottom());
        if (facade.GetDouble("AgentPriority") < 0)
            paint::Frame(dc, bar);
        else
            paint::Fill(dc, bar, outline);
        r.SetBottom(bar.Top());
    } else {
        paint::Draw(dc, r.Left(), r.Top(), r.Right(), r.Top());
        paint::Draw(dc, r.Left(), r.Top() + 1, r.Right(), r.Top() + 1);
        r.SetTop(r.Top() + 2);
    }
    DrawLinks(dc, note, linkRect);
    r.Inset(2, 1);
    // One line per power of eight in the text's size, while there is room.
    long k = n / 8;
    for (double y = std::trunc(r.Top() + 1); k > 0 && y <= r.Bottom(); y += 2, k /= 8)
        paint::Draw(dc, r.Left(), y, r.Right() + 0.51, y);
}

void PlxIconScribe::DrawLinks(DC* dc, Node const* note, SRect const& r) const {
    StDrawingState state(dc);
    // Only the fill is set here; the shafts use the current stroke, which Draw has already set to
    // the same outline colour.
    paint::Fill(dc, NodeLook(OriginalOf(note)).GetOutlineColor());
    NodeLinks const links(note);
    double const y = r.Center().y;
    if (!links.InboundLinks().OmitPrototypes().empty()) {
        paint::Draw(dc, r.Left() - kLinkReach, y, r.Left(), y);
        Arrow(0, r.MidLeft(), kArrowSize).Draw(dc);
    }
    if (!links.OutboundLinks().OmitPrototypes().empty()) {
        paint::Draw(dc, r.Right(), y, r.Right() + kLinkReach, y);
        Arrow(0, SPoint(r.Right() + kLinkReach, y), kArrowSize).Draw(dc);
    }
}

}  // namespace plx

/*
 * Puts the selection, a PDF picture of the view or a URL on the clipboard as a single pasteboard
 * item. Each command builds the whole item first and then hands it to Write, which is where the
 * old contents are replaced, so a command that gives up early leaves the clipboard as it was. Cut
 * builds on the copy step and on the delete command's static helpers: it copies, animates the
 * notes away, and deletes them in a completion that may run after the command object has gone.
 */
#include "mapinteraction/PlxMapViewControllerClipboardActions.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>

#include <utility>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/QtGeometry.h"
#include "mapinteraction/PlxMapViewControllerCreateActions.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/ModelLock.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"
#include "platform/qt/PasteboardMirror.h"

namespace plx {

namespace {

// The view's drawing of the rectangle as one PDF page of the same size in points.
std::string ClipboardPdfOf(PlxMap& map, SRect const& bounds) {
    // Painter and writer live in an inner block, so both have finished with the buffer before the
    // bytes are read. Any failure to open or begin returns an empty string, which the caller takes
    // as nothing to write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so a view rectangle 300 by 200 is
        // drawn 300 by 200 points large without scaling.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(bounds.Width(), bounds.Height()), QPageSize::Point),
                        QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        // toAlignedRect rounds outwards to whole pixels: an edge at 10.2 becomes 10 and one at
        // 20.6 becomes 21, so no fraction of a note is cut off.
        QRectF const area = ToQRectF(bounds);
        map.render(&painter, QPoint(), QRegion(area.toAlignedRect()),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
        painter.end();
    }
    return bytes.toStdString();
}

}  // namespace

void PlxMapViewControllerClipboardAction::Write(platform::PasteboardItem item) const {
    if (pasteboard_) {
        pasteboard_->ClearContents();
        pasteboard_->WriteItems({std::move(item)});
        return;
    }
    platform::PasteboardMirror::WriteGeneral({std::move(item)});
}

// ---- Copy ------------------------------------------------------------------------------------

bool PlxMapViewControllerCopy::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && HasSelection();
}

void PlxMapViewControllerCopy::Do(QObject* /*sender*/) { CopySelection(); }

// The result matters to Cut, which deletes only after true; a new early exit here must return
// false.
bool PlxMapViewControllerCopy::CopySelection() const {
    Hypertext* document = GetHypertext();
    if (!document || !HasSelection()) return false;
    std::shared_ptr<HypertextConstructionHelp> help =
        HypertextConstructionHelp::ForHypertext(document);
    if (!help) return false;
    platform::PasteboardItem item;
    {
        // The lock covers only the reading of the model. It is released before Write, so the
        // document is not held while the clipboard is changed.
        ModelHold hold(document->Lock());
        help->Copy(item);
    }
    if (item.IsEmpty()) return false;
    Write(std::move(item));
    return true;
}

// ---- Cut -------------------------------------------------------------------------------------

void PlxMapViewControllerCut::Do(QObject* sender) {
    Actionable* controller = Controller();
    WithMap([&](PlxMap& map) {
        // This copy of the list is captured by value in the completion, so later changes of
        // selection do not alter what gets deleted.
        NodeVector const notes = SelectedNotes();
        if (!controller || notes.empty() || IsReader()) return;
        // Notes that did not reach the pasteboard are not taken away.
        if (!CopySelection()) return;
        double const margin = map.Margin();
        // The completion holds weak references instead of this command or the map, because either
        // may be destroyed while the animation runs. If one has gone, it returns without touching
        // the document.
        std::weak_ptr<Actionable*> const life = controller->Life();
        platform::Responder::Weak<PlxMap> const mapRef(&map);
        auto completion = [life, mapRef, notes] {
            std::shared_ptr<Actionable*> const owner = life.lock();
            if (!owner || !mapRef.Get()) return;
            PlxMapViewControllerDeleteAction::DeleteThrough(*owner, notes, "Cut");
            if (PlxMap* shown = (*owner)->MapView()) shown->Selector().ClearSelection();
        };
        // With no animation wanted, the same completion runs at once, so both paths delete and
        // clear the selection in the same order.
        if (PlxMapViewControllerDeleteAction::Immediately(sender)) {
            completion();
            return;
        }
        platform::AnimationContext::RunAnimationGroup(
            [&](platform::AnimationContext& /*group*/) {
                for (Node* note : notes) {
                    LayoutInfo* info = map.InfoFor(note);
                    if (!info || !info->IsValid()) continue;
                    // The mark lets the delete command avoid selecting a note that is on its way
                    // out; DeleteThrough takes it off again.
                    info->WillBeDeleted(true);
                    SRect frame = info->Frame();
                    // Shrinks the frame about its centre to the margin's size: a note 120 wide
                    // with a margin of 20 is inset by 50 on each side, leaving 20.
                    frame.Inset((frame.Width() - margin) / 2, (frame.Height() - margin) / 2);
                    if (platform::IAnimator* animator = info->ViewAnimator()) {
                        animator->SetFrame(ToQRectF(frame));
                        animator->SetOpacity(0.0);
                    }
                }
            },
            completion);
    });
}

// ---- Copy as image ---------------------------------------------------------------------------

bool PlxMapViewControllerCopyAsImage::ValidateMenuItem(QAction* /*item*/) {
    return MapView() && Parent();
}

void PlxMapViewControllerCopyAsImage::Do(QObject* /*sender*/) {
    WithMap([&](PlxMap& map) {
        SRect const bounds = map.ImageBounds();
        // Written as a negated comparison so that a NaN size is turned away along with zero and
        // negative ones.
        if (!(bounds.Width() > 0) || !(bounds.Height() > 0)) return;
        // Every note drawn, not only those in sight.
        map.ManageViews(bounds);
        std::string pdf = ClipboardPdfOf(map, bounds);
        if (pdf.empty()) return;
        platform::PasteboardItem item;
        item.SetData(platform::PasteboardItem::kPDFType, std::move(pdf));
        Write(std::move(item));
    });
}

// ---- Copy URL --------------------------------------------------------------------------------

bool PlxMapViewControllerCopyURL::ValidateMenuItem(QAction* /*item*/) {
    return Parent() && SelectedNote() && ViewState() &&
           WithMap(false, [](PlxMap& map) { return bool(map.Services().viewStateURL); });
}

std::string PlxMapViewControllerCopyURL::URLFor(PlxMap const* map, IViewState const& state,
                                                Hypertext* document) {
    if (!map || !document || !map->Services().viewStateURL) return {};
    // The hold lasts until the return expression has been evaluated, so the URL maker runs
    // entirely under the document's lock.
    ModelHold hold(document->Lock());
    return map->Services().viewStateURL(state);
}

void PlxMapViewControllerCopyURL::Do(QObject* /*sender*/) {
    IViewState* state = ViewState();
    if (!state || !SelectedNote()) return;
    std::string url = URLFor(MapView(), *state, GetHypertext());
    if (url.empty()) return;
    platform::PasteboardItem item;
    item.SetString(platform::PasteboardItem::kStringType, std::move(url));
    Write(std::move(item));
}

}  // namespace plx

#include "windows/TabBarViews.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "graphics/SFont.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SShape.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/qt/PEvent.h"
#include "windows/TabTitle.h"

namespace plx {

namespace {

constexpr double kTitleFontSize = 14;

QColor Grey(int value) { return QColor(value, value, value); }
QColor const kLightGrey = Grey(0xEE);
QColor const kTabGrey = Grey(0xDD);
QColor const kRuleGrey = Grey(0xCC);
QColor const kEdgeGrey = Grey(0xBB);
QColor const kFrameGrey = Grey(0xAA);
QColor const kWidgetGrey = Grey(0x99);
QColor const kShadowGrey = Grey(0x55);
QColor const kTitleGrey = Grey(0x22);

QRectF Q(SRect const& r) { return QRectF(r.Left(), r.Top(), r.Width(), r.Height()); }

}  // namespace

// The bar.

VaskelBarView::VaskelBarView(QRectF const& frame, std::shared_ptr<VaskelView> model)
    : PHostView(frame), model_(std::move(model)) {
    model_->SetBounds(SRect(0, 0, frame.width(), frame.height()));
    trackingArea_ =
        AddTrackingArea(Bounds(), platform::TrackingOptions::MouseEnteredAndExited |
                                      platform::TrackingOptions::ActiveAlways |
                                      platform::TrackingOptions::EnabledDuringMouseDrag);
    Sync();
}

VaskelBarView::~VaskelBarView() = default;

QFont VaskelBarView::TitleFont() {
    auto const font = paint::AsNSFont(SFont("HelveticaNeue", static_cast<float>(kTitleFontSize)));
    return font ? font->font : QFont();
}

double VaskelBarView::TitleWidth(std::string_view text) {
    static QFont const font = TitleFont();
    QFontMetricsF const metrics(font);
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

std::vector<VaskelTabView*> VaskelBarView::TabViews() const {
    std::vector<VaskelTabView*> views;
    for (QWidget* widget : Subviews())
        if (auto* view = dynamic_cast<VaskelTabView*>(widget)) views.push_back(view);
    return views;
}

void VaskelBarView::Sync() {
    // One pass over the views and one over the tabs, whatever their number.
    std::unordered_map<VaskelTab const*, std::shared_ptr<VaskelTab>> tabs;
    for (auto const& tab : model_->Tabs()) tabs.emplace(tab.get(), tab);
    std::unordered_map<VaskelTab const*, VaskelTabView*> views;
    bool madeOrGone = false;
    for (VaskelTabView* view : TabViews()) {
        // Views of tabs that left the bar go.
        if (!tabs.contains(&view->Tab())) {
            RemoveSubview(*view);
            madeOrGone = true;
        } else {
            views.emplace(&view->Tab(), view);
        }
    }
    std::vector<QWidget*> order;
    order.reserve(model_->Stack().size());
    for (VaskelTab* tab : model_->Stack()) {
        auto const held = tabs.find(tab);
        if (held == tabs.end()) continue;
        VaskelTabView*& found = views[tab];
        if (!found) {
            auto view = std::make_unique<VaskelTabView>(*this, held->second);
            found = view.get();
            AddSubview(std::move(view));
            madeOrGone = true;
        }
        found->SetFrame(Q(tab->Frame()));
        found->SetNeedsDisplay();
        order.push_back(found);
    }
    // Restacked only when the order changed: each raise walks the bar's children.
    if (madeOrGone || order != stacked_) {
        SetSubviews(order);
        stacked_ = order;
    }
    SetNeedsDisplay();
}

void VaskelBarView::Draw(QPainter& painter, QRectF const&) {
    QRectF const bounds = Bounds();
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, kFrameGrey);
    gradient.setColorAt(1, kLightGrey);
    painter.fillRect(bounds, gradient);
    painter.setPen(QPen(kFrameGrey, 1));
    double const y = bounds.bottom() - 0.5;
    painter.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
}

void VaskelBarView::FrameDidChange(QRectF const&) {
    model_->SetBounds(SRect(0, 0, Frame().width(), Frame().height()));
    RemoveTrackingArea(trackingArea_);
    trackingArea_ =
        AddTrackingArea(Bounds(), platform::TrackingOptions::MouseEnteredAndExited |
                                      platform::TrackingOptions::ActiveAlways |
                                      platform::TrackingOptions::EnabledDuringMouseDrag);
    Sync();
}

void VaskelBarView::MouseEntered(platform::PEvent const&) { model_->MouseEntered(); }
void VaskelBarView::MouseExited(platform::PEvent const&) { model_->MouseExited(); }

// One tab.

struct ViewTypeItem {
    char const* title;
    char const* action;
    ViewType type;
};
constexpr ViewTypeItem kViewTypeItems[] = {
    {"Map", "beMap", ViewType::kMap},
    {"Outline", "beOutline", ViewType::kOutline},
    {"Chart", "beChart", ViewType::kChart},
    {"Attribute Browser", "beAttributeBrowser", ViewType::kAttributeBrowser},
    {"Timeline", "beTimeline", ViewType::kTimeline},
    {"Treemap", "beTreemap", ViewType::kTreemap},
};

VaskelTabView::VaskelTabView(VaskelBarView& bar, std::shared_ptr<VaskelTab> tab)
    : PView(Q(tab->Frame())), bar_(bar), tab_(std::move(tab)) {
    UpdateTrackingAreas();
    menu_ = std::make_unique<QMenu>(QStringLiteral("Tab"));
    auto add = [this](char const* title, char const* action, ActionHandler handler) {
        QAction* item = menu_->addAction(QString::fromUtf8(title));
        SetActionName(*item, action);
        SetAction(action, std::move(handler));
        QObject::connect(item, &QAction::triggered, this,
                         [this, action] { TryToPerform(action, nullptr); });
    };
    add("New Window", "newWindow", [this](QObject*) { tab_->NewWindow(); });
    add("Copy URL Of This Tab", "copyURL",
        [this](QObject*) { bar_.Model().CopyURLOf(tab_.get()); });
    menu_->addSeparator();
    for (ViewTypeItem const& entry : kViewTypeItems) {
        ViewType const type = entry.type;
        add(entry.title, entry.action, [this, type](QObject*) {
            tab_->Become(type);
            SetNeedsDisplay();
        });
    }
}

QMenu* VaskelTabView::MenuForEvent(platform::PEvent const&) {
    ValidateMenu(*menu_, this);
    return menu_.get();
}

bool VaskelTabView::ValidateMenuItem(QAction& item) {
    std::string const name = ActionName(item);
    for (ViewTypeItem const& entry : kViewTypeItems)
        if (name == entry.action) return tab_->CanBecome(entry.type);
    return true;
}

QPainterPath VaskelTabView::Outline(SRect const& rect) {
    // Collected on a scratch context whose device coordinates are the tab's.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<DC> dc = DC::For(&scratch);
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return {};
    cg->BeginPath();
    STabShape(rect).Path(dc.get());
    return cg->Path();
}

QWidget* VaskelTabView::HitTest(QPointF const& point) {
    QPointF const local = ConvertFromSuperview(point);
    SRect const tab = tab_->TabRect();
    if (!Q(tab).contains(local)) return nullptr;
    SRect inner = tab;
    inner.Inset(8, 0);
    if (Q(inner).contains(local)) return PView::HitTest(point);
    // Where neighbours' slanted sides overlap, the click goes to the tab whose outline holds it.
    return Outline(tab).contains(local) ? PView::HitTest(point) : nullptr;
}

SPoint VaskelTabView::InBar(platform::PEvent const& event) const {
    QPointF const p = bar_.ConvertFromWindow(event.LocationInWindow());
    return SPoint(p.x(), p.y());
}

void VaskelTabView::MouseDown(platform::PEvent const& event) {
    tab_->MouseDown(InBar(event));
    bar_.Sync();
}

void VaskelTabView::MouseDragged(platform::PEvent const& event) {
    tab_->MouseDragged(InBar(event));
    bar_.Sync();
}

void VaskelTabView::MouseUp(platform::PEvent const& event) {
    auto keep = tab_;  // a close takes the tab out of the bar
    VaskelBarView& bar = bar_;
    keep->MouseUp(InBar(event));
    bar.Sync();
}

void VaskelTabView::MouseEntered(platform::PEvent const&) {
    tab_->MouseEntered();
    SetNeedsDisplay();
}

void VaskelTabView::MouseExited(platform::PEvent const&) {
    tab_->MouseExited();
    SetNeedsDisplay();
}

void VaskelTabView::UpdateTrackingAreas() {
    if (trackingArea_) RemoveTrackingArea(trackingArea_);
    trackingArea_ = AddTrackingArea(Bounds(), platform::TrackingOptions::MouseEnteredAndExited |
                                                  platform::TrackingOptions::CursorUpdate |
                                                  platform::TrackingOptions::ActiveInKeyWindow);
}

void VaskelTabView::Draw(QPainter& painter, QRectF const&) {
    if (bar_.Model().IsHidden()) return;
    bool const selected = tab_->Selected();
    SRect body = tab_->TabRect();
    body.SetHeight(body.Height() - 1);
    QPainterPath const outline = Outline(body);
    painter.setRenderHint(QPainter::Antialiasing);

    // The shadow: a few widening rings of faint black under the outline.
    double const d = selected ? 4 : 2;
    double const opacity = selected ? 0.3 : 0.15;
    for (int ring = 1; ring <= 3; ++ring) {
        QColor shade(0, 0, 0, static_cast<int>(255 * opacity / (ring + 1)));
        painter.fillPath(outline.translated(d * ring / 3, d * ring / 3), shade);
    }

    painter.save();
    painter.fillPath(outline, selected ? kLightGrey : kTabGrey);
    painter.setPen(QPen(kEdgeGrey, 1));
    painter.drawPath(outline);
    painter.setClipPath(outline);

    // The title.
    std::string const title = tab_->Title();
    if (!title.empty()) {
        SRect const titleRect = tab_->TitleRect();
        std::string const shown =
            TruncateTitle(title, kTitleFontSize, titleRect.Width(), VaskelBarView::TitleWidth);
        painter.setFont(VaskelBarView::TitleFont());
        painter.setPen(tab_->Active() ? QColor(255, 0, 0) : kTitleGrey);
        painter.drawText(Q(titleRect), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(shown.data(), static_cast<int>(shown.size())));
    }
    DrawThumbnail(painter);

    // An unselected tab lies under the shadow its neighbours cast along its top.
    if (!selected) {
        QLinearGradient shade(0, 0, 0, 6);
        shade.setColorAt(0, QColor(0, 0, 0, 40));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(QRectF(0, 0, Bounds().width(), 6), shade);
    }
    painter.restore();

    if (tab_->CanBeClosed() && bar_.Model().TabCount() >= 2) {
        DrawWidget(painter, tab_->CloseRect());
        SRect cross = tab_->CloseRect();
        cross.Inset(3, 3);
        painter.setPen(QPen(kLightGrey, 1));
        painter.drawLine(QPointF(cross.Left(), cross.Top()),
                         QPointF(cross.Right(), cross.Bottom()));
        painter.drawLine(QPointF(cross.Right(), cross.Top()),
                         QPointF(cross.Left(), cross.Bottom()));
    }
    SRect const settings = tab_->SettingsRect();
    if (!settings.IsEmpty()) {
        DrawWidget(painter, settings);
        QFont font = VaskelBarView::TitleFont();
        font.setPointSizeF(9);
        font.setPixelSize(9);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(Q(settings), Qt::AlignCenter, QStringLiteral("i"));
    }
}

void VaskelTabView::DrawWidget(QPainter& painter, SRect const& rect) const {
    painter.save();
    painter.setBrush(kShadowGrey);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(Q(rect).translated(1, 1));
    painter.setBrush(kWidgetGrey);
    painter.setPen(QPen(kLightGrey, 1));
    painter.drawEllipse(Q(rect));
    painter.restore();
}

void VaskelTabView::DrawThumbnail(QPainter& painter) const {
    ViewState const* state = tab_->GetViewState();
    if (!state || !state->Parent()) return;
    QRectF const r = Q(tab_->ThumbnailRect());
    Node const* container = state->Parent();
    Hypertext* document = bar_.Model().GetHypertext();
    if (!document) return;
    ModelHold hold(document->Lock());
    NodeFacade const look(container);
    PColor const first = look.GetColor("MapBackgroundColor");
    PColor const second = look.GetColor("MapBackgroundColor2");
    std::string const pattern = look.GetString("Pattern");
    painter.save();
    if (!pattern.empty() && pattern != "plain") {
        QLinearGradient gradient(QPointF(r.center().x(), r.top()),
                                 QPointF(r.center().x(), r.bottom()));
        gradient.setColorAt(0, ToQColor(first));
        gradient.setColorAt(1, ToQColor(second));
        painter.fillRect(r, gradient);
    } else {
        painter.fillRect(r, ToQColor(first));
    }
    QColor const textColour = ToQColor(NodeLook(container).GetOutlineTextColor());
    double const L = r.left(), T = r.top(), R = r.right(), B = r.bottom();
    double const W = r.width(), H = r.height();
    switch (state->GetViewType()) {
        case ViewType::kMap: {
            // The first three children's colours; a missing one repeats the one before.
            Node const* note = container->Son() ? container->Son() : container;
            QPointF at(L + 2, T + 2);
            for (QPointF const step : {QPointF(0, 0), QPointF(4, 6), QPointF(-2, 6)}) {
                at += step;
                painter.fillRect(QRectF(at, QSizeF(9, 3)),
                                 ToQColor(NodeFacade(note).GetColor("Color")));
                if (note != container && note->Brother()) note = note->Brother();
            }
            break;
        }
        case ViewType::kOutline: {
            painter.setPen(QPen(textColour, 1));
            int line = 0;
            for (double y = std::trunc(T + 4); y < B - 3; y += 3, ++line)
                painter.drawLine(QPointF(line % 3 == 0 ? L + 3 : L + 8, y), QPointF(R - 3, y));
            break;
        }
        case ViewType::kChart: {
            double const mid = T + H / 2;
            QRectF const rootBox(L + 2, mid - 2, 4, 4);
            QRectF const upper = rootBox.translated(W - 8, -6);
            QRectF const lower = rootBox.translated(W - 8, 6);
            double const X = std::trunc(L + W / 2);
            painter.setPen(QPen(kRuleGrey, 1));
            painter.drawLine(QPointF(rootBox.right(), mid), QPointF(X, mid));
            painter.drawLine(QPointF(X, upper.center().y()), QPointF(X, lower.center().y()));
            painter.drawLine(QPointF(X, upper.center().y()),
                             QPointF(upper.left(), upper.center().y()));
            painter.drawLine(QPointF(X, lower.center().y()),
                             QPointF(lower.left(), lower.center().y()));
            for (QRectF const& box : {rootBox, upper, lower}) painter.fillRect(box, textColour);
            break;
        }
        case ViewType::kAttributeBrowser:
            painter.setPen(QPen(kWidgetGrey, 1));
            for (double f : {0.25, 0.5, 0.75})
                painter.drawLine(QPointF(L, T + f * H), QPointF(R, T + f * H));
            break;
        case ViewType::kTimeline: {
            painter.setPen(QPen(kWidgetGrey, 1));
            double const y = T + 0.75 * H;
            painter.drawLine(QPointF(L + 2, y), QPointF(R - 2, y));
            painter.drawLine(QPointF(L + 2, y), QPointF(L + 2, y - 2));
            painter.drawLine(QPointF(R - 2, y), QPointF(R - 2, y - 2));
            break;
        }
        case ViewType::kTreemap: {
            painter.setPen(QPen(Qt::black, 1));
            QRectF const outer = r.adjusted(2, 2, -2, -2);
            painter.drawRect(outer);
            QRectF const inner = outer.adjusted(2, 2, -2, -2);
            double const half = inner.width() / 2 - 2;
            painter.drawRect(QRectF(inner.left(), inner.top(), half, inner.height()));
            double const right = inner.left() + half + 3;
            double const blockHeight = inner.height() / 2 - 1;
            painter.drawRect(QRectF(right, inner.top(), half, blockHeight));
            painter.drawRect(QRectF(right, inner.top() + blockHeight + 2, half, blockHeight));
            break;
        }
        case ViewType::kNone:
            break;
    }
    painter.setPen(QPen(kFrameGrey, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
    painter.restore();
}

}  // namespace plx

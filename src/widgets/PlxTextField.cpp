#include "widgets/PlxTextField.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/ShownText.h"
#include "foundation/Utf8.h"
#include "widgets/TextLayoutCache.h"

namespace plx {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The code point boundary after `at`, or the end.
std::size_t NextBoundary(std::string const& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

// The code point boundary before `at`, or 0.
std::size_t PreviousBoundary(std::string const& text, std::size_t at) {
    if (at == 0) return 0;
    at = std::min(at, text.size()) - 1;
    while (at > 0 && IsContinuation(text[at])) --at;
    return at;
}

// The device pixels a clip to `rect` (device coordinates) keeps: those its edges round to. The
// edges found lie within them however a half is rounded.
QRectF ClippedPixels(QRectF const& rect) {
    constexpr double kTie = 1e-7;
    double const left = std::ceil(rect.left() - 0.5 + kTie);
    double const top = std::ceil(rect.top() - 0.5 + kTie);
    double const right = std::floor(rect.right() + 0.5 - kTie);
    double const bottom = std::floor(rect.bottom() + 0.5 - kTie);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether clipping to bounds (user coordinates) could change what the painter draws of text
// laid out in `lines`: not when the painter has no clip of its own, its coordinates reach the
// device without turning, and either the device already clips to a region within the pixels the
// bounds round to, or the lines' pixels lie within them (a field painted by its superview has no
// device clip of its own). Clipping a glyph that touches a clip's edge makes the painter describe
// the whole clip line by line, once per clip.
bool ClipWouldCut(QPainter& painter, QRectF const& bounds, QRectF const& lines) {
    QPaintEngine const* engine = painter.paintEngine();
    QTransform const& toDevice = painter.deviceTransform();
    if (!engine || painter.hasClipping() || toDevice.type() > QTransform::TxScale) return true;
    // On a high-resolution screen the device's clip and the painter's coordinates may be told in
    // different pixels. (The device painted on: asking a widget is slow.)
    QPaintDevice const* target = engine->paintDevice();
    if (!target || target->devicePixelRatio() != 1) return true;
    QRectF const kept = ClippedPixels(toDevice.mapRect(bounds));
    if (!lines.isEmpty()) {
        QRectF const drawn = toDevice.mapRect(lines);
        QRectF const touched(QPointF(std::floor(drawn.left()), std::floor(drawn.top())),
                             QPointF(std::ceil(drawn.right()), std::ceil(drawn.bottom())));
        if (kept.contains(touched)) return false;
    }
    QRegion const device = engine->systemClip();
    if (device.isEmpty()) return true;
    QRect const within = device.boundingRect();
    return !(within.left() >= kept.left() && within.top() >= kept.top() &&
             within.right() + 1 <= kept.right() && within.bottom() + 1 <= kept.bottom());
}

// A byte offset into UTF-8 text as an offset into its UTF-16 form, which Qt's layouts count in;
// an offset past what is shown of a very long text stands at its end.
int Utf16Offset(std::string const& text, std::size_t bytes, QString const& shown) {
    bytes = utf8::CharacterStart(text, std::min(bytes, paint::kLongestShownText));
    int const offset =
        static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
    return std::min(offset, static_cast<int>(shown.size()));
}

// How far a line moves the next one down, before the spacing between lines.
double LineStep(QTextLine const& line, std::optional<double> maximumLineHeight) {
    double const step = line.height();
    return maximumLineHeight && *maximumLineHeight > 0 ? std::min(step, *maximumLineHeight) : step;
}

// How many of the laid-out lines fit in `height` from the top; at least one, as a field shorter
// than a line still shows the start of its text.
int LinesThatFit(QTextLayout const& layout, double height,
                 std::optional<double> maximumLineHeight) {
    // A frame rounded a hair short of its lines still holds them.
    constexpr double kSlack = 0.01;
    int fit = 0;
    while (fit < layout.lineCount()) {
        QTextLine const line = layout.lineAt(fit);
        if (line.y() + LineStep(line, maximumLineHeight) > height + kSlack) break;
        ++fit;
    }
    return std::max(1, fit);
}

}  // namespace

PlxTextField::PlxTextField(QRectF const& frame, QWidget* parent) : platform::PView(frame, parent) {}

PlxTextField::~PlxTextField() = default;

void PlxTextField::SetPainting(Painting painting) {
    if (painting == painting_) return;
    fieldShown_ = IsShown();
    painting_ = painting;
    ShowWidget();
    Redraw();
}

bool PlxTextField::IsShown() const {
    // A child not hidden itself shows with its parent.
    if (painting_ == Painting::kItself) {
        return !(isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide));
    }
    return fieldShown_;
}

void PlxTextField::setVisible(bool visible) {
    if (painting_ == Painting::kItself) {
        PView::setVisible(visible);
        return;
    }
    bool const changed = visible != fieldShown_;
    fieldShown_ = visible;
    ShowWidget();
    // Qt repaints where a widget shows or hides; the superview paints the field's place itself.
    if (changed && PaintedBySuperview()) RepaintInSuperview(Frame());
}

void PlxTextField::ShowWidget() {
    if (painting_ == Painting::kItself) return;
    bool const widget = fieldShown_ && !PaintedBySuperview();
    if (testAttribute(Qt::WA_WState_ExplicitShowHide) && isHidden() == !widget) return;
    PView::setVisible(widget);
}

void PlxTextField::Redraw() {
    if (!PaintedBySuperview()) {
        UpdateUnlessPending();
        return;
    }
    if (fieldShown_) RepaintInSuperview(Frame());
}

void PlxTextField::RepaintInSuperview(QRectF const& place) {
    if (PView* view = Superview()) view->UpdateUnlessPending(place);
}

void PlxTextField::FrameDidChange(QRectF const& oldFrame) {
    if (!PaintedBySuperview() || !fieldShown_) return;
    RepaintInSuperview(oldFrame);
    RepaintInSuperview(Frame());
}

void PlxTextField::DrawInSuperview(QPainter& painter) {
    if (!PaintedBySuperview() || !fieldShown_) return;
    PView const* view = Superview();
    if (!view || !view->NeedsToDrawRect(Frame())) return;
    QTransform const viewTransform = painter.transform();
    painter.translate(Frame().topLeft() - Bounds().topLeft());
    Draw(painter, Bounds());
    painter.setTransform(viewTransform);
}

PlxTextField::Look PlxTextField::TakeLook() const {
    return Look{text_,        shown_,
                color_,       font_,
                alignment_,   drawsBackground_,
                background_,  struck_,
                underlined_,  truncatesLastLine_,
                lineSpacing_, maximumLineHeight_,
                editable_,    Frame(),
                IsShown()};
}

void PlxTextField::ShowLook(Look const& look) {
    if (editing_) return;
    bool const same =
        text_ == look.text && color_ == look.color && font_ == look.font &&
        alignment_ == look.alignment && drawsBackground_ == look.drawsBackground &&
        background_ == look.background && struck_ == look.struck &&
        underlined_ == look.underlined && truncatesLastLine_ == look.truncatesLastLine &&
        lineSpacing_ == look.lineSpacing && maximumLineHeight_ == look.maximumLineHeight;
    if (text_ != look.text) {
        text_ = look.text;
        shown_ = look.shown;
        anchor_ = caret_ = text_.size();
    }
    color_ = look.color;
    font_ = look.font;
    alignment_ = look.alignment;
    drawsBackground_ = look.drawsBackground;
    background_ = look.background;
    struck_ = look.struck;
    underlined_ = look.underlined;
    truncatesLastLine_ = look.truncatesLastLine;
    lineSpacing_ = look.lineSpacing;
    maximumLineHeight_ = look.maximumLineHeight;
    editable_ = look.editable;
    if (!same) Redraw();
    SetFrame(look.frame);
    setVisible(look.visible);
}

void PlxTextField::SetText(std::string const& text, Repaint repaint) {
    if (text == text_) return;
    text_ = text;
    TextChanged();
    anchor_ = caret_ = text_.size();
    if (repaint == Repaint::kNow) Redraw();
}

void PlxTextField::TextChanged() { shown_ = QString::fromStdString(paint::ShownText(text_)); }

void PlxTextField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    Redraw();
}

void PlxTextField::MoveCaret(std::size_t to, Extend extend) {
    caret_ = std::min(to, text_.size());
    if (extend == Extend::kNo) anchor_ = caret_;
    Redraw();
}

void PlxTextField::ReplaceSelection(std::string const& text) {
    std::size_t const start = SelectionStart();
    text_.replace(start, SelectionEnd() - start, text);
    TextChanged();
    anchor_ = caret_ = start + text.size();
    Redraw();
}

void PlxTextField::SetTextColor(PColor const& color) { Change(color_, color); }

void PlxTextField::SetFont(std::shared_ptr<PlatformFont const> font) {
    Change(font_, std::move(font));
}

void PlxTextField::SetAlignment(TextAlignment alignment) { Change(alignment_, alignment); }

void PlxTextField::SetDrawsBackground(bool draws) { Change(drawsBackground_, draws); }

void PlxTextField::SetBackgroundColor(PColor const& color) { Change(background_, color); }

void PlxTextField::SetStruckThrough(bool struck) { Change(struck_, struck); }

void PlxTextField::SetUnderlined(bool underlined) { Change(underlined_, underlined); }

void PlxTextField::SetLineSpacing(double spacing, std::optional<double> maximumLineHeight) {
    if (lineSpacing_ == spacing && maximumLineHeight_ == maximumLineHeight) return;
    lineSpacing_ = spacing;
    maximumLineHeight_ = maximumLineHeight;
    Redraw();
}

void PlxTextField::SetTruncatesLastLine(bool truncates) { Change(truncatesLastLine_, truncates); }

void PlxTextField::MouseDown(platform::PEvent const& event) {
    if (editing_) return;
    PView::MouseDown(event);
}

bool PlxTextField::BecomeFirstResponder() {
    editing_ = editable_;
    // Edited, a field its superview paints is a widget of its own, which takes the keyboard and
    // the presses on it.
    ShowWidget();
    // Editing begins with everything selected: typing replaces the text.
    if (editing_) SelectAll();
    return true;
}

bool PlxTextField::ResignFirstResponder() {
    editing_ = false;
    anchor_ = caret_;
    if (painting_ == Painting::kBySuperviewUnlessEdited) {
        // Hidden with the focus, the widget would hand it on to the next in the chain, while the
        // new first responder is about to take it.
        if (hasFocus()) clearFocus();
        ShowWidget();
    }
    Redraw();
    return true;
}

std::optional<FieldCommand> PlxTextField::CommandFor(int key, platform::ModifierFlags modifiers) {
    switch (key) {
        case Qt::Key_Tab:
            return platform::Has(modifiers, platform::ModifierFlags::Shift)
                       ? FieldCommand::kInsertBacktab
                       : FieldCommand::kInsertTab;
        case Qt::Key_Backtab:
            return FieldCommand::kInsertBacktab;
        case Qt::Key_Backspace:
            return FieldCommand::kDeleteBackward;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return FieldCommand::kInsertNewline;
        case Qt::Key_Escape:
            return FieldCommand::kCancelOperation;
        default:
            return std::nullopt;
    }
}

Consumed PlxTextField::DoCommand(FieldCommand command) {
    if (delegate_ && delegate_->DoCommand(*this, command)) return Consumed::kYes;
    if (command == FieldCommand::kInsertNewline && action_) {
        // A copy: the action may replace the field's action, or end its editing.
        Action action = action_;
        action(*this);
        return Consumed::kYes;
    }
    if (command != FieldCommand::kDeleteBackward) return Consumed::kNo;
    // Without a selection the code point before the caret goes, with the continuation bytes of
    // its UTF-8 form.
    if (anchor_ == caret_) anchor_ = PreviousBoundary(text_, caret_);
    ReplaceSelection(std::string());
    return Consumed::kYes;
}

bool PlxTextField::MovementKey(platform::PEvent const& event) {
    Extend const extend = platform::Has(event.Modifiers(), platform::ModifierFlags::Shift)
                              ? Extend::kYes
                              : Extend::kNo;
    bool const selected = anchor_ != caret_;
    switch (event.KeyCode()) {
        case Qt::Key_Left:
            // A selection collapses to its start; a bare caret steps back.
            MoveCaret(selected && extend == Extend::kNo ? SelectionStart()
                                                        : PreviousBoundary(text_, caret_),
                      extend);
            return true;
        case Qt::Key_Right:
            MoveCaret(
                selected && extend == Extend::kNo ? SelectionEnd() : NextBoundary(text_, caret_),
                extend);
            return true;
        case Qt::Key_Home:
        case Qt::Key_Up:
            MoveCaret(0, extend);
            return true;
        case Qt::Key_End:
        case Qt::Key_Down:
            MoveCaret(text_.size(), extend);
            return true;
        case Qt::Key_Delete:
            if (!selected) caret_ = NextBoundary(text_, caret_);
            ReplaceSelection(std::string());
            return true;
        default:
            return false;
    }
}

void PlxTextField::KeyDown(platform::PEvent const& event) {
    if (!editing_) {
        PView::KeyDown(event);
        return;
    }
    if (std::optional<FieldCommand> command = CommandFor(event.KeyCode(), event.Modifiers())) {
        if (DoCommand(*command) == Consumed::kNo) PView::KeyDown(event);
        return;
    }
    if (MovementKey(event)) return;
    std::string const& typed = event.Characters();
    bool const shortcut = platform::Has(event.Modifiers(), platform::ModifierFlags::Command) ||
                          platform::Has(event.Modifiers(), platform::ModifierFlags::Control);
    // Control characters (and shortcuts) are not text.
    if (typed.empty() || shortcut || static_cast<unsigned char>(typed[0]) < 0x20 ||
        typed[0] == 0x7F) {
        PView::KeyDown(event);
        return;
    }
    ReplaceSelection(typed);
}

double PlxTextField::PlaceLines(QTextLayout& layout, double width,
                                std::vector<int> const& lengths) const {
    layout.beginLayout();
    double y = 0;
    std::size_t index = 0;
    for (QTextLine line = layout.createLine(); line.isValid();
         line = layout.createLine(), ++index) {
        if (index < lengths.size())
            line.setNumColumns(lengths[index], width);
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += std::max(1.0, LineStep(line, maximumLineHeight_) + lineSpacing_);
    }
    layout.endLayout();
    return y - (layout.lineCount() > 0 ? lineSpacing_ : 0.0);
}

LaidOutText const& PlxTextField::LaidOut(QFont const& font, QSizeF size) {
    Qt::Alignment align = Qt::AlignLeft;
    if (alignment_ == TextAlignment::kCenter) align = Qt::AlignHCenter;
    if (alignment_ == TextAlignment::kRight) align = Qt::AlignRight;
    LaidOutText wanted;
    wanted.text = shown_;
    wanted.font = font;
    wanted.align = align;
    wanted.width = size.width();
    wanted.maximumLineHeight = maximumLineHeight_;
    wanted.lineSpacing = lineSpacing_;
    // Only the height a truncating field fills while not edited changes what it lays out.
    wanted.fills =
        truncatesLastLine_ && !editing_ ? std::optional<double>(size.height()) : std::nullopt;
    if (laidOut_ && laidOut_->SameInputs(wanted)) return *laidOut_;
    // Text being typed is laid out afresh at every key: none of it is worth keeping.
    TextLayoutCache* const cache = editing_ ? nullptr : layouts_.get();
    if (cache) {
        if (std::shared_ptr<LaidOutText const> found = cache->Find(wanted)) {
            laidOut_ = std::move(found);
            return *laidOut_;
        }
    }
    auto laidOut = std::make_shared<LaidOutText>(std::move(wanted));
    LayOut(*laidOut);
    laidOut_ = laidOut;
    if (cache) cache->Keep(laidOut_);
    return *laidOut_;
}

void PlxTextField::LayOut(LaidOutText& made) const {
    QString const& text = made.text;
    QFont const& font = made.font;
    double const width = made.width;
    std::optional<double> const fills = made.fills;
    // Lines break at word boundaries within the field's width; a word longer than the width
    // breaks where it must.
    // Laid out in points, as the map measures titles: a name fills the height measured for it on
    // a screen of any resolution.
    QTextOption option(made.align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    auto layOut = [&](QString const& shown) {
        made.layout = std::make_unique<QTextLayout>(shown, font, PlatformFont::PointDevice());
        made.layout->setTextOption(option);
        // The glyphs stay with the layout: without, every paint shapes the text again.
        made.layout->setCacheEnabled(true);
    };
    auto placed = [&made] {
        made.lines = QRectF();
        for (int i = 0; i < made.layout->lineCount(); ++i)
            made.lines |= made.layout->lineAt(i).naturalTextRect();
    };
    layOut(text);
    made.height = PlaceLines(*made.layout, width, {});
    if (!fills) return placed();
    int const fit = LinesThatFit(*made.layout, *fills, maximumLineHeight_);
    if (fit >= made.layout->lineCount()) return placed();
    // The lines before the last that fits stay as they broke; the last takes the rest of the
    // text on one line, cut at the tail with an ellipsis.
    std::vector<int> lengths;
    for (int i = 0; i + 1 < fit; ++i) lengths.push_back(made.layout->lineAt(i).textLength());
    int const lastStart = made.layout->lineAt(fit - 1).textStart();
    QString rest = text.mid(lastStart);
    for (QChar& c : rest)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    QFontMetricsF const metrics(font, PlatformFont::PointDevice());
    QString const last = metrics.elidedText(rest, Qt::ElideRight, width);
    lengths.push_back(static_cast<int>(last.size()));
    layOut(text.left(lastStart) + last);
    made.height = PlaceLines(*made.layout, width, lengths);
    placed();
}

QFont PlxTextField::PaintFont(QFont const& fallback) const {
    QFont font = font_ ? font_->font : fallback;
    font.setStrikeOut(struck_);
    font.setUnderline(underlined_);
    return font;
}

QStringList PlxTextField::LaidOutLines() {
    QTextLayout const& layout = *LaidOut(PaintFont(font()), Bounds().size()).layout;
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine const line = layout.lineAt(i);
        lines.append(layout.text().mid(line.textStart(), line.textLength()));
    }
    return lines;
}

void PlxTextField::Draw(QPainter& painter, QRectF const&) {
    QRectF const bounds = Bounds();
    if (drawsBackground_) painter.fillRect(bounds, ToQColor(background_));
    bool const showsText = !text_.empty() && color_.Alpha() > 0;
    if (!showsText && !editing_) return;
    QFont const font = PaintFont(painter.font());
    LaidOutText const& laidOut = LaidOut(font, bounds.size());
    QTextLayout const& layout = *laidOut.layout;
    double const height = laidOut.height;
    // A block shorter than the field sits at its middle, and so does a single line; a taller
    // block starts at the top, so its first lines show.
    double const spare = bounds.height() - height;
    QPointF const origin(bounds.left(),
                         bounds.top() + (spare > 0 || layout.lineCount() <= 1 ? spare / 2 : 0.0));

    QList<QTextLayout::FormatRange> selections;
    if (editing_ && anchor_ != caret_) {
        QTextLayout::FormatRange range;
        range.start = Utf16Offset(text_, SelectionStart(), shown_);
        range.length = Utf16Offset(text_, SelectionEnd(), shown_) - range.start;
        range.format.setBackground(palette().highlight());
        range.format.setForeground(palette().highlightedText());
        selections.append(range);
    }
    // While edited, the caret and the selection reach beyond the lines.
    QRectF const lines = showsText && !editing_ ? laidOut.lines.translated(origin) : QRectF();
    // The painter's state is kept only where it is changed for more than the pen: a superview
    // paints its fields one after another, each with its own pen.
    bool const clips = ClipWouldCut(painter, bounds, lines);
    if (clips) {
        painter.save();
        painter.setClipRect(bounds);
    }
    painter.setPen(ToQColor(color_));
    if (showsText) layout.draw(&painter, origin, selections);
    if (editing_ && anchor_ == caret_) {
        painter.setPen(ToQColor(CaretColor()));
        if (layout.lineCount() > 0) {
            layout.drawCursor(&painter, origin, Utf16Offset(text_, caret_, shown_), 1);
        } else {
            // An empty field: the caret stands where its first line would begin.
            QFontMetricsF const metrics(font, PlatformFont::PointDevice());
            double x = bounds.left();
            if (alignment_ == TextAlignment::kCenter) x = bounds.center().x();
            if (alignment_ == TextAlignment::kRight) x = bounds.right() - 1;
            double const top =
                bounds.top() + std::max(0.0, (bounds.height() - metrics.height()) / 2);
            painter.drawLine(QPointF(x, top), QPointF(x, top + metrics.height()));
        }
    }
    if (clips) painter.restore();
}

}  // namespace plx

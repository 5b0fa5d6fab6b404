#pragma once

// A text field that views of notes place inside themselves (an item's name, subtitle and
// caption). It paints its own text in its colour, font and alignment, wrapped at word breaks onto
// as many lines as its frame holds (of a very long text only the start, drawing/paint/
// ShownText.h: the text itself stays whole), over its background when it draws one, struck through
// or underlined as asked. A field may mark text it cannot show: while it is not edited, its last
// line then ends at the tail with an ellipsis; while edited, it lays out the whole text. Editing
// begins with the whole text selected, so typing replaces it; the caret moves with the arrow keys,
// Home and End, and takes the field's text colour, so light text on a dark note stays readable.
//
// Main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "graphics/PColor.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/PView.h"

class QTextLayout;

namespace plx {

struct LaidOutText;
struct PlatformFont;
class TextLayoutCache;

enum class TextAlignment { kLeft, kCenter, kRight };

// The keys that a field being edited offers its delegate before it handles them itself.
enum class FieldCommand {
    kInsertTab,        // Tab
    kInsertBacktab,    // Shift-Tab
    kDeleteBackward,   // Backspace
    kInsertNewline,    // Return or Enter
    kCancelOperation,  // Escape
};

class PlxTextField;

// Whoever places a field may take its commands: an answer of true consumes the key; false lets
// the field handle it (Backspace deletes, the others go up the responder chain).
class ITextFieldDelegate {
public:
    virtual ~ITextFieldDelegate() = default;
    virtual bool DoCommand(PlxTextField& field, FieldCommand command) = 0;
};

// Whether a key the field handles is consumed.
enum class Consumed { kNo, kYes };

class PlxTextField : public platform::PView {
public:
    explicit PlxTextField(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PlxTextField() override;

    // UTF-8.
    std::string const& Text() const { return text_; }
    // kLater: the field is not repainted for this text, which is not to be seen: the view it
    // lies in is about to be filled again, moved or put away, each of which repaints it.
    enum class Repaint { kNow, kLater };
    void SetText(std::string const& text, Repaint repaint = Repaint::kNow);

    // The text colour; black and opaque at start. Also the caret's colour while editing.
    PColor const& Color() const { return color_; }
    void SetTextColor(PColor const& color);

    // Null: the application's default font.
    std::shared_ptr<PlatformFont const> const& Font() const { return font_; }
    void SetFont(std::shared_ptr<PlatformFont const> font);

    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    bool DrawsBackground() const { return drawsBackground_; }
    void SetDrawsBackground(bool draws);
    PColor const& BackgroundColor() const { return background_; }
    void SetBackgroundColor(PColor const& color);

    bool StruckThrough() const { return struck_; }
    void SetStruckThrough(bool struck);
    bool Underlined() const { return underlined_; }
    void SetUnderlined(bool underlined);

    // The title's leading: extra space between lines (negative draws them closer) and, when set,
    // the tallest a line may be.
    double LineSpacing() const { return lineSpacing_; }
    std::optional<double> MaximumLineHeight() const { return maximumLineHeight_; }
    void SetLineSpacing(double spacing, std::optional<double> maximumLineHeight);

    // Off at start: names on the map drop the lines their frame does not hold.
    bool TruncatesLastLine() const { return truncatesLastLine_; }
    void SetTruncatesLastLine(bool truncates);

    // Who paints the field: the field itself, a widget of its own; or, while it is not edited,
    // the view it lies in, from its own Draw (DrawInSuperview). A map shows hundreds of names at
    // once, and Qt gives every widget shown a paint pass, a painter and a place of its own.
    enum class Painting { kItself, kBySuperviewUnlessEdited };
    void SetPainting(Painting painting);
    // Whether the field shows, as QWidget's show and hide set it. A field its superview paints
    // stays a hidden widget while it is not edited; it is shown as one while edited.
    bool IsShown() const;
    void setVisible(bool visible) override;
    // Paints the field into its superview's painter (in the superview's coordinates) when the
    // superview paints it now: shown, not edited, and within what is being painted.
    void DrawInSuperview(QPainter& painter);
    // Has the field painted again wherever it is painted, unless a repaint of all of it is due.
    void Redraw();

    // What the field shows and where, taken and given back whole: a map keeps the fields of a
    // note as its last fill left them, for the view that shows the note next.
    struct Look {
        std::string text;
        QString shown;
        PColor color;
        std::shared_ptr<PlatformFont const> font;
        TextAlignment alignment = TextAlignment::kLeft;
        bool drawsBackground = false;
        PColor background;
        bool struck = false;
        bool underlined = false;
        bool truncatesLastLine = false;
        double lineSpacing = 0;
        std::optional<double> maximumLineHeight;
        bool editable = false;
        QRectF frame;
        bool visible = false;
    };
    Look TakeLook() const;
    // Shows the look, repainting what it changes; nothing while the field is edited.
    void ShowLook(Look const& look);

    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

    // The caret's colour: the text colour while the field is edited, else black.
    PColor CaretColor() const { return editing_ ? color_ : PColor::Black(); }
    // An editable field takes the keyboard to be edited in place.
    bool AcceptsFirstResponder() const override { return editable_; }
    bool BecomeFirstResponder() override;
    // While the field is edited, a press on it stays in it: typing goes on where it was.
    void MouseDown(platform::PEvent const& event) override;
    bool ResignFirstResponder() override;
    bool IsEditing() const { return editing_; }

    // Not owned; null for none. The delegate must outlive the field or clear itself.
    ITextFieldDelegate* Delegate() const { return delegate_; }
    void SetDelegate(ITextFieldDelegate* delegate) { delegate_ = delegate; }

    // The field's action: Return that the delegate leaves runs it (the field's text is done).
    using Action = std::function<void(PlxTextField& field)>;
    void SetAction(Action action) { action_ = std::move(action); }

    // The key filter: while the field is edited, the command keys go to the delegate first; typed
    // text replaces the selection or goes in at the caret, Backspace and Delete take the selection
    // or the character before or after the caret away, the arrows, Home and End move the caret
    // (Shift extends the selection). Keys it leaves go up the responder chain.
    void KeyDown(platform::PEvent const& event) override;
    // The command of a key, if it is one.
    static std::optional<FieldCommand> CommandFor(int key, platform::ModifierFlags modifiers);
    // Offers the command to the delegate, then handles it as the field does.
    Consumed DoCommand(FieldCommand command);

    // The selection as byte offsets into Text(), at code point boundaries: the caret is its end,
    // where typing goes; an empty selection is a bare caret.
    std::size_t SelectionStart() const { return std::min(anchor_, caret_); }
    std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }
    std::size_t Caret() const { return caret_; }
    void SelectAll();

    // Where the field finds texts laid out before and keeps its own, while it is not edited;
    // none: it keeps only its last.
    void SetLayoutCache(std::shared_ptr<TextLayoutCache> cache) { layouts_ = std::move(cache); }
    std::shared_ptr<TextLayoutCache> const& LayoutCache() const { return layouts_; }

    // What painting lays out: the text, or the start of a very long one.
    QString const& ShownText() const { return shown_; }
    // The lines painting lays out at the field's size and in its font, as they read.
    QStringList LaidOutLines();

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    // A field its superview paints is painted again at both places.
    void FrameDidChange(QRectF const& oldFrame) override;

private:
    enum class Extend { kNo, kYes };
    void MoveCaret(std::size_t to, Extend extend);
    // Replaces the selection with `text` and leaves the caret after it.
    void ReplaceSelection(std::string const& text);
    bool MovementKey(platform::PEvent const& event);
    // The text laid out for painting, kept until what it was laid out from changes: a map
    // repaints its names far more often than they change.
    LaidOutText const& LaidOut(QFont const& font, QSizeF size);
    // Lays out `made`'s text as its inputs say.
    void LayOut(LaidOutText& made) const;
    // Places the layout's lines `width` wide, one under another; the first lines hold as many
    // characters as `lengths` gives, the others as many as fit. The height of the block.
    double PlaceLines(QTextLayout& layout, double width, std::vector<int> const& lengths) const;
    // The font painting uses: the field's, or `fallback`, struck through and underlined as asked.
    QFont PaintFont(QFont const& fallback) const;

    bool PaintedBySuperview() const {
        return painting_ == Painting::kBySuperviewUnlessEdited && !editing_;
    }
    // Shows the widget when the field shows and paints itself; hides it otherwise.
    void ShowWidget();
    // Has the superview paint a place of the field (its coordinates) again.
    void RepaintInSuperview(QRectF const& place);

    // Sets text_ and what is shown of it.
    void TextChanged();
    // Sets a look and repaints, only when it changes: a map's refill sets every look of every
    // name it shows, mostly to what it already was.
    template <class T, class V>
    void Change(T& look, V&& value) {
        if (look == value) return;
        look = std::forward<V>(value);
        Redraw();
    }

    std::string text_;
    // Made when the text changes, not on every paint.
    QString shown_;
    PColor color_ = PColor::Black();
    std::shared_ptr<PlatformFont const> font_;
    TextAlignment alignment_ = TextAlignment::kLeft;
    bool drawsBackground_ = false;
    PColor background_ = PColor::White();
    bool struck_ = false;
    bool underlined_ = false;
    bool truncatesLastLine_ = false;
    double lineSpacing_ = 0;
    std::optional<double> maximumLineHeight_;
    bool editable_ = false;
    bool editing_ = false;
    Painting painting_ = Painting::kItself;
    // Whether a field its superview paints shows (IsShown).
    bool fieldShown_ = true;
    ITextFieldDelegate* delegate_ = nullptr;
    Action action_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::shared_ptr<LaidOutText const> laidOut_;
    std::shared_ptr<TextLayoutCache> layouts_;
};

}  // namespace plx

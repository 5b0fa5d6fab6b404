/*
 * Runs a fading cover with a message on two flags and one timer. visible_ turns at the start of a
 * fade and animating_ drops at its end, so together they tell the states apart: both set is fading
 * in, animating_ alone is fading out. Shade and Hide act at once when no opposite fade is running
 * and otherwise arm retry_, which calls them again. paintEvent draws with whatever alpha the fade
 * has reached.
 */
#include "textpane/TextPaneShader.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "drawing/paint/PlatformFont.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Grey 0xEEEE and 0xBBBB of sixteen bits a channel.
QColor const kCover(0xEE, 0xEE, 0xEE);
QColor const kInk(0xBB, 0xBB, 0xBB);
constexpr double kMessageSize = 18.0;

}  // namespace

TextPaneShader::TextPaneShader(QWidget* parent) : QWidget(parent) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("textPaneShader"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setHidden(true);
}

std::string TextPaneShader::Message(int count) {
    if (count <= 0) return platform::Localized("No selected note");
    return std::to_string(count) + " " + platform::Localized("selected notes");
}

void TextPaneShader::SetMessage(std::string message) {
    message_ = std::move(message);
    update();
}

void TextPaneShader::Cover(QWidget* over) {
    if (!over || over == this) return;
    if (over->parentWidget() && parentWidget() != over->parentWidget())
        setParent(over->parentWidget());
    // The geometry of the covered widget is relative to its parent, so it fits the overlay only
    // once both share that parent.
    setGeometry(over->geometry());
}

void TextPaneShader::Shade(QWidget* over, int count) {
    platform::AssertMainThread();
    SetMessage(Message(count));
    if (visible_) {
        // A Hide waiting for the fade-in is withdrawn: the overlay stays and takes clicks again.
        retry_.Invalidate();
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
        return;
    }
    // The widget may be destroyed before the retry runs; the pointer is then null and Cover leaves
    // the overlay where it is.
    QPointer<QWidget> target(over);
    if (animating_) {
        retry_.Start(platform::Clock::Interval(kShadeRetry),
                     [this, target, count] { Shade(target.data(), count); });
        return;
    }
    retry_.Invalidate();
    visible_ = true;
    fade_.Set(0.0);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Cover comes before showing, because setParent hides a widget; raise then lifts the overlay
    // over its siblings.
    Cover(target.data());
    setHidden(false);
    raise();
    animating_ = true;
    fade_.FadeTo(1.0, kFade, [this] { animating_ = false; });
}

void TextPaneShader::Hide() {
    platform::AssertMainThread();
    // Whatever lies beneath takes the clicks from now on, during the fade too.
    if (visible_ || animating_) setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Already hidden or fading out: what may still wait is a Shade, and this later Hide withdraws
    // it.
    if (!visible_) {
        retry_.Invalidate();
        return;
    }
    if (animating_) {
        retry_.Start(platform::Clock::Interval(kHideRetry), [this] { Hide(); });
        return;
    }
    retry_.Invalidate();
    visible_ = false;
    animating_ = true;
    // The widget stays shown until the fade ends, otherwise nothing of the fade-out would be
    // painted.
    fade_.FadeTo(0.0, kFade, [this] {
        setHidden(true);
        animating_ = false;
    });
}

void TextPaneShader::DrawMessage(QPainter& painter, QRectF const& box, std::string const& message,
                                 double size) {
    QFont font = PlatformFont::Make("HelveticaNeue", size, false, false)->font;
    // The size is set in pixels with its fraction cut off, so 18.0 gives 18 pixels whatever the
    // screen's resolution.
    font.setPixelSize(int(size));
    painter.setFont(font);
    QString const text = QString::fromStdString(message);
    int const flags = Qt::AlignCenter | Qt::TextWordWrap;
    // A white shadow two points right and down, under the grey message.
    painter.setPen(Qt::white);
    painter.drawText(box.translated(2.0, 2.0), flags, text);
    painter.setPen(kInk);
    painter.drawText(box, flags, text);
}

void TextPaneShader::paintEvent(QPaintEvent*) {
    double const alpha = fade_.Alpha();
    if (alpha <= 0.0) return;
    QPainter painter(this);
    painter.setOpacity(alpha);
    QRectF bounds = rect();
    // Fading out, the cover also shrinks to its centre.
    if (!visible_) {
        // Taken before the resize, which keeps the top left corner and so moves the centre.
        QPointF const centre = bounds.center();
        bounds.setSize(bounds.size() * alpha);
        bounds.moveCenter(centre);
    }
    painter.fillRect(bounds, kCover);
    QRectF const box = bounds.adjusted(10.0, 25.0, -10.0, -25.0);
    // The margins can use up a small cover. A 200 by 100 cover at alpha 0.5 shrinks to 100 by 50,
    // which leaves a box 80 wide and 0 high, so only the cover is painted.
    if (box.width() <= 0 || box.height() <= 0) return;
    DrawMessage(painter, box, message_, kMessageSize);
}

}  // namespace plx

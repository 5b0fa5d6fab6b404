/*
 * Keeps the selection's font and the user's last font choice, and applies that choice to other
 * fonts. OrderFront asks for a font, Choose keeps just the differences from the starting font, and
 * the caller's function then applies them, typically through ConvertFont.
 */
#include "platform/qt/FontPanel.h"

#include <QFontDialog>

#include <utility>

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

FontPanel::Asker& InstalledAsker() {
    static auto* asker = new FontPanel::Asker;  // never destroyed, like the panel
    return *asker;
}

std::optional<QFont> AskWithDialog(QFont const& start, QWidget* parent) {
    QFontDialog dialog(start, parent);
    dialog.setWindowTitle(QObject::tr("Fonts"));
    // The same dialog on every desktop, so that what it offers does not depend on the theme.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFont();
}

}  // namespace

FontPanel& FontPanel::Shared() {
    AssertMainThread();
    // Never destroyed: windows may still tell it their selection while statics go.
    static auto* panel = new FontPanel;
    return *panel;
}

void FontPanel::SetSelectedFont(QFont const& font, MultipleFonts multiple) {
    selected_ = font;
    multiple_ = multiple;
    if (observer_) observer_();
}

// An empty family, a size of 0 and an unset bold mean "not chosen". Bold is optional because false
// is a choice too.
QFont FontPanel::ConvertFont(QFont const& font) const {
    QFont converted = font;
    if (!family_.isEmpty()) converted.setFamily(family_);
    if (size_ > 0) converted.setPointSizeF(size_);
    if (bold_) converted.setBold(*bold_);
    return converted;
}

void FontPanel::Choose(QFont const& start, QFont const& chosen) {
    // Drops the earlier choice first, or a family chosen last time would be applied along with a
    // new size.
    ClearChoice();
    if (chosen.family() != start.family()) ChooseFamily(chosen.family());
    // A font sized in pixels reports a point size of -1, which is no choice.
    if (chosen.pointSizeF() > 0 && chosen.pointSizeF() != start.pointSizeF())
        ChooseSize(chosen.pointSizeF());
    if (chosen.bold() != start.bold()) ChooseBold(chosen.bold());
}

void FontPanel::ClearChoice() {
    family_.clear();
    size_ = 0;
    bold_.reset();
}

void FontPanel::SetAsker(Asker asker) {
    AssertMainThread();
    InstalledAsker() = std::move(asker);
}

bool FontPanel::OrderFront(QWidget* parent, std::function<void()> const& apply) {
    AssertMainThread();
    // A copy, since the selection may change while the modal dialog runs.
    QFont const start = selected_;
    Asker const& asker = InstalledAsker();
    std::optional<QFont> const chosen = asker ? asker(start, parent) : AskWithDialog(start, parent);
    if (!chosen) return false;
    Choose(start, *chosen);
    if (apply) apply();
    return true;
}

}  // namespace plx::platform

#pragma once

// The application's one font panel: it holds the font of the current selection (or says that the
// selection has several), and converts a font by the change the user chose in it last, for the
// font command that applies it. Views tell it their selection's font; the panel's window (Qt's
// font dialog, OrderFront) starts from it. Whoever opens the window says what applies the
// choice: the map's windows send "changeFont:" along their responder chain, and the other
// places that edit a font will do the same with their own.
//
// Main thread only.

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

namespace plx::platform {

enum class MultipleFonts { kNo, kYes };

class FontPanel {
public:
    // The application's panel.
    static FontPanel& Shared();

    void SetSelectedFont(QFont const& font, MultipleFonts multiple);
    QFont const& SelectedFont() const { return selected_; }
    bool IsMultiple() const { return multiple_ == MultipleFonts::kYes; }
    // Heard after every SetSelectedFont (the panel's widgets follow it).
    void SetObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    // The user's last choice, applied to a font: a family chosen replaces the family, a size the
    // size; without a choice the font is returned unchanged.
    QFont ConvertFont(QFont const& font) const;
    void ChooseFamily(QString const& family) { family_ = family; }
    void ChooseSize(double points) { size_ = points; }
    void ChooseBold(bool bold) { bold_ = bold; }
    // The choice is what `chosen` changes of `start`: its family, its size, whether it is bold.
    void Choose(QFont const& start, QFont const& chosen);
    // Forgets the choice (a new selection starts without one).
    void ClearChoice();

    // Who asks the user for a font: given the font to start from and the window to show over,
    // the font chosen, or nothing when the user cancelled. The default is Qt's font dialog
    // (modal); tests install their answer, an empty one restores the dialog.
    using Asker = std::function<std::optional<QFont>(QFont const& start, QWidget* parent)>;
    static void SetAsker(Asker asker);
    // Shows the panel over the window, starting from the selected font. A font chosen becomes the
    // choice and `apply` runs; cancelled, the choice and the notes stay as they were. Answers
    // whether a font was chosen.
    bool OrderFront(QWidget* parent, std::function<void()> const& apply);

private:
    QFont selected_;
    MultipleFonts multiple_ = MultipleFonts::kNo;
    QString family_;
    double size_ = 0;
    std::optional<bool> bold_;
    std::function<void()> observer_;
};

}  // namespace plx::platform

#pragma once

// The application's one font panel: it holds the font of the current selection (or says that the
// selection has several), and converts a font by the change the user chose in it last, for the
// font command that applies it. Views tell it their selection's font; the panel itself, when
// shown, reads from here.
//
// Main thread only.

#include <QFont>

#include <functional>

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
    // Forgets the choice (a new selection starts without one).
    void ClearChoice();

private:
    QFont selected_;
    MultipleFonts multiple_ = MultipleFonts::kNo;
    QString family_;
    double size_ = 0;
    std::function<void()> observer_;
};

}  // namespace plx::platform

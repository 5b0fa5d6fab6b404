#pragma once

// A colour well and the application's one colour panel.
//
// The well shows its model's colour (platform/core/ColorWellModel), tool tip and enabled state.
// Clicking an enabled well opens the shared panel for it: the panel shows the well's colour and
// the well becomes its opener. Every colour the user then picks in the panel goes to the opener
// only: the well's model takes it and the well sends its action ("changeColor:" unless told
// otherwise) along our responder chain: from its target when one is set, else from the well
// itself (whose next responder the owner sets), else from its window's first responder. The well
// is the command's sender, and the panel's colour is what the command reads.
//
// A well that goes away, or a receiver that detaches the panel (ClearOpener), leaves the panel
// without an opener: its colours then go nowhere.
//
// Main thread only.

#include <QWidget>

#include <memory>
#include <string>

#include "platform/core/ColorWellModel.h"
#include "platform/qt/Responder.h"

class QColorDialog;

namespace plx::platform {

class ColorWell : public QWidget, public Responder {
public:
    static constexpr char const* kChangeColor = "changeColor:";

    explicit ColorWell(QWidget* parent = nullptr);
    ~ColorWell() override;

    ColorWellModel& Model() { return model_; }
    ColorWellModel const& Model() const { return model_; }
    void SetAction(std::string action) { action_ = std::move(action); }
    void SetTarget(Responder* target) { target_ = target; }
    // Opens the shared panel for this well (what a click does); nothing while disabled.
    void Activate();
    // The panel's colour reached this well: the model takes it and the action is sent.
    void TakeColor(WellColor const& color);

    QWidget* ResponderWidget() override { return this; }
    QSize sizeHint() const override { return QSize(34, 22); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Follow();

    ColorWellModel model_;
    std::string action_ = kChangeColor;
    Weak<Responder> target_;
};

class ColorPanel {
public:
    static ColorPanel& Shared();

    // The colour the user picked last (or the opener's, when opened).
    WellColor const& Color() const { return color_; }
    ColorWell* Opener() const { return opener_.Get(); }
    // Opens the panel for the well, showing its colour.
    void OpenFor(ColorWell& well);
    // The panel's colours go nowhere from now on.
    void ClearOpener() { opener_ = {}; }
    // As if the user had picked the colour in the panel.
    void Pick(WellColor const& color);
    bool IsShown() const;
    void Close();

private:
    ColorPanel() = default;
    QColorDialog& Dialog();

    std::unique_ptr<QColorDialog> dialog_;
    WellColor color_;
    Responder::Weak<ColorWell> opener_;
    bool showing_ = false;
};

}  // namespace plx::platform

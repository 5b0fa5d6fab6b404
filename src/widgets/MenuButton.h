#pragma once

// The small button beside a value field that pops up the attribute's candidate values: "none",
// "normal", a separator, then the candidates in case-insensitive order (at most the limit plus
// one when a positive limit is set), those among the current ";"-separated values ticked. A
// choice sets Value and sends the button's action: a candidate as itself, "none" as the empty
// text, "normal" as "%normal" (the note's own value is then removed so it inherits again). The
// button changes no note itself.
//
// It stays invisible until the pointer passes over it (Reveal): hidden, it paints nothing, in its
// own painting rather than through a graphics effect (which would draw it through an offscreen
// copy). Main thread only.

#include <QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/SMenu.h"
#include "platform/qt/Responder.h"
#include "widgets/CandidateList.h"

namespace plx::platform {
class MenuMirror;
}

namespace plx {

class MenuButton : public QToolButton, public platform::Responder {
public:
    // What "normal" sends.
    static constexpr char const* kNormal = "%normal";

    explicit MenuButton(QWidget* parent = nullptr);
    ~MenuButton() override;

    // Replaces the candidates and empties the current value.
    void SetValues(std::set<std::string> values);
    void SetValues(std::set<std::string> values, std::string currentValue);
    std::vector<std::string> ValueArrayFor(std::string const& prefix) const {
        return candidates_.StringsWithPrefix(prefix);
    }
    CandidateList const& Candidates() const { return candidates_; }

    // A new menu each time (the owner first hears SetWillPopUp's handler): the items send
    // "resetMenu:" (none, normal) and "menu:" (candidates).
    std::unique_ptr<ContextualMenu> Menu();
    // As if the user chose the item of the menu Menu() builds.
    void Choose(int index);

    std::string const& Value() const { return value_; }
    void SetMenuLimit(long limit) { menuLimit_ = limit; }
    long MenuLimit() const { return menuLimit_; }
    std::string const& CurrentValue() const { return currentValue_; }

    void SetAction(std::string action) { action_ = std::move(action); }
    // Heard before each menu is built: the owner may set the candidates only then.
    void SetWillPopUp(std::function<void()> willPopUp) { willPopUp_ = std::move(willPopUp); }
    void SetTarget(Responder* target) { target_ = target; }

    // Shows (true) or hides (false) the button; hidden, it still takes the pointer.
    void Reveal(bool flag);
    bool Revealed() const { return revealed_; }

    QWidget* ResponderWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Chosen(std::string const& title, bool reset);

    CandidateList candidates_;
    std::string value_;
    long menuLimit_ = 0;
    std::string currentValue_;
    std::string action_;
    std::function<void()> willPopUp_;
    Weak<Responder> target_;
    bool revealed_ = false;
    std::unique_ptr<platform::MenuMirror> shown_;
};

}  // namespace plx

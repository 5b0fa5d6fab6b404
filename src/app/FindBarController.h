#pragma once

// The find bar's controller: it owns the bar's search field, puts the keyboard focus in it, and
// takes Escape and Tab typed in it to hide the bar again. Made on the main thread only.

#include <QObject>

namespace plx {

class FindBarView;
class PlxSearchField;

class FindBarController : public QObject {
public:
    // The field is made as a child of the bar.
    explicit FindBarController(FindBarView& findBar);
    ~FindBarController() override;

    PlxSearchField& TextField() const { return *textField_; }
    FindBarView& FindBar() const { return findBar_; }
    void Activate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FindBarView& findBar_;
    PlxSearchField* textField_ = nullptr;  // owned by the bar
};

}  // namespace plx

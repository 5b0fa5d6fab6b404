#pragma once

// The find bar of a document window: a strip above the view with a search field, "Name" and
// "Text" toggles that choose what a search reads, and a pop-up of the document's user
// attributes. It is 0 points high while hidden and 24 while shown; showing it refreshes its
// recent searches and the pop-up and puts the keyboard focus in the field, hiding it gives the
// focus back to the responder that had it. Return in the field opens a find popover on the bar
// with the bar's options (always case-insensitive); Escape or Tab hides the bar.
//
// The window's coordinator keeps it through IFindBar (windows/coordinator), made by the maker
// the program installs (MakeFindBar).
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/qt/Responder.h"
#include "windows/coordinator/IFindBar.h"

class QToolButton;

namespace plx {

class FindBarController;
class FindViewController;
class PlxFindOptions;
class PlxMap;
class PlxSearchField;

namespace platform {
class PopUpButton;
}

class FindBarView : public QWidget, public IFindBar {
public:
    static constexpr double kShownHeight = 24.0;

    FindBarView(PlxMap* map, QWidget* parent = nullptr);
    ~FindBarView() override;

    // --- IFindBar. ---
    QWidget& Widget() override { return *this; }
    bool ToggleVisibility() override;
    void UpdateRecentSearches() override;
    void SetSearchText(std::string const& text) override;
    void Closing() override;

    void UpdateUserAttributeButton();
    void Activate();
    // Runs a search from the bar.
    void Find();
    std::unique_ptr<PlxFindOptions> CreateOptions() const;

    bool IsShown() const { return height_ > 0; }
    double FindBarHeight() const { return height_; }
    PlxMap* MapView() const { return mapView_.Get(); }
    PlxSearchField& SearchField() const { return *searchField_; }
    QToolButton& FindNameButton() const { return *findNameButton_; }
    QToolButton& FindTextButton() const { return *findTextButton_; }
    platform::PopUpButton& UserAttributeButton() const { return *userAttributeButton_; }
    FindBarController* Controller() const { return controller_.get(); }
    // The popovers opened from the bar that are still up (the last is the newest).
    std::vector<FindViewController*> Popovers() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetHeight(double height);

    platform::Responder::Weak<PlxMap> mapView_;
    PlxSearchField* searchField_ = nullptr;  // owned by the bar, made by its controller
    QToolButton* findNameButton_ = nullptr;
    QToolButton* findTextButton_ = nullptr;
    platform::PopUpButton* userAttributeButton_ = nullptr;
    std::unique_ptr<FindBarController> controller_;
    double height_ = 0;
    platform::Responder::Weak<platform::Responder> oldResponder_;
    bool hadResponder_ = false;
    std::vector<std::unique_ptr<FindViewController>> popovers_;
};

}  // namespace plx

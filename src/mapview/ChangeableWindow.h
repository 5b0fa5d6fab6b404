#pragma once

// The window a popover is torn off into: a top-level window that owns the change adapter through
// which its document tells it of changes (setting another deletes the one before; the window
// deletes its adapter when it goes), and keeps its delegate, which hears it resize and close. It
// is a utility window of its note's document, which closes it with the note or the document and
// orders it below the main window.
//
// Besides telling its delegate, it posts kChangeableWindowWillClose and kChangeableWindowDidResize
// on the default notification centre, with the window as the object, for whoever else shows
// something in it.
//
// Made hidden by MakeTopLevelWindow, it owns itself from the tear-off on (it goes once closed);
// until then whoever made it deletes it. Main thread only.

#include <QWidget>

#include <memory>

#include "document/PlxDocumentWindowValet.h"
#include "mapview/ChangeableView.h"

namespace plx {

inline constexpr char kChangeableWindowWillClose[] = "ChangeableWindowWillClose";
inline constexpr char kChangeableWindowDidResize[] = "ChangeableWindowDidResize";

class ChangeableWindow;

class ChangeableWindowDelegate {
public:
    virtual ~ChangeableWindowDelegate() = default;
    // Once, before the window goes (closed, or deleted without closing).
    virtual void WindowWillClose(ChangeableWindow& window) = 0;
    virtual void WindowDidResize(ChangeableWindow& /*window*/) {}
};

class ChangeableWindow : public QWidget, public UtilityWindow {
public:
    explicit ChangeableWindow(QWidget* parent = nullptr);
    ~ChangeableWindow() override;

    ChangeableView* Changeable() const { return changeable_.get(); }
    void SetChangeable(std::unique_ptr<ChangeableView> changeable);
    // Kept by the window: a torn-off window outlives the popover that made it.
    void SetDelegate(std::shared_ptr<ChangeableWindowDelegate> delegate);
    ChangeableWindowDelegate* Delegate() const { return delegate_.get(); }
    bool IsClosing() const { return closing_; }

    // UtilityWindow.
    void Close() override;
    void OrderBelow(DocumentWindow* window) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WillClose();

    std::unique_ptr<ChangeableView> changeable_;
    std::shared_ptr<ChangeableWindowDelegate> delegate_;
    bool closing_ = false;
};

}  // namespace plx

#pragma once

// Rebuilds the application's Stamps menu from the stamps of the document whose window is main:
// "Inspect stamps…", "Quickstamp" (Ctrl+2), a separator, then one item per valid stamp in the
// stamp list's order. Each item carries the name of its action ("stampInspector:",
// "quickstamp:", "applyStamp:") in its QAction's kActionProperty; choosing one calls `chosen`
// with that name and the item's title, and the application sends it along its responder chain.
//
// The application owns the menu; the valet only refills it. Main thread only.

#include <functional>
#include <string>

#include <QPointer>

class QMenu;

namespace plx {

class Hypertext;

class StampMenuValet {
public:
    static constexpr char kActionProperty[] = "plxAction";
    static constexpr char kInspectStamps[] = "stampInspector:";
    static constexpr char kQuickstamp[] = "quickstamp:";
    static constexpr char kApplyStamp[] = "applyStamp:";

    using Chosen = std::function<void(std::string const& action, std::string const& title)>;

    StampMenuValet(QMenu* stampMenu, Chosen chosen);

    // Empties the Stamps menu and fills it for the hypertext (null: no document is main).
    void Update(Hypertext* hypertext);

    Hypertext* GetHypertext() const { return hypertext_; }
    QMenu* StampMenu() const { return menu_; }

private:
    void AddStamps();

    QPointer<QMenu> menu_;
    Chosen chosen_;
    Hypertext* hypertext_ = nullptr;  // not owned
};

}  // namespace plx

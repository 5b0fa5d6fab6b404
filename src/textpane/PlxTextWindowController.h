#pragma once

// A note's text in a window of its own: the text pane with no map beside it, always showing
// that one note, its title the note's name. It registers with its document's window valet, so
// it closes when its note (or a container of it) is about to be deleted and when the document
// closes; its edits are written back and undone as the pane's are, through the document's undo
// manager. The window owns itself (it goes once closed).
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>

#include "document/PlxDocumentWindowValet.h"
#include "drawing/layout/IconPolicy.h"
#include "model/NodeVector.h"
#include "platform/qt/Responder.h"
#include "textpane/TextPaneController.h"

namespace plx {

class PlxDocument;
struct UtilityWindowRecord;

class PlxTextWindowController : public QWidget,
                                public platform::Responder,
                                public UtilityWindow,
                                public TextWindow {
public:
    // The most text windows one command opens.
    static constexpr std::size_t kMostAtOnce = 9;

    // Opens a window for each note (at most kMostAtOnce), or brings its open one forward;
    // answers the windows. A window opened here shows Get Info through `info` (empty: none), its
    // value cells open `pickers` (empty: nothing, or Qt's file dialog) and its link browser
    // draws icons with `icons` (empty: none).
    static std::vector<PlxTextWindowController*> Open(NodeVector const& notes,
                                                      InfoPopover::Maker const& info = {},
                                                      ValuePickers const& pickers = {},
                                                      IconPolicyMaker const& icons = {});
    // The open window of the note; null when none.
    static PlxTextWindowController* WindowFor(Node* note);
    // The window the document file lists, opened at its frame; false when its note is not
    // in the document.
    static bool Reopen(PlxDocument& document, UtilityWindowRecord const& record,
                       InfoPopover::Maker const& info = {}, ValuePickers const& pickers = {},
                       IconPolicyMaker const& icons = {});

    // Made through Open, which gives the window to itself.
    explicit PlxTextWindowController(Node* note, InfoPopover::Maker info = {},
                                     ValuePickers pickers = {}, IconPolicyMaker icons = {});
    ~PlxTextWindowController() override;

    Node* Note() const { return note_; }
    TextPaneController& Pane() { return *pane_; }

    // UtilityWindow.
    void Close() override;
    void OrderBelow(DocumentWindow* window) override;
    // TextWindow: the note's ID and the window's frame.
    bool Record(UtilityWindowRecord& record) const override;

    // Becoming key shows the note again in full with the selection it had, cut to the text;
    // resigning key stores the edit and remembers the selection.
    void Activate();
    void Deactivate();
    platform::TextRange SavedSelection() const { return savedSelection_; }

    // After the pane in the chain: Save goes to the document's main window, Browse Links opens
    // here (no map to anchor it), and an item the window does not answer is the pane's.
    ActionHandler ActionFor(std::string_view name) const override;
    bool ValidateMenuItem(QAction& item) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Stores the pending edit and leaves the document's window lists, once.
    void Detach();

    Node* note_;
    std::weak_ptr<PlxDocument> document_;
    // What its link browsers draw icons with.
    IconPolicyMaker icons_;
    std::unique_ptr<TextPaneController> pane_;
    platform::TextRange savedSelection_;
    bool closed_ = false;
};

}  // namespace plx

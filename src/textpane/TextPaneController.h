#pragma once

// The text pane beside a window's view pane: the selected note's title, its key attributes and
// its styled text, or an overlay when there is no single note to show. The controller holds the
// viewed note, decides when the text view is reloaded and hands the rest to its helpers: the
// listener writes the user's edits back (TextPaneListener), the title field renames
// (TextPaneTitle), the key-attribute table edits values (PlxTextPaneKeyAttributes) and the
// overlay says what is selected (TextPaneShader).
//
// It is a responder between the text view and the window: what the view does not answer comes
// here, and what the pane does not answer goes on to the window.
//
// Text edits are undone as whole entries of the window's undo manager: an entry puts back the
// text the note had before the edit and is redone the same way (TextEditRecord).
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "mapview/InfoPopover.h"
#include "model/NodeVector.h"
#include "platform/core/AttributedString.h"
#include "platform/core/NotificationCenter.h"
#include "platform/qt/Responder.h"
#include "textpane/PlxParkingSpaceView.h"
#include "textpane/PlxTextPaneKeyAttributes.h"
#include "textpane/PlxTextPaneSmartQuotes.h"
#include "textpane/PlxTextPaneValet.h"
#include "textpane/PlxTextRuler.h"
#include "textpane/PlxTextView.h"
#include "textpane/TextPaneLinks.h"
#include "textpane/TextPaneListener.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneTitle.h"
#include "widgets/ValuePickers.h"

class QAbstractButton;
class QVBoxLayout;

namespace plx {

class Node;
class InfoPopover;
class PlxMap;

namespace platform {
class UndoManager;
}

class TextPaneController : public platform::Responder,
                           public TextViewOwner,
                           public TextPaneListenerHost {
public:
    // `map` is the window's view pane, whose services give the value cells their date popover
    // and file chooser; null for a pane with no map (a text window), whose Get Info popover
    // `info` makes (empty: none shows) and whose value cells open `pickers` (empty: nothing, or
    // Qt's file dialog).
    explicit TextPaneController(PlxMap* map, platform::UndoManager* undo = nullptr,
                                InfoPopover::Maker info = {}, ValuePickers pickers = {});
    ~TextPaneController() override;
    TextPaneController(TextPaneController const&) = delete;
    TextPaneController& operator=(TextPaneController const&) = delete;

    // The pane; whoever places it becomes its Qt parent.
    QWidget* View() const { return view_.data(); }
    // The window's error button, placed at the pane's top right.
    void SetErrorButton(QAbstractButton* button);

    // --- Selection and reloading. ---
    void WillChangeSelection();
    void UpdateFor(NodeVector const& notes);
    void NothingToSee();
    void Clear();
    void UpdateShader();
    // Reloads the map's selected note; UpdateText(note) reloads that note.
    void UpdateText();
    void UpdateText(Node* note);
    // Shows the viewed note's stored text again, its selection kept as far as the text goes.
    void ReloadKeepingSelection();
    // Writes an unstored edit now (before saving, and as the window closes).
    void CommitEditing();
    void WillClose();

    // --- The ruler, the pane's width and smart quotes. ---
    bool RulerIsVisible() const;
    void ToggleRuler();
    PlxTextRuler* Ruler() const { return ruler_.data(); }
    void SplitViewDidResize() { valet_->SplitViewDidResize(); }
    PlxTextPaneValet& Valet() { return *valet_; }
    void SmartQuotesHaveChanged() { smartQuotes_->Update(); }
    PlxTextPaneSmartQuotes& SmartQuotes() { return *smartQuotes_; }

    // --- Focus. ---
    void SwitchToTextPane();
    void SwitchToMapPane();

    // --- Queries. ---
    Node* Viewing() const override { return viewing_; }
    PlxTextView* TextView() const override { return textView_.data(); }
    PlxMap* MapView() const;
    Node* SelectedNote() const;
    NodeVector SelectedNotes() const;
    bool IsTextWindow() const { return !hasMap_; }
    // Get Info for the note shown, beside the pane; the popover last opened (null: none).
    void ShowInfo();
    InfoPopover* ShownInfo() const { return info_.get(); }
    platform::UndoManager* UndoManager() const;
    TextPaneListener& Listener() { return *listener_; }
    TextPaneTitle* Title() const { return title_.data(); }
    TextPaneShader* Shader() const { return shader_.data(); }
    KeyAttributesView* KeyAttributes() const { return keyTable_.data(); }
    // The pane's own link well: it holds a link from the viewed note and its selected text.
    PlxParkingSpaceView* ParkingSpace() const { return parkingSpace_.data(); }
    void UpdateParkingSpace();

    // --- What the text view asks. ---
    void WillActivate() override;
    void DidActivate() override;
    void SwitchToKeyAttributesTable() override;
    void MoveUp() override;
    void MoveDown() override;
    // The map goes to the note (a text window has no map and goes nowhere).
    void FollowLink(Node* destination) override;
    void EditWillBegin(platform::AttributedString const& before, std::string const& name) override;

    // --- What the listener asks. ---
    void WillDeleteLinks() override;
    void DidDeleteLinks() override;

    // --- Linking the selection. ---
    // The note the selected text names as a plain path or name (nothing is evaluated); null
    // without a selection or such a note.
    Node* NoteNamedBySelection() const;
    // A text link from the viewed note's selection to the note it names, one undo step.
    void LinkToSelection();
    // "Link to selected text", or "Link to “…”" with the selected text (20 characters at most).
    std::string LinkToSelectionTitle() const;

    // The web links of the selection and the pane's side of the link popover.
    TextPaneLinks& Links() { return *links_; }
    // The link goes into the window's main parking space.
    void Park(LinkRecord const& record) { links_->Park(&record); }
    // A modifier key alone went down or up on the map: the text shows its links as it would
    // for its own keys, unless it is hidden.
    void FlagsChanged(platform::PEvent const& event) override;
    // The viewed note's key attributes shown or hidden: through the map's command when there is
    // a map, else here; the table follows at once.
    void HideKeyAttributes(QObject* sender);
    // "Show Key Attributes", "Hide Key Attributes" or "No Key Attributes" (disabled).
    bool ValidateHideKeyAttributes(QAction& item) const;

    // A note made from the selected text, tied to it by links, one undo step: a child of the
    // "Notes" container beside the viewed note, or the viewed note's next sibling.
    enum class Footnote { kInNotes, kSibling };
    void MakeFootnote(Footnote where);

    ActionHandler ActionFor(std::string_view name) const override;
    bool ValidateMenuItem(QAction& item) override;

private:
    void Build();
    void TextHasChanged(platform::Notification const& notice);

    platform::Responder::Weak<PlxMap> mapRef_;
    bool hasMap_ = false;
    platform::UndoManager* undo_ = nullptr;
    Node* viewing_ = nullptr;
    // How many notes the last selection held.
    int selectionCount_ = 0;
    QPointer<QWidget> view_;
    QPointer<PlxTextView> textView_;
    QPointer<TextPaneTitle> title_;
    QPointer<TextPaneShader> shader_;
    QPointer<KeyAttributesView> keyTable_;
    QPointer<QWidget> topRow_;
    QPointer<PlxParkingSpaceView> parkingSpace_;
    std::unique_ptr<PlxTextPaneKeyAttributes> keyAttributes_;
    std::unique_ptr<TextPaneListener> listener_;
    // Shared: the link popover holds it while it is open, the undo entries weakly.
    std::shared_ptr<TextPaneLinks> links_;
    std::unique_ptr<PlxTextPaneSmartQuotes> smartQuotes_;
    std::unique_ptr<PlxTextPaneValet> valet_;
    InfoPopover::Maker infoMaker_;
    ValuePickers pickers_;
    std::unique_ptr<InfoPopover> info_;
    QPointer<PlxTextRuler> ruler_;
    platform::TextRange savedSelection_;
    bool hasSavedSelection_ = false;
    platform::Observation textNotice_;
    std::shared_ptr<TextPaneController*> life_;
};

}  // namespace plx

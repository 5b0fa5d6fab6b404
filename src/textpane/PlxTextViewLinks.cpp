/*
 * Ties the links of a note to characters of the view's document by storing each link's serial as a
 * property of the character format. AddLinksFor sets these marks from the model, editing moves
 * them along with the text, and Runs reads them back. UpdateTextLinks then compares runs with the
 * serials once marked, to move the links' source ranges or delete links whose text has gone. A
 * click takes the opposite way, from the serial under it to the link and its destination. Serial 0
 * means no link throughout.
 */
#include "textpane/PlxTextViewLinks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "drawing/paint/QtGeometry.h"
#include "model/Hypertext.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkManager.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeLook.h"
#include "model/NodeSettings.h"
#include "model/StIgnoreChanges.h"
#include "platform/qt/TextDocumentBridge.h"
#include "textpane/PlLink.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewHighlighting.h"

namespace plx {

namespace {

constexpr int kSerial = platform::TextDocumentBridge::kLinkSerial;

// A fragment covers its start but not its end. A position on a paragraph break or past the text
// lies in no fragment and gives 0, as does a character without the property, because an unset
// value converts to 0.
PlxTextViewLinks::Serial SerialAt(QTextDocument const& document, int position) {
    QTextBlock const block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment const piece = it.fragment();
        if (position >= piece.position() && position < piece.position() + piece.length())
            return piece.charFormat().property(kSerial).toULongLong();
    }
    return 0;
}

}  // namespace

PlxTextViewLinks::PlxTextViewLinks(PlxTextView& view) : view_(view) {}

// Links are read and changed at the note's original where it has one, otherwise at the note
// itself. Callers have to expect null for a missing or invalid note.
Node* PlxTextViewLinks::LinkSource(Node* note) {
    if (!note || NodeFacade(note).Invalid()) return nullptr;
    Node* original = note->GetOriginal();
    return original ? original : note;
}

void PlxTextViewLinks::RemoveMarks() {
    marked_.clear();
    for (QTextBlock block = view_.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const piece = it.fragment();
            if (!piece.charFormat().hasProperty(kSerial)) continue;
            QTextCursor cursor(view_.document());
            cursor.setPosition(piece.position());
            cursor.setPosition(piece.position() + piece.length(), QTextCursor::KeepAnchor);
            // Merging a format cannot take a property away, so the whole format is set again
            // without the serial.
            QTextCharFormat format = piece.charFormat();
            format.clearProperty(kSerial);
            cursor.setCharFormat(format);
        }
    }
}

// Old marks go first, even when there is no note, so nothing of the note shown before remains.
void PlxTextViewLinks::AddLinksFor(Node* note) {
    RemoveMarks();
    Node* source = LinkSource(note);
    if (!source) return;
    LinkManager* manager = NodeLinks(source).Links();
    if (!manager) return;
    int const length = int(view_.All().length);
    for (Link* link : NodeLinks(source).OutboundTextLinks()) {
        Link::Range const range = link->GetSourceRange();
        // A range that does not fit the text is passed over: start 8 with length 5 ends at 13, too
        // far for a text of 12.
        if (range.start < 0 || range.length <= 0 || range.start + range.length > length) continue;
        Serial const serial = manager->SerialOf(link);
        if (serial == LinkManager::kNoSerial) continue;
        QTextCursor cursor(view_.document());
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        // Merging adds the serial and leaves the characters' fonts and colours as they are.
        QTextCharFormat mark;
        mark.setProperty(kSerial, QVariant::fromValue<qulonglong>(serial));
        cursor.mergeCharFormat(mark);
        // Only links marked here are recorded. A link passed over above must not look later like
        // one whose text was deleted.
        marked_.insert(serial);
    }
    // The runs are drawn in the links' look once the marks are found again.
    view_.Highlighting().Schedule();
}

// A change of format inside a link, such as one bold word, splits it into fragments, which are
// joined again: {3, 4} and {7, 2} become {3, 6}. A paragraph break takes a position of its own, so
// a link across it gives two runs with the same serial.
std::vector<PlxTextViewLinks::Run> PlxTextViewLinks::Runs() const {
    std::vector<Run> runs;
    QTextDocument const& document = *view_.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QTextFragment const piece = it.fragment();
            Serial const serial = piece.charFormat().property(kSerial).toULongLong();
            if (serial == 0) continue;
            size_t const start = size_t(piece.position());
            size_t const length = size_t(piece.length());
            if (!runs.empty() && runs.back().serial == serial && runs.back().range.End() == start)
                runs.back().range.length += length;
            else
                runs.push_back({serial, {start, length}});
        }
    }
    return runs;
}

// Counts serials rather than runs, since one link can have several runs.
int PlxTextViewLinks::TextLinkCount() const {
    std::set<Serial> seen;
    for (Run const& run : Runs()) seen.insert(run.serial);
    return int(seen.size());
}

// Counts the links in the model, including those whose range did not fit the text, so it can
// differ from the count of marked links.
int PlxTextViewLinks::TextLinkCountFor(Node* note) {
    Node* source = LinkSource(note);
    return source ? int(NodeLinks(source).OutboundTextLinks().size()) : 0;
}

// Inserted text keeps a serial only if the character after it has the same one, meaning it went
// inside the link. With a link over 3 to 7, two characters put in at 5 stay linked, while two put
// in at 8 lose the mark and the link does not grow.
void PlxTextViewLinks::DidInsert(int position, int added) {
    if (added <= 0) return;
    QTextDocument& document = *view_.document();
    Serial const after = SerialAt(document, position + added);
    for (int i = position; i < position + added; ++i) {
        Serial const here = SerialAt(document, i);
        if (here == 0 || here == after) continue;
        QTextCursor cursor(&document);
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        // The cursor reports the format of the character before its position, which here is the
        // one at i.
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(kSerial);
        cursor.setCharFormat(format);
    }
}

// Writes the edited marks back to the model. If 4 and 9 were marked and only 4 still has a run,
// link 4 gets that run's range and link 9 is deleted.
void PlxTextViewLinks::UpdateTextLinks(Node* note, std::vector<Run> const& runs,
                                       std::set<Serial> const& marked,
                                       std::function<void()> willDelete,
                                       std::function<void()> didDelete) {
    Node* source = LinkSource(note);
    if (!source) return;
    LinkManager* manager = NodeLinks(source).Links();
    if (!manager) return;
    LinkBundle const links = NodeLinks(source).OutboundTextLinks();
    auto ofNote = [&](Link* link) {
        return std::find(links.begin(), links.end(), link) != links.end();
    };
    StIgnoreChanges const ignore(source);
    std::set<Serial> seen;
    for (Run const& run : runs) {
        Link* link = manager->FindLink(run.serial);
        // A run re-anchors only a link that starts at this note.
        if (!link || !ofNote(link)) continue;
        // The first run of a serial sets the link's range; further runs of it are ignored.
        if (!seen.insert(run.serial).second) continue;
        link->SetSourceRange({int32_t(run.range.location), int32_t(run.range.length)});
    }
    // Links to delete are collected before any is touched, so the two callbacks enclose all the
    // deletions and are not called when there are none.
    std::vector<Link*> gone;
    for (Serial serial : marked) {
        if (seen.count(serial)) continue;
        Link* link = manager->FindLink(serial);
        if (link && ofNote(link)) gone.push_back(link);
    }
    if (gone.empty()) return;
    if (willDelete) willDelete();
    for (Link* link : gone) link->Delete();
    if (didDelete) didDelete();
}

// --- Look and clicks ---

void PlxTextViewLinks::PrepareFor(Node* note) {
    Hypertext* document = note ? note->GetHypertext() : nullptr;
    colour_ = QColor();
    frames_ = false;
    if (!document) return;
    NodeSettings const settings(document);
    if (settings.AlwaysShowTextLinks()) colour_ = ToQColor(settings.TextLinkColor());
    frames_ = settings.TextLinkFrames() != 0;
}

// Showing needs Control and Alt together, and other keys held with them make no difference.
void PlxTextViewLinks::FlagsChanged(Qt::KeyboardModifiers modifiers) {
    Qt::KeyboardModifiers const both = Qt::ControlModifier | Qt::AltModifier;
    SetShowing((modifiers & both) == both);
    follow_ = !(modifiers & Qt::AltModifier);
}

// Only the look changes, not the ranges, so Apply is enough.
void PlxTextViewLinks::SetShowing(bool showing) {
    if (showing_ == showing) return;
    showing_ = showing;
    // Without frames nothing changes on the screen.
    if (frames_) view_.Highlighting().Apply();
}

// Returns false where there is no link, or where the serial no longer leads to one in the viewed
// note's link manager.
bool PlxTextViewLinks::ClickedOnLink(int index, Qt::KeyboardModifiers modifiers) {
    Serial const serial = SerialAt(*view_.document(), index);
    if (serial == 0) return false;
    HideLinks();
    bool const altAlone = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
    if (altAlone || !follow_) return true;
    Node* source = LinkSource(view_.Owner() ? view_.Owner()->Viewing() : nullptr);
    LinkManager* manager = source ? NodeLinks(source).Links() : nullptr;
    Link* link = manager ? manager->FindLink(serial) : nullptr;
    if (!link) return false;
    TextViewOwner* owner = view_.Owner();
    return PlLink(link, manager).ForView([owner](Node* destination) {
        if (owner) owner->FollowLink(destination);
    });
}

// An invalid colour means the links have none of their own: the text keeps its colour, and the
// underline takes the palette's text colour.
QTextCharFormat PlxTextViewLinks::Look() const {
    QTextCharFormat look;
    if (colour_.isValid()) look.setForeground(colour_);
    if (showing_ && frames_) {
        look.setFontUnderline(true);
        look.setUnderlineColor(colour_.isValid() ? colour_ : view_.palette().text().color());
    }
    return look;
}

}  // namespace plx

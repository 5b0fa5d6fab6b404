#pragma once

// The text links of the note a text view shows, marked on their anchor text: each anchor's
// characters carry the link's serial as a display property, which moves with the text as it is
// edited, is never stored and is not extended by typing at the anchor's end. From the marks the
// write-back re-anchors the links and finds those whose anchor text is gone.
//
// Only links whose anchors lie within the text are marked, and only marked links can be found
// gone: a link whose anchor was never in the text is left as it is. For an alias, the links of
// the note it stands for.
//
// Links are drawn in the document's link colour when it always shows them (else in the text's
// own colour), and underlined while Ctrl+Alt is held when the document frames them. A click on
// one follows it unless Alt alone is held or Alt was down when the modifiers last changed.
//
// Main thread only.

#include <QColor>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/core/AttributedString.h"

namespace plx {

class Node;
class PlxTextView;

class PlxTextViewLinks {
public:
    using Serial = uint64_t;
    struct Run {
        Serial serial = 0;
        platform::TextRange range;
        bool operator==(Run const&) const = default;
    };

    explicit PlxTextViewLinks(PlxTextView& view);

    // Marks the note's text links (removing earlier marks).
    void AddLinksFor(Node* note);
    void RemoveMarks();
    // The text was replaced: nothing is marked.
    void Forget() { marked_.clear(); }
    // The marked runs in text order, neighbours of one link joined.
    std::vector<Run> Runs() const;
    // What the last AddLinksFor marked.
    std::set<Serial> const& Marked() const { return marked_; }
    // Distinct links marked in the text now; the note's outbound text links.
    int TextLinkCount() const;
    static int TextLinkCountFor(Node* note);
    // The note whose links a note's text carries: an alias's original.
    static Node* LinkSource(Node* note);

    // After the text changed at `position` by `added` characters: what was typed at the end of
    // an anchor does not join it.
    void DidInsert(int position, int added);

    // Re-anchors the note's text links from the runs and deletes the marked links whose runs
    // are gone; `willDelete` and `didDelete` bracket the deletion (when there is any). Sends no
    // change notices for the anchors.
    static void UpdateTextLinks(Node* note, std::vector<Run> const& runs,
                                std::set<Serial> const& marked, std::function<void()> willDelete,
                                std::function<void()> didDelete);

    // --- Look and clicks. ---
    // Takes the note's document settings for drawing its links.
    void PrepareFor(Node* note);
    // Ctrl+Alt shows the links; Alt keeps a click from following one.
    void FlagsChanged(Qt::KeyboardModifiers modifiers);
    void ShowLinks() { SetShowing(true); }
    void HideLinks() { SetShowing(false); }
    bool ShowingLinks() const { return showing_; }
    bool FollowLinksWhenClicked() const { return follow_; }
    void SetFollowLinksWhenClicked(bool follow) { follow_ = follow; }
    // A click on the character at `index`: false when no link is there (the click is the
    // text's); true when the click was the link's, followed or not.
    bool ClickedOnLink(int index, Qt::KeyboardModifiers modifiers);
    // Whether the character at `index` is linked text.
    bool HasLinkAt(int index) const;
    // How marked text is drawn over its own look now; empty when as the text is.
    QTextCharFormat Look() const;

private:
    void SetShowing(bool showing);

    PlxTextView& view_;
    std::set<Serial> marked_;
    QColor colour_;  // invalid: the text's own
    bool frames_ = false;
    bool showing_ = false;
    bool follow_ = true;
};

}  // namespace plx

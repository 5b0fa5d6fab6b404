#pragma once

// The reading mode of sibling-format documents: the reader moves from note to note by clicking a
// word of the text or following a plain link; links carry guards, notes may demand requirements
// before a visit and count their visits, and links named "shark" carry the reader on without a
// click. The reading state (current link, chosen word, current path) lives in the document's
// evaluation context; without one the context questions answer neutrally.
//
// Guard fields of this format are not evaluated here: every guard holds.

#include <string>

#include "model/LinkBundle.h"
#include "model/NodeFacade.h"

namespace plx {

class Link;

class QuarnewellFacade : public NodeFacade {
public:
    explicit QuarnewellFacade(Node const* note) : NodeFacade(note) {}

    // Every note loses its visits and chosen word and runs its "ResetAction"; the current path
    // and the reading history start afresh.
    virtual void Restart();
    virtual bool HasRead(std::string const& name) const;
    // The shortest text link at the offset, else the first plain link.
    virtual Link* ChooseLinkFor(long offset, std::string const& word);
    // Of the text links (not "shark" ones) whose anchor holds the offset and whose guard holds,
    // the one with the shortest anchor; the earlier one on equal length.
    virtual Link* ShortestTextLinkAt(long offset, std::string const& word);
    // The first plain link whose guard holds, one named as the current path first.
    virtual Link* FirstBasicLink(std::string const& word);
    virtual bool GuardSatisfied(std::string const& guard, std::string const& word) const;
    virtual bool EvaluateQuarnewellGuardField(std::string const& field,
                                              std::string const& word) const;
    // The visible links whose guard holds for the empty word.
    virtual LinkBundle LinksWithGuardsSatisfied(LinkBundle const& links);
    virtual std::string CurrentWord() const;
    virtual void CurrentWord(std::string const& word);
    virtual void CurrentLink(Link* link);
    virtual Link* CurrentLink() const;
    // The link's name becomes the current path; "*untitled" or no link clears it.
    virtual void WillFollow(Link const* link);
    // The note named so, or at that path from this note, has been visited.
    virtual bool HasVisited(std::string const& path) const;
    // Where shark links carry the reader from here: the note itself when none can be followed.
    // A cycle of shark links ends at the first note the walk meets again.
    virtual Node* CardShark() const;
    // The reader's note is not looked up: the null note (null for an invalid facade).
    virtual Node* MyNode() const;
    // Records the visit in the document's reading history.
    virtual void Visited();
    virtual void BuiltInNotes() {}
    virtual Node* SculpturalDestination() const { return nullptr; }
    virtual Node* RawSculpturalDestination() const { return nullptr; }
    // Runs "BeforeVisit" and tests "Requirements", when the note has requirements.
    virtual bool MeetsRequirements() const;

    // "/me", made with its settings when missing.
    Node* CreateMyNode();
    // The first top-level note, or a new "/start".
    Node* CreateFirstNode();

private:
    void RecordWord(std::string const& word);
    // The guard of the link for the word, with the link current while it is tested.
    bool LinkGuardHolds(Link* link, std::string const& word);
    std::string CurrentPath() const;
};

}  // namespace plx

#pragma once

// Writes a hypertext as the document file's XML text: the whole document when it is saved, a
// clipping of one note or of several notes with their links when notes are copied, and the
// windows section alone when the window layout is captured.
//
// In a clipping every note written takes a new ID number from a counter; the old and new numbers
// are kept (UpdateLinkID) so that links, and the Alias values of aliases travelling with their
// originals, name the notes as they are numbered in the clipping.
//
// Threads: Write takes the model lock for the whole document; ToClip and WindowData run on the
// caller's thread, which holds the model lock.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "document/XMLWriter.h"

namespace plx {

class Attribute;
class Hypertext;
class Link;
class Node;
class NodeVector;
class Qelvo;

class QelvoWriter : public XMLWriter {
public:
    static constexpr int32_t kVersion = 2;
    static constexpr int32_t kRevision = 10;

    explicit QelvoWriter(Hypertext const* document);
    ~QelvoWriter() override;

    // The whole document.
    virtual void Write(std::ostringstream& stream);
    // A clipping of the note (an alias is copied as the note it stands for).
    virtual void ToClip(std::ostringstream& stream, Node const* note);
    // A clipping of the notes; a note inside another copied note travels inside it, once.
    virtual void ToClip(std::ostringstream& stream, NodeVector const& notes);
    // The clipping number of a note ID, or the ID itself.
    virtual uint32_t UpdateLinkID(uint32_t id) const;
    // The windows section as text, written into the writer's own stream.
    virtual std::string WindowData();

    // The "savedBy" text; the program's version unless set.
    void SavedBy(std::string text) { savedBy_ = std::move(text); }

    virtual void Begin(std::ostringstream& stream);
    virtual void End();
    virtual void Bump(int32_t n);
    // A counter of 0 writes IDs unchanged; any other value numbers the notes for a clipping.
    virtual void WriteNodes(Node const* note, uint32_t& counter);
    // The note and its subtree.
    virtual void WriteNode(Node const* note, uint32_t& counter);
    virtual void WriteAttributes();
    virtual void WriteAttributes(Attribute const* declaration);
    virtual void WriteAttribute(Attribute const* declaration);
    virtual void WriteColorTable();
    virtual void WriteStamps();
    virtual void WriteLinkTypes();
    virtual void WritePreferences();
    virtual void WriteWindows();
    virtual void DoWriteWindows();
    virtual void WriteUtilityWindows();
    virtual void WriteLinks();
    virtual void WriteLinks(Node const* note);
    virtual void WriteLinks(NodeVector const& notes);
    virtual void WriteLink(Link const* link);
    virtual bool ShouldExport(Link const* link, NodeVector const& notes) const;
    virtual void WriteMacros();
    virtual void WriteSearches();

    static bool IsDescendedFrom(Node const* note, NodeVector const& notes);

private:
    // Writes the links the filter accepts, in the document's order.
    template <class Accept>
    void WriteLinksIf(Accept const& accept);
    // The user attribute declarations the clipping's notes carry values of, with the categories
    // above them, as nested "attrib" elements.
    void WriteClipAttributes(NodeVector const& roots);
    Qelvo const* AsQelvo() const;
    // One note's element with what it holds itself, left open for its sons.
    void WriteNoteItself(Node const* note, uint32_t& counter);

    Hypertext* document_;
    std::map<uint32_t, uint32_t> idMap_;
    int32_t progressStep_ = 10;
    int32_t progressCount_ = 0;
    std::string savedBy_;
};

}  // namespace plx

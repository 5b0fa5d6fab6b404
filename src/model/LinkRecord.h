#pragma once

// Every field of a link by value: the transfer record through which links are made, copied,
// parked for undo and restored. A record never owns the notes it points to.
//
// The "link" element of the document file is written by Link::ToXML and read by FromXML
// together with ReadEnds, which finds the two notes the way the document reader does.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/LinkStyle.h"

namespace plx {

class Link;
class Linked;
class LinkHolder;
class Node;
class XMLItem;

class LinkRecord {
public:
    // The note with that ID number and creator, or null.
    using NoteFinder = std::function<Node*(uint32_t id, std::string const& creator)>;

    LinkRecord() = default;
    // A text or graphic anchor in the source; named by the source document's default link type.
    LinkRecord(Linked* source, int start, int length, SRect const& rect);
    explicit LinkRecord(Node* source);
    LinkRecord(Node* source, Node* destination);
    // Every field through the link's operations (style, colour and arrow type as effective).
    explicit LinkRecord(Link const* link);
    LinkRecord(LinkRecord const&) = default;
    LinkRecord& operator=(LinkRecord const&) = default;
    virtual ~LinkRecord() = default;

    // The source's document, or null without a source.
    virtual LinkHolder* GetLinkHolder() const;
    // A source and a destination that is the destination of web links (the root).
    virtual bool IsWebLink() const;
    // A source and an anchor of at least one character in it.
    virtual bool IsTextLink() const;
    // The text form (operator<<) read back; ends are looked up with the finder. False when the
    // stream ran out before the record was complete.
    virtual bool FromStream(std::istream& in, NoteFinder const& find);
    virtual Node* SourceNode() const;
    virtual void SetSourceNode(Node* note);
    virtual Node* DestNode() const;
    virtual void SetDestNode(Node* note);
    virtual void SetStyle(LinkStyle const& word) { style = word; }

    // A record read from a "link" element; ends and guard are left to ReadEnds. Never fails.
    static std::unique_ptr<LinkRecord> FromXML(XMLItem const* item);
    // What the document reader adds: the guard, and both ends found by "sourceid"/"sourcecreator"
    // and "destid"/"destcreator" (for a web link the destination is the root). False, with the
    // ends left as they were, when either note is not found.
    static bool ReadEnds(XMLItem const* item, LinkRecord& record, NoteFinder const& find,
                         Node* root);

    Linked* source = nullptr;
    Linked* destination = nullptr;
    int32_t sourceStart = -1;
    int32_t sourceLength = 0;
    int32_t destStart = -1;
    int32_t destLength = 0;
    SRect graphicRect{-1, -1, -1, -1};
    SPoint labelOffset;
    double linkWidth = 1.0;
    std::string guard;
    std::string name;
    std::string url;
    std::string target;
    std::string title;
    std::string cssClass;
    LinkStyle style;
    std::string color;
    int64_t arrowType = -1;
    int64_t sourcePad = 0;
    int64_t destPad = 0;
};

// The text form: each end as ID and creator, the five texts, the anchors and the rectangle.
std::ostream& operator<<(std::ostream& out, LinkRecord const& record);

}  // namespace plx

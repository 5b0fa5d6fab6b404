#pragma once

// A link joins a source note to a destination note. It may be anchored in a stretch of the
// source's text (a text link) and of the destination's, may point to a web address instead of a
// note (a web link, whose destination is the document's root), carries a type name (its path),
// a guard, export texts and the details of its drawing on the map.
//
// Ownership. Every link registered with a document belongs to that document's LinkManager;
// bundles never own links. A link's destructor tells its document LinkRemoved and then
// RemoveLink, so the manager forgets it; Delete() destroys a link.
//
// Link is the abstract part that does not depend on how anchors are stored; CLink is the link of
// the program's own documents. Threads: under the document's model lock.
//
// Most links (every prototype link among them) have neither guard nor web address: those texts
// are kept apart, made when the first of them is set.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/LinkStyle.h"
#include "model/LinkType.h"

namespace plx {

class Linked;
class LinkHolder;
class Node;
class XMLWriter;

class Link {
public:
    // A stretch of text as start and length (an anchor seen as a range).
    struct Range {
        int32_t start = -1;
        int32_t length = 0;
    };
    // The number to write for a note ID (a writer may renumber notes, as clippings do).
    using LinkIDMap = std::function<uint32_t(uint32_t)>;

    Link();
    Link(LinkHolder* holder, char const* name, char const* guard);
    Link(LinkHolder* holder, char const* name, char const* guard, Linked* source,
         Linked* destination);
    // Copies texts, ends, arrow type and pads; width, dragging, label offset and animation start
    // afresh. The copy is not registered (CLink's copy registers itself).
    explicit Link(Link const* other);
    Link(Link const&) = delete;
    Link& operator=(Link const&) = delete;
    virtual ~Link();

    // A new link like this one from the given note, registered with the note's document.
    virtual Link* Clone(Node* note) const = 0;
    virtual void Delete();
    // The "link" element. The note IDs go through the map (unchanged without one).
    virtual void ToXML(XMLWriter& writer, LinkIDMap const& updateLinkID = {}) const;

    virtual bool StartsAt(Linked const* end) const;
    virtual bool EndsAt(Linked const* end) const;
    virtual bool SourceOrDestinationAreChildrenOf(Node const* note) const;
    virtual bool SourceOrDestinationAreDescendantsOf(Node const* note) const;
    virtual Linked* Source() const { return source_; }
    virtual Node* SourceNode() const { return sourceNode_; }
    virtual void SetSource(Linked* source);
    virtual Linked* Dest() const { return destination_; }
    virtual Node* DestNode() const { return destinationNode_; }
    virtual void SetDest(Linked* destination);

    virtual bool IsTextLink() const = 0;
    virtual bool IsTextLinkFor(int position) const;
    virtual bool IsGraphicLink() const = 0;
    virtual bool IsGraphicLinkFor(int i) const;
    virtual bool IsPlainLink() const = 0;
    virtual bool IsHidden() const;
    virtual bool GuardSatisfied(std::string const& text) const;

    virtual std::string Name() const { return name_; }
    virtual std::string Label() const { return name_; }
    virtual std::string Guard() const { return Texts().guard; }
    virtual std::string URL() const { return Texts().url; }
    virtual void SetURL(std::string const& url) { SetText(&Rare::url, url); }
    virtual std::string Target() const { return Texts().target; }
    virtual void SetTarget(std::string const& target) { SetText(&Rare::target, target); }
    virtual std::string Title() const { return Texts().title; }
    virtual void SetTitle(std::string const& title) { SetText(&Rare::title, title); }
    virtual bool IsWebLink() const { return !Texts().url.empty(); }
    // The anchored characters of the source's text; "(web)" when the anchor lies outside it.
    virtual std::string AnchorText() const;
    virtual bool IsPrototype() const { return name_ == "prototype"; }
    // The name, or "---" for an untitled link.
    virtual std::string FullName() const;

    virtual PColor GetColor() const { return PColor::Black(); }
    // The effective colour text: the link's own, else its type's, else "normal".
    virtual std::string GetColorString() const { return "normal"; }
    // The link's own colour text only ("" or "normal" when it follows its type).
    virtual std::string GetColorStringImmediate() const { return std::string(); }
    virtual LinkStyle GetStyle() const { return LinkStyle(); }
    virtual LinkStyle GetStyleImmediate() const { return LinkStyle(); }
    virtual void SetStyle(LinkStyle const&) {}
    virtual void SetColor(std::string const&) {}
    virtual LinkType GetType() const { return LinkType(); }
    virtual void SetBold(bool) {}
    virtual void SetDashed(bool) {}
    virtual void SetDotted(bool) {}
    virtual void SetBroad(bool) {}
    virtual bool IsBroad() const { return false; }
    virtual void SetLinear(bool) {}
    virtual void SetLinkWidth(double width) { linkWidth_ = width; }
    virtual double LinkWidth() const { return linkWidth_; }
    virtual bool Visible() const { return true; }
    virtual bool ShowLabel() const { return true; }
    // Renames the link (its path) and reports the change on both ends.
    virtual void SetName(std::string const& name);
    virtual void SetGuard(std::string const& guard) { SetText(&Rare::guard, guard); }

    virtual Range GetSourceRange() const { return {GetSourceStart(), GetSourceLength()}; }
    virtual int32_t GetSourceStart() const = 0;
    virtual int32_t GetSourceLength() const = 0;
    virtual Range GetDestRange() const { return {GetDestStart(), GetDestLength()}; }
    virtual int32_t GetSourceEnd() const = 0;
    virtual int32_t GetDestStart() const = 0;
    virtual int32_t GetDestLength() const = 0;
    virtual int32_t GetDestEnd() const = 0;
    virtual std::string GetCSSClass() const { return std::string(); }
    virtual void BeTextLink(int sourceStart, int sourceLength, int destStart, int destLength);
    virtual void BeGraphicLink(int sourceStart, int sourceLength, int destStart, int destLength,
                               SRect const& rect);
    virtual void SetSourceRange(Range range);
    virtual void SetSourceStart(int start) = 0;
    virtual void SetSourceLength(int length) = 0;
    virtual void SetSourceEnd(int end) = 0;
    virtual void SetDestRange(Range range);
    virtual void SetDestStart(int start) = 0;
    virtual void SetDestEnd(int end) = 0;
    virtual void SetDestLength(int length) = 0;
    virtual SRect GetGraphicRect() const = 0;
    virtual void SetGraphicRect(SRect const& rect) = 0;
    virtual void SetCSSClass(std::string const&) {}

    virtual SPoint LabelOffset() const { return labelOffset_; }
    // Coordinates within 0.01 of zero are stored as zero. Drawing state, so callable on a
    // constant link.
    virtual void SetLabelOffset(SPoint const& offset) const;
    // Reports kChangedLink on both ends.
    virtual void Changed() const;
    virtual int AnimationState() const { return animationState_; }
    virtual void AnimationState(int state) { animationState_ = state; }
    // The own arrowhead kind, or the type's when the link has none (-1).
    virtual int ArrowType() const;
    virtual void ArrowType(int type) { arrowType_ = type; }
    virtual int64_t RawArrowType() const { return arrowType_; }
    virtual int64_t DestPad() const { return destinationPad_; }
    virtual void DestPad(int64_t pad) { destinationPad_ = pad; }
    virtual int64_t SourcePad() const { return sourcePad_; }
    virtual void SourcePad(int64_t pad) { sourcePad_ = pad; }
    virtual signed char Dragging() const { return dragging_; }
    virtual void Dragging(signed char mark) { dragging_ = mark; }

    LinkHolder* Holder() const { return holder_; }
    // The links alive in the process.
    static long Count();

    // What a prototype link's source held in "IsPrototype" before the link marked it a prototype:
    // whether it held a value of its own, and which. For undo, which takes the link away again;
    // a link made again for an undo takes over the mark its first making kept.
    struct SourceMark {
        bool kept = false;
        bool held = false;
        std::string text;
    };
    SourceMark const& KeptSourceMark() const { return sourceMark_; }
    void KeepSourceMark(SourceMark mark) { sourceMark_ = std::move(mark); }
    // Gives the source back what it held before the link marked it, and forgets it; nothing for
    // a link that marked nothing.
    void RestoreSourceMark();
    // Gives the note what the mark says it held; nothing for a mark that was not kept.
    static void RestoreMark(Node* note, SourceMark const& mark);

protected:
    // Registers the link with its holder (the document's AddLink).
    void Register();

    LinkHolder* holder_ = nullptr;

private:
    // What few links carry.
    struct Rare {
        std::string guard;
        std::string url;
        std::string title;
        std::string target;
    };
    Rare const& Texts() const;
    // Sets one of the texts; an empty text on a link without any makes nothing.
    void SetText(std::string Rare::*which, std::string const& text);

    std::string name_;
    std::unique_ptr<Rare> rare_;
    double linkWidth_ = 1.0;
    signed char dragging_ = 0;
    mutable SPoint labelOffset_;
    Node* sourceNode_ = nullptr;
    Node* destinationNode_ = nullptr;
    int32_t animationState_ = 0;
    int64_t arrowType_ = -1;
    int64_t sourcePad_ = 0;
    int64_t destinationPad_ = 0;
    Linked* source_ = nullptr;
    Linked* destination_ = nullptr;
    SourceMark sourceMark_;
};

}  // namespace plx

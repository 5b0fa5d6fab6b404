#pragma once

// The codes that write a note's links as a list of anchors: outbound basic links ("basiclinks",
// "outboundlinks"), inbound links, inbound and outbound text links, inbound and outbound basic
// links, and web links. Each member chooses its links and which end is the far note; the base
// writes the list, an anchor per link (class, title and target from the link), and filters by
// the link-type pattern (argument 5; empty or "*" keeps every link, anything else is searched
// for in the type name as a regular expression, and a pattern that does not compile keeps none).
// While an item is written the link is the template's current link.

#include <string>

#include "export/MarkupList.h"
#include "model/LinkBundle.h"

namespace plx {

class MarkupLinkList : public MarkupList {
public:
    MarkupLinkList(std::string name, std::string argumentText);

    bool Eval(Node const* note, ExportTemplate const* exportTemplate) const override;
    std::string ExportValue(Node const* note, ExportTemplate const* exportTemplate) const override;
    virtual LinkBundle GetLinks(Node const* note) const = 0;
    // The note at the far end: the destination here and for outbound members.
    virtual Node const* Target(Link const* link) const;
    // The address the anchor points to: the far note's page from the note's page.
    virtual std::string URL(Link const* link, Node const* note,
                            ExportTemplate const* exportTemplate) const;

    std::string const& Pattern() const { return pattern_; }

protected:
    // The links `take` chooses for the note, or, when it chooses none and the note is an alias,
    // this member's links of the note the alias stands for. The pattern is not applied.
    template <class Take>
    LinkBundle OrOriginal(Node const* note, Take take) const;

private:
    std::string pattern_;
};

// "basiclinks(…)", "outboundlinks(…)": outbound basic links other than web links.
class MarkupBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

// "inboundlinks(…)": inbound basic links.
class MarkupInboundLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

// "inboundtextlinks(…)": inbound text links, the first from each source note.
class MarkupInboundTextLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

// "outboundtextlinks(…)".
class MarkupOutboundTextLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

// "inboundbasiclinks(…)": inbound basic links, the first from each source note.
class MarkupInboundBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    Node const* Target(Link const* link) const override;
};

// "outboundbasiclinks(…)": outbound basic links, web links too.
class MarkupOutboundBasicLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
};

// "outboundweblinks(…)": web links, each anchor pointing at the link's own address.
class MarkupWebLinks : public MarkupLinkList {
public:
    using MarkupLinkList::MarkupLinkList;
    LinkBundle GetLinks(Node const* note) const override;
    std::string URL(Link const* link, Node const* note,
                    ExportTemplate const* exportTemplate) const override;
};

}  // namespace plx

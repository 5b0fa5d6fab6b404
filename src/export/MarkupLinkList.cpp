/*
 * Writes a note's links as a list of anchors. ExportValue asks the member for its links through
 * GetLinks, then for each link takes the address from URL and the far note from Target, so a
 * member changes the list by overriding these three. Members filter by the pattern inside
 * GetLinks, which means that Eval and ExportValue see the same filtered links.
 */
#include "export/MarkupLinkList.h"

#include "export/ExportTemplate.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeLinks.h"

namespace plx {

MarkupLinkList::MarkupLinkList(std::string name, std::string argumentText)
    : MarkupList(std::move(name), std::move(argumentText), kDefault, kDefault, kDefault,
                 kDefault) {
    // The pattern is the fifth argument, hence index 4; with four or fewer it stays empty.
    if (Arguments().size() >= 5) pattern_ = TrimQuotes(Arguments().at(4));
}

bool MarkupLinkList::Eval(Node const* note, ExportTemplate const*) const {
    return note && !GetLinks(note).empty();
}

std::string MarkupLinkList::ExportValue(Node const* note,
                                        ExportTemplate const* exportTemplate) const {
    if (!note || !exportTemplate) return {};
    LinkBundle const links = GetLinks(note);
    // Without links, not even the list's prefix and suffix are written.
    if (links.empty()) return {};
    std::string result = Expanded(Piece::kPrefix, note, note, exportTemplate);
    for (Link const* link : links) {
        // Set before the item's prefix is expanded, so that codes in the prefix and suffix can
        // refer to this link.
        exportTemplate->ForLink(link);
        result += Expanded(Piece::kItemPrefix, note, note, exportTemplate);
        result += ExportLink(link, URL(link, note, exportTemplate));
        // A web link is labelled with its own anchor text, other links with the far note's name,
        // which for inbound members is the source.
        if (link->IsWebLink()) {
            result += EntityFilter(link->AnchorText(), note, exportTemplate) + "</a>";
        } else if (Node const* far = Target(link)) {
            result += EntityFilter(far->Name(), note, exportTemplate) + "</a>";
        }
        result += Expanded(Piece::kItemSuffix, note, note, exportTemplate);
    }
    result += Expanded(Piece::kSuffix, note, note, exportTemplate);
    // Cleared so that codes evaluated after the list do not still find its last link.
    exportTemplate->ForLink(nullptr);
    return result;
}

Node const* MarkupLinkList::Target(Link const* link) const {
    return link ? link->DestNode() : nullptr;
}

std::string MarkupLinkList::URL(Link const* link, Node const* note,
                                ExportTemplate const* exportTemplate) const {
    // Going through Target lets inbound members point at the source note without overriding URL.
    Node const* far = Target(link);
    if (!far || !exportTemplate) return {};
    return URLFor(far, note, exportTemplate);
}

// Defined here, so only members in this source file can use it with their own `take`. The note
// must not be null.
template <class Take>
LinkBundle MarkupLinkList::OrOriginal(Node const* note, Take take) const {
    LinkBundle links = take(note);
    // The fallback looks at the links before the pattern is applied: an alias whose own links all
    // fail the pattern gives an empty list, not its original's links.
    if (links.empty() && note->IsAlias()) {
        Node const* original = note->GetOriginal();
        if (original && original != note) links = take(original);
    }
    return links;
}

LinkBundle MarkupBasicLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    return OrOriginal(note, [](Node const* each) {
               // Web links are dropped inside `take`, so an alias that has only web links still
               // falls back to its original.
               return NodeLinks(each).OutboundBasicLinks().OmitPrototypes().OmitWebLinks();
           })
        .OnPath(Pattern());
}

LinkBundle MarkupInboundLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    // Sources are not made unique: a note linking here twice is listed twice, unlike in
    // MarkupInboundBasicLinks.
    return OrOriginal(note, [](Node const* each) {
               return NodeLinks(each).InboundBasicLinks().OmitPrototypes();
           })
        .OnPath(Pattern());
}

Node const* MarkupInboundLinks::Target(Link const* link) const {
    return link ? link->SourceNode() : nullptr;
}

LinkBundle MarkupInboundTextLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    // The pattern comes before the uniqueness step: if a source's first link fails it and the
    // second passes, the source is still listed. An alias gets no fallback to its original here.
    return NodeLinks(note).InboundTextLinks().OmitPrototypes().OnPath(Pattern())
        .WithUniqueSources();
}

Node const* MarkupInboundTextLinks::Target(Link const* link) const {
    return link ? link->SourceNode() : nullptr;
}

LinkBundle MarkupOutboundTextLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    return NodeLinks(note).OutboundTextLinks().OmitPrototypes().OnPath(Pattern());
}

LinkBundle MarkupInboundBasicLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    return OrOriginal(note, [](Node const* each) {
               return NodeLinks(each).InboundBasicLinks().OmitPrototypes();
           })
        .OnPath(Pattern())
        .WithUniqueSources();
}

Node const* MarkupInboundBasicLinks::Target(Link const* link) const {
    return link ? link->SourceNode() : nullptr;
}

LinkBundle MarkupOutboundBasicLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    return OrOriginal(note, [](Node const* each) {
               return NodeLinks(each).OutboundBasicLinks().OmitPrototypes();
           })
        .OnPath(Pattern());
}

LinkBundle MarkupWebLinks::GetLinks(Node const* note) const {
    if (!note) return {};
    return NodeLinks(note).WebLinks().OmitPrototypes().OnPath(Pattern());
}

std::string MarkupWebLinks::URL(Link const* link, Node const*, ExportTemplate const*) const {
    // The address comes from the link itself, so no far note is needed.
    return link ? link->URL() : std::string();
}

}  // namespace plx

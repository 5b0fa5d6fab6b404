/*
 * Turns the text links of one note into HTML link elements. FormFrom sorts a bundle by anchor
 * start, leaves out links that should not show and folds overlapping anchors into clusters.
 * DoMarkup then lets each cluster pick its target, a web address, one note or an auxiliary list
 * page, and hand a pair of tags to the markup object it was built with. Forming has to come before
 * marking up, because a cluster without a stretch or a destination encloses nothing.
 */
#include "export/LinkCluster.h"

#include <algorithm>

#include "export/ExportFileManager.h"
#include "export/ExportTemplate.h"
#include "export/HTMLCode.h"
#include "export/HTMLMarkup.h"
#include "foundation/HTMLEscape.h"
#include "model/Link.h"
#include "model/Node.h"
#include "model/NodeExport.h"

namespace plx {

bool LinkCluster::ByIdentity::operator()(Node const* a, Node const* b) const {
    // Null is settled by address before GetID is called. Two different notes with equal IDs also
    // fall back to their addresses, so the set keeps both.
    if (!a || !b) return a < b;
    if (a->GetID() < b->GetID()) return true;
    if (b->GetID() < a->GetID()) return false;
    return a < b;
}

LinkCluster::LinkCluster(HTMLMarkup* markup) : markup_(markup) {}

LinkCluster::~LinkCluster() = default;

bool LinkCluster::Contains(Link const* link) const {
    if (!link || !link->IsTextLink()) return false;
    if (start_ < 0) return true;
    // Both comparisons are strict, so anchors that merely touch stay apart: against a stretch from
    // 0 to 5, a link from 5 to 9 fails 5 < 5.
    return link->GetSourceStart() < end_ && link->GetSourceEnd() > start_;
}

void LinkCluster::Add(Link const* link) {
    if (!link || !link->IsTextLink()) return;
    // The last web link added decides the address, target and title together, replacing a title
    // taken from an earlier link. Class and name work the other way round: the first value that is
    // not empty stays.
    if (link->IsWebLink()) {
        url_ = link->URL();
        target_ = link->Target();
        title_ = link->Title();
    }
    if (cssClass_.empty()) cssClass_ = link->GetCSSClass();
    if (title_.empty()) title_ = link->Title();
    if (start_ < 0) {
        start_ = link->GetSourceStart();
        end_ = link->GetSourceEnd();
    } else {
        // The stretch grows with each link, so overlaps chain: 0 to 5, 3 to 8 and 7 to 9 end up as
        // one cluster from 0 to 9, although the first and last do not meet.
        start_ = std::min(start_, link->GetSourceStart());
        end_ = std::max(end_, link->GetSourceEnd());
    }
    if (name_.empty()) name_ = link->Name();
    // Being a set, this counts two links to the same note once, so such a cluster gets a direct
    // link and no list page.
    if (Node const* destination = link->DestNode()) destinations_.insert(destination);
}

Node const* LinkCluster::GetDestination() const {
    return destinations_.empty() ? nullptr : *destinations_.begin();
}

std::string LinkCluster::ToHTML(ExportTemplate const* exportTemplate, Node const* note) const {
    if (!exportTemplate) return {};
    std::string list = "<ul>\r";
    for (Node const* destination : destinations_) {
        list += "   <li><a HREF=\"";
        // The list is a page of its own beside the note's page: "#" would name the list itself.
        std::string url = exportTemplate->URLFor(destination, note);
        if (destination == note) {
            url = ExportFileManager::UnixPath(exportTemplate->NameOfFile(note));
            // Keeps the file name only: "a/b.html" loses two characters and leaves "b.html".
            // Without a slash, rfind gives npos, npos + 1 wraps to 0 and nothing is erased.
            url.erase(0, url.rfind('/') + 1);
        }
        list += HTMLEscape::AttributeValue(url);
        list += "\">";
        list += exportTemplate->EntityFilter(destination->Name(), false);
        list += "</a></li>\r";
    }
    list += "</ul>\r";
    return list;
}

std::string LinkCluster::ConstructLinkTag(std::string const& url) const {
    return "<a href=\"" + HTMLEscape::AttributeValue(url) + "\"" + LinkTitleAttribute() +
           LinkTargetAttribute() + LinkClassAttribute() + ">";
}

std::string LinkCluster::ConstructWebLinkTag() const { return ConstructLinkTag(url_); }

std::string LinkCluster::ConstructAuxPageLinkTag(std::string const& path) const {
    std::string const unix = ExportFileManager::UnixPath(path);
    size_t const slash = unix.rfind('/');
    std::string const name = slash == std::string::npos ? unix : unix.substr(slash + 1);
    return "<a href=\"" + HTMLEscape::AttributeValue(name) + "\">";
}

void LinkCluster::EncloseLink(Node const* note, ExportTemplate const* exportTemplate) {
    // A cluster that took no link still has start_ at -1 and drops out here.
    if (destinations_.empty() || !markup_ || start_ < 0) return;
    // A stretch wholly past a shortened text gets no link, and so no auxiliary page either.
    if (start_ >= markup_->End()) return;
    std::string open;
    // Several destinations take precedence over a web address, which then appears nowhere in the
    // tag.
    if (destinations_.size() >= 2) {
        if (!exportTemplate) return;
        // The page that links to the list is the page being written, which may include this
        // note's text from another folder: the list goes beside that page, its addresses made
        // from there, so that the link naming the file alone resolves.
        Node const* page = markup_->GetExportedNode() ? markup_->GetExportedNode() : note;
        open = ConstructAuxPageLinkTag(
            exportTemplate->ExportAuxFile(page, ToHTML(exportTemplate, page)));
    } else if (!url_.empty()) {
        open = ConstructWebLinkTag();
    } else {
        std::string const address =
            exportTemplate ? exportTemplate->URLFor(GetDestination(), markup_->GetExportedNode())
                           : std::string();
        open = ConstructLinkTag(address);
    }
    // An anchor that runs past the end of the text is closed where the text ends: 30 to 50 in a
    // text ending at 40 gets its end tag at 40.
    markup_->Enclose(HTMLMarkupTag(open, start_, true),
                     HTMLMarkupTag("</a>", std::min(end_, markup_->End()), false));
}

std::string LinkCluster::LinkAttribute(std::string const& name, std::string const& value) const {
    if (value.empty()) return {};
    return " " + name + "=\"" + HTMLEscape::AttributeValue(value) + "\"";
}

std::string LinkCluster::LinkTitleAttribute() const { return LinkAttribute("title", title_); }
std::string LinkCluster::LinkTargetAttribute() const { return LinkAttribute("target", target_); }
std::string LinkCluster::LinkClassAttribute() const { return LinkAttribute("class", cssClass_); }

LinkClusters::~LinkClusters() = default;

void LinkClusters::Add(std::unique_ptr<LinkCluster> cluster) {
    if (cluster) clusters_.push_back(std::move(cluster));
}

void LinkClusters::FormFrom(LinkBundle const& bundle, Node const* note, HTMLMarkup* markup) {
    Clear();
    if (bundle.empty()) return;
    std::vector<Link*> links(bundle.begin(), bundle.end());
    // The sort is stable so that links starting at the same place keep the bundle's order, which
    // decides whose class, name and web address the cluster takes.
    std::stable_sort(links.begin(), links.end(), LinkStartComparator());
    // Starting with an empty cluster, which accepts any text link, means current is valid
    // throughout the loop. If each link is skipped, that one empty cluster remains and GetCount
    // gives 1.
    Add(std::make_unique<LinkCluster>(markup));
    LinkCluster* current = clusters_.back().get();
    Linked const* self = note ? NodeExport(note).AsLinked() : nullptr;
    for (Link const* link : links) {
        if (!link) continue;
        if (self && link->EndsAt(self)) continue;
        // A web link stays without this test; other links need a destination that will be
        // exported, so that none leads to a page left out.
        if (!link->IsWebLink() && !NodeExport(link->DestNode()).WillBeExported()) continue;
        if (!current->Contains(link)) {
            Add(std::make_unique<LinkCluster>(markup));
            current = clusters_.back().get();
        }
        current->Add(link);
    }
}

void LinkClusters::DoMarkup(Node const* note, ExportTemplate const* exportTemplate) {
    for (auto const& cluster : clusters_) cluster->EncloseLink(note, exportTemplate);
}

}  // namespace plx

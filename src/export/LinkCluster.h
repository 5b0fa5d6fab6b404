#pragma once

// Links anchored in a note's text, grouped into clusters of overlapping anchors when the text is
// converted to HTML. Each cluster becomes one link element around its stretch: to its web
// address, to the one note it points to, or, when it points to several, to an auxiliary page that
// lists them.
//
// Every value written inside an attribute (href, title, target, class) has "&", "<", ">" and
// double quotes encoded, entity references already there kept: addresses and titles come from
// documents and must not end the attribute or the tag.
//
// Positions are UTF-16 code units. Plain values for one conversion, under the note's model lock.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/LinkBundle.h"

namespace plx {

class ExportTemplate;
class HTMLMarkup;
class Link;
class Node;

// Orders links by the start of their anchor in the source text, ascending.
using LinkStartComparator = LinkBundle::LinkStartComparator;

class LinkCluster {
public:
    explicit LinkCluster(HTMLMarkup* markup);
    LinkCluster(LinkCluster const&) = delete;
    LinkCluster& operator=(LinkCluster const&) = delete;
    virtual ~LinkCluster();

    virtual std::string URL() const { return url_; }
    virtual std::string Target() const { return target_; }
    virtual std::string Title() const { return title_; }
    // A text link whose anchor overlaps the stretch (any text link, while the cluster is empty).
    virtual bool Contains(Link const* link) const;
    virtual void Add(Link const* link);
    virtual int32_t Start() const { return start_; }
    virtual int32_t End() const { return end_; }
    virtual size_t GetCount() const { return destinations_.size(); }
    virtual std::string GetName() const { return name_; }
    virtual std::string GetCSSClass() const { return cssClass_; }
    // The first destination; null when there is none.
    virtual Node const* GetDestination() const;
    // The list of destinations for the auxiliary page; empty without a template.
    virtual std::string ToHTML(ExportTemplate const* exportTemplate, Node const* note) const;
    virtual std::string ConstructWebLinkTag() const;
    virtual std::string ConstructLinkTag(std::string const& url) const;
    virtual std::string ConstructAuxPageLinkTag(std::string const& path) const;
    // Places the link element around the stretch (writing the auxiliary page first when the
    // cluster points to several notes).
    virtual void EncloseLink(Node const* note, ExportTemplate const* exportTemplate);
    virtual std::string LinkTitleAttribute() const;
    virtual std::string LinkTargetAttribute() const;
    virtual std::string LinkClassAttribute() const;
    // Empty for an empty value; otherwise ` name="value"` with the value encoded.
    virtual std::string LinkAttribute(std::string const& name, std::string const& value) const;

private:
    // Destinations in an order that carries no meaning but is stable: by the notes' identities.
    struct ByIdentity {
        bool operator()(Node const* a, Node const* b) const;
    };

    int32_t start_ = -1;
    int32_t end_ = -1;
    std::string name_;
    std::string url_;
    std::string target_;
    std::string title_;
    std::string cssClass_;
    std::set<Node const*, ByIdentity> destinations_;
    HTMLMarkup* markup_;
};

class LinkClusters {
public:
    LinkClusters() = default;
    LinkClusters(LinkClusters const&) = delete;
    LinkClusters& operator=(LinkClusters const&) = delete;
    virtual ~LinkClusters();

    // Groups the links of the bundle that belong in the note's text.
    virtual void FormFrom(LinkBundle const& bundle, Node const* note, HTMLMarkup* markup);
    virtual void DoMarkup(Node const* note, ExportTemplate const* exportTemplate);
    virtual size_t GetCount() const { return clusters_.size(); }
    std::vector<std::unique_ptr<LinkCluster>>::const_iterator begin() const {
        return clusters_.begin();
    }
    std::vector<std::unique_ptr<LinkCluster>>::const_iterator end() const {
        return clusters_.end();
    }
    virtual void Clear() { clusters_.clear(); }
    virtual void Add(std::unique_ptr<LinkCluster> cluster);
    void clear() { Clear(); }

private:
    std::vector<std::unique_ptr<LinkCluster>> clusters_;
};

}  // namespace plx

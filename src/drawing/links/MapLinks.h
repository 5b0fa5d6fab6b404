#pragma once

// The link records of one view, in order, owned by the list. Copying a list clones its records.
// The list also names the document its links belong to, whose model lock guards them.
//
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

namespace plx {

class Hypertext;
class LinkInfo;

class MapLinks {
public:
    using Records = std::vector<std::unique_ptr<LinkInfo>>;

    MapLinks() = default;
    explicit MapLinks(Hypertext* document) : document_(document) {}
    // Clones of the other list's records, in order.
    MapLinks(MapLinks const& other);
    MapLinks(MapLinks&& other) noexcept = default;
    // Deletes the records held, then holds clones of the other list's.
    MapLinks& operator=(MapLinks const& other);
    MapLinks& operator=(MapLinks&& other) noexcept = default;
    virtual ~MapLinks();

    // The document of the links; null for an empty list.
    virtual Hypertext* GetHypertext() const;
    // Calls the block with each record in order.
    virtual void Apply(std::function<void(LinkInfo*)> const& block) const;
    virtual void SetNeighborhood(bool inside);
    // Labels are measured again; a scale above 0 becomes every record's.
    virtual void ScaleHasChanged(double scale);

    void Add(std::unique_ptr<LinkInfo> record) { records_.push_back(std::move(record)); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    LinkInfo* operator[](std::size_t i) const { return records_[i].get(); }
    Records::const_iterator begin() const { return records_.begin(); }
    Records::const_iterator end() const { return records_.end(); }
    void clear() { records_.clear(); }
    // Finds every record's link again (the model lock held); answers how many have gone.
    std::size_t Refind();

private:
    Hypertext* document_ = nullptr;
    Records records_;
};

}  // namespace plx

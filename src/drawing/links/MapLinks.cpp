/*
 * Keeps a view's link records as sole owner, cloning them on copy, so two lists never share a
 * record.
 */
#include "drawing/links/MapLinks.h"

#include "drawing/links/LinkInfo.h"

namespace plx {

MapLinks::MapLinks(MapLinks const& other) : document_(other.document_) {
    records_.reserve(other.records_.size());
    for (auto const& record : other.records_) records_.push_back(record->Clone());
}

MapLinks& MapLinks::operator=(MapLinks const& other) {
    // Without this test, assigning a list to itself would clear the records before they could be
    // cloned.
    if (this == &other) return *this;
    records_.clear();
    document_ = other.document_;
    for (auto const& record : other.records_) records_.push_back(record->Clone());
    return *this;
}

MapLinks::~MapLinks() = default;

Hypertext* MapLinks::GetHypertext() const { return records_.empty() ? nullptr : document_; }

void MapLinks::Apply(std::function<void(LinkInfo*)> const& block) const {
    for (auto const& record : records_) block(record.get());
}

void MapLinks::SetNeighborhood(bool inside) {
    for (auto const& record : records_) record->SetNeighborhood(inside);
}

void MapLinks::ScaleHasChanged(double scale) {
    for (auto const& record : records_) {
        // Zero means not measured: PlainLinkPolicy::LabelRect measures a label again when it finds
        // this value, whatever the scale passed here.
        record->LabelWidth(0);
        if (scale > 0) record->Scale(scale);
    }
}

std::size_t MapLinks::Refind() {
    std::size_t gone = 0;
    for (auto const& record : records_)
        if (!record->Refind()) ++gone;
    return gone;
}

}  // namespace plx

/*
 * Collects the service's list of notes page by page into a vector and answers questions about it
 * by position. Fetch drives the work: GetIndexFromServer brings one page, Parse passes each
 * element of its data through ParseNote to Add, and the mark Parse returns asks for the next page.
 * The readers that take a position test it with InRange first and give a neutral value outside it.
 */
#include "import/SimplenoteIndex.h"

#include <cmath>
#include <limits>

#include "import/SimpleNote.h"
#include "import/URL.h"

namespace plx {

namespace {

// Casting a double outside the int32_t range is undefined, so the number is cut toward zero and
// clamped first: 7.9 gives 7, -7.9 gives -7 and 3e9 gives 2147483647. NaN and the infinities give
// 0.
int32_t TruncatedIndexNumber(double number) {
    if (!std::isfinite(number)) return 0;
    double const whole = std::trunc(number);
    if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

std::string IndexMemberText(JsonToken const& note, char const* member) {
    return note.Has(member) ? note.Get(member).Value() : std::string();
}

}  // namespace

SimplenoteIndex::Entry::Entry(JsonToken const& note)
    : key(IndexMemberText(note, "key")),
      modifydate(IndexMemberText(note, "modifydate")),
      deleted(IndexMemberText(note, "deleted")),
      syncnum(TruncatedIndexNumber(note.Get("syncnum").AsNumber())),
      version(TruncatedIndexNumber(note.Get("version").AsNumber())) {}

void SimplenoteIndex::Add(JsonToken const& note) { entries_.emplace_back(note); }

int32_t SimplenoteIndex::Fetch(SetList const& filter) {
    Clear();
    std::string mark = Parse(GetIndexFromServer(kPageLength, ""), kPageLength, filter);
    // The page limit ends the loop even when the service keeps handing out marks: at most 101
    // requests in all. A page that is empty or cannot be parsed gives an empty mark and ends it
    // too, and the entries read before it stay.
    for (int page = 0; !mark.empty() && page < kMorePages; ++page)
        mark = Parse(GetIndexFromServer(kPageLength, mark), kPageLength, filter);
    return GetCount();
}

int32_t SimplenoteIndex::GetCount() const { return static_cast<int32_t>(entries_.size()); }

std::string SimplenoteIndex::Key(int32_t position) const {
    return InRange(position) ? entries_[position].key : std::string();
}

bool SimplenoteIndex::HasKey(std::string const& key) const {
    for (Entry const& entry : entries_)
        if (entry.key == key) return true;
    return false;
}

STime SimplenoteIndex::Modified(int32_t position) const {
    if (!InRange(position)) return STime::Never();
    std::string const& text = entries_[position].modifydate;
    // The date is kept as text in the entry and becomes a number only here, at each call.
    return STime::FromUnixEpoch(JsonToken(JsonToken::kNumber, text).AsNumber());
}

bool SimplenoteIndex::Deleted(int32_t position) const {
    if (!InRange(position)) return false;
    std::string const& mark = entries_[position].deleted;
    // A note the service sent no mark for is a live one: taking it for deleted would hide it.
    return !mark.empty() && mark != "false" && mark != "0";
}

int32_t SimplenoteIndex::Syncnum(int32_t position) const {
    return InRange(position) ? entries_[position].syncnum : 0;
}

int32_t SimplenoteIndex::VersionNumber(int32_t position) const {
    return InRange(position) ? entries_[position].version : 0;
}

void SimplenoteIndex::Clear() { entries_.clear(); }

std::string SimplenoteIndex::GetIndexFromServer(int32_t length, std::string const& mark) {
    std::string const token = owner_->GetToken();
    URL url(owner_->Address("/api2/index"), owner_->Network());
    url.Add("length", length);
    url.Add("auth", token);
    url.Add("email", owner_->Email());
    if (!mark.empty()) url.Add("mark", mark);
    return url.Get(owner_->Seconds());
}

std::string SimplenoteIndex::Parse(std::string const& page, int32_t /*length*/,
                                   SetList const& filter) {
    if (page.empty()) return {};
    JsonToken const index = SimpleNote::ParseJson(page);
    if (index.IsError() || !index.IsObject()) return {};
    JsonToken const data = index.Get("data");
    if (!data.IsArray()) return {};
    for (JsonToken const& note : data.GetElements()) ParseNote(note, filter);
    return index.Has("mark") ? index.Get("mark").Value() : std::string();
}

void SimplenoteIndex::ParseNote(JsonToken const& note, SetList const& filter) {
    if (!note.IsObject()) return;
    SetList const tags(note.Get("tags").AsSet());
    // An empty filter takes every note. Otherwise one shared tag is enough: with the filter {work,
    // home} a note tagged home is kept and an untagged one is dropped.
    if (!filter.empty() && tags.Intersection(filter).empty()) return;
    Add(note);
}

}  // namespace plx

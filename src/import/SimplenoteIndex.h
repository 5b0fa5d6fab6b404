#pragma once

// The note-sync service's index of notes as one sync run read it: pages of 100 entries, kept in
// the order the service listed them and filtered by tags, asked about by position.
//
// Used by its client's thread only (one sync run, or one deletion).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/JsonToken.h"
#include "foundation/STime.h"
#include "foundation/SetList.h"

namespace plx {

class SimpleNote;

class SimplenoteIndex {
public:
    static constexpr int32_t kPageLength = 100;
    // Pages asked for after the first while the service hands out a mark.
    static constexpr int kMorePages = 100;

    // One note's line of the index.
    struct Entry {
        explicit Entry(JsonToken const& note);
        virtual ~Entry() = default;
        Entry(Entry const&) = default;
        Entry& operator=(Entry const&) = default;

        std::string key;
        std::string modifydate;
        // Empty when the service sent no deletion mark.
        std::string deleted;
        int32_t syncnum = 0;
        int32_t version = 0;
    };

    explicit SimplenoteIndex(SimpleNote* owner) : owner_(owner) {}
    virtual ~SimplenoteIndex() = default;
    SimplenoteIndex(SimplenoteIndex const&) = delete;
    SimplenoteIndex& operator=(SimplenoteIndex const&) = delete;

    virtual void Add(JsonToken const& note);
    // Reads the whole index anew, page by page; the number of entries kept.
    virtual int32_t Fetch(SetList const& filter);
    virtual int32_t GetCount() const;
    // "" out of range.
    virtual std::string Key(int32_t position) const;
    virtual bool HasKey(std::string const& key) const;
    // Never out of range.
    virtual STime Modified(int32_t position) const;
    // Out of range, without a mark, or marked "false" or "0": not deleted.
    virtual bool Deleted(int32_t position) const;
    virtual int32_t Syncnum(int32_t position) const;
    virtual int32_t VersionNumber(int32_t position) const;
    virtual void Clear();
    // One page's body, unparsed; "" when the request failed.
    virtual std::string GetIndexFromServer(int32_t length, std::string const& mark);
    // Takes the page's notes; the page's mark ("" at the end, and for a page that is no index).
    virtual std::string Parse(std::string const& page, int32_t length, SetList const& filter);
    virtual void ParseNote(JsonToken const& note, SetList const& filter);

    std::vector<Entry> const& Entries() const { return entries_; }

private:
    bool InRange(int32_t position) const {
        return position >= 0 && static_cast<std::size_t>(position) < entries_.size();
    }

    SimpleNote* owner_;
    std::vector<Entry> entries_;
};

}  // namespace plx

#pragma once

// An attribute that stands for a document preference (the map's background colour, the text font,
// the HTML extension …): a note without a value of its own, or inherited, reads the document's
// current preference, chosen by the declaration's kind (1 to 27, see PreferenceAttribute.cpp).
// A note that holds a value overrides the preference for itself and its inheritors.
//
// The default is not stored but read. The last value read is kept as a cache: while the
// preference keeps its text every read answers the same object; a read that finds the text changed
// replaces the cache. The cache remembers the setting it was made from (a text, number, flag,
// colour or rectangle, each of which alone decides the value's text), so a read that finds the
// same setting answers it without making a value. The replaced cache goes to the document's pool
// (kept until the declaration goes when there is no document), so a value read stays valid until
// the preference next changes, and for as long as a reader that retained it holds it.
//
// A note without a document has no preferences: it reads the cache. SetDefault cannot change what
// notes read: the value given is deleted.
//
// Threads: reads come from the main thread and the agent queue under the note's model lock; the
// cache has a lock of its own because one declaration serves every note. The preferences
// themselves are changed on the main thread only.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "attributes/BasicAttribute.h"
#include "attributes/LastValueHolder.h"
#include "attributes/ValueRef.h"
#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

namespace test {
class PreferenceAttributeTestApi;
}

class Prefs;

class PreferenceAttribute : public BasicAttribute {
public:
    PreferenceAttribute(std::string const& name, Attribute* parent, int kind, bool editable,
                        AttributeType::Type type);

    using BasicAttribute::SetDefault;
    // Deletes the value; the cache stays.
    void SetDefault(ValueRef value) override;
    // With a note, the value of its document's preferences (the cache for a note without a
    // document); without one, the empty text.
    Value const* GetDefaultValue(Node const* note) const override;
    // The cache: the last value read.
    Value const* GetTheDefaultValue() const override;
    // AsXML of the value the document's preferences give; empty without preferences.
    std::string GetDefaultValueAsXML(Hypertext* document) const override;
    bool IsPreferenceAttribute() const override { return true; }
    int GetKind() const override { return kind_; }

    // The value of the kind in these preferences (their document's pool takes replaced caches).
    // Without preferences, kinds 6, 9 and 19 answer their fixed value, every other kind the cache.
    virtual Value const* GetDefaultValue(Prefs const* preferences) const;

private:
    friend class test::PreferenceAttributeTestApi;

    // What a kind's value is made from; none for kinds that read nothing.
    using Setting = std::variant<std::monostate, bool, int, double, std::string, PColor, SRect>;

    Value const* ValueIn(Prefs const* preferences, Hypertext* document) const;
    // A value made anew at every read (IsFresh).
    ValueRef MakeFresh(Prefs const* preferences) const;
    // The cache while the setting is the one it was made from; otherwise the value `make` makes
    // of the setting, reconciled.
    template <class T, class Maker>
    Value const* Answer(T const& setting, Maker make, Hypertext* document) const;
    // The cache, after taking the made value in when its text differs; it was made from the
    // setting.
    Value const* Reconcile(ValueRef made, Setting setting, Hypertext* document) const;

    int kind_;
    ValueRef const empty_;
    mutable std::mutex mutex_;
    mutable ValueRef cache_;
    // What the cache's text was last found to be made from (by the lock).
    mutable Setting setting_;
    // Values made from the preferences to answer reads (for tests).
    mutable std::atomic<std::uint64_t> made_{0};
    // Replaced caches of reads without a document, given up with the declaration.
    mutable std::vector<ValueRef> retired_;
    // Values made fresh at every read (kind 22, and 6, 9, 19 without preferences).
    mutable LastValueHolder fresh_;
};

}  // namespace plx

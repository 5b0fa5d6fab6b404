/*
 * Keeps the named colours and turns colour texts into colours. TranslateColor answers from a cache
 * of earlier translations and falls to Translate on a miss; Translate looks for an entry, then a
 * literal, then peels modifier words off the front. Adding or deleting an entry empties the cache
 * under the same exclusive lock. Menus and the colour picker get copies taken under the lock, so
 * their callbacks run without it.
 */
#include "document/Colors.h"

#include <cmath>
#include <mutex>

#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Mutex.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

// The table's darkening words divide the value by n + 0.5, its lightening words divide the
// distance to white and the saturation by n + 1 (n is 1, 2, 3 for plain, comparative and
// superlative).
PColor Darkened(PColor const& base, int n) {
    double h, s, v;
    base.ToHSV(h, s, v);
    // Value runs from 0 to 100: a value of 100 becomes about 66.7 for "dark", 40 for "darker" and
    // 28.6 for "darkest".
    return PColor::HSV(h, s, v / (n + 0.5));
}

PColor Lightened(PColor const& base, int n) {
    double h, s, v;
    base.ToHSV(h, s, v);
    // Saturation 80 and value 60 become 40 and 80 for "light" (n = 1), and 20 and 90 for
    // "lightest" (n = 3).
    return PColor::HSV(h, s / (n + 1), 100 - (100 - v) / (n + 1));
}

// The words of a text split at white space.
std::vector<std::string_view> Words(std::string_view text) {
    // The views point into the caller's text and are good only as long as it is. White space at
    // the end leaves end equal to i, so no empty word is added.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && ascii::IsSpace(text[i])) ++i;
        size_t end = i;
        while (end < text.size() && !ascii::IsSpace(text[end])) ++end;
        if (end > i) words.push_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

constexpr char kNormal[] = "normal";

platform::Mutex& SinkMutex() {
    static platform::Mutex mutex{platform::LockRank::kLeaf, "Colors sink"};
    return mutex;
}

// To be touched only while SinkMutex is held.
Colors::ColorListSink& Sink() {
    static Colors::ColorListSink sink;
    return sink;
}

}  // namespace

Colors::Colors() = default;

Colors::~Colors() = default;

Colors::const_iterator Colors::begin() const {
    platform::AssertMainThread();
    return table_.begin();
}

Colors::const_iterator Colors::end() const {
    platform::AssertMainThread();
    return table_.end();
}

Colors* Colors::NoColors() {
    // Made once and never destroyed, so it outlives every document that falls back on it.
    static Colors* const shared = new plx::NoColors;
    return shared;
}

// The inherited method is const yet hands out a table that callers may change, hence the cast.
Colors* Colors::GetColorTable() const { return const_cast<Colors*>(this); }

PColor Colors::Modify(PColor const& base, std::string_view word) {
    if (word == "dark") return Darkened(base, 1);
    if (word == "darker") return Darkened(base, 2);
    if (word == "darkest") return Darkened(base, 3);
    if (word == "light") return Lightened(base, 1);
    if (word == "lighter") return Lightened(base, 2);
    if (word == "lightest") return Lightened(base, 3);
    // The rest agree with PColor's own.
    if (word == "muted") return base.Desaturate();
    if (word == "warmer") return base.Warmer();
    if (word == "cooler") return base.Cooler();
    if (word == "pale") return base.Modify(word);
    // Words are compared exactly, so an unknown word, or "Dark" with a capital, changes nothing.
    return base;
}

// The pointer leads into the map, so it may be used only while the lock is held; a Delete could
// free the entry afterwards.
ColorRecord const* Colors::Find(std::string_view name) const {
    auto found = table_.find(name);
    return found == table_.end() ? nullptr : &found->second;
}

PColor Colors::TranslateColor(std::string const& name) const {
    {
        platform::ReaderLock lock(mutex_);
        // Longer texts are worked out afresh each time, which bounds the size of the cache's keys.
        if (name.size() > kLongestTextKept) return Translate(name);
        if (auto kept = translated_.find(name); kept != translated_.end()) return kept->second;
    }
    // Kept under the exclusive lock, so that readers may look up the kept ones together.
    platform::WriterLock lock(mutex_);
    // Between the two locks another thread may have stored this text or changed the table. Looking
    // again, and translating under the exclusive lock, ties the stored colour to the table as it
    // is now.
    if (auto kept = translated_.find(name); kept != translated_.end()) return kept->second;
    PColor const color = Translate(name);
    // The whole cache goes rather than one entry, before the insertion, so it never holds more
    // than 512.
    if (translated_.size() >= kMostTranslationsKept) translated_.clear();
    translated_.emplace(name, color);
    return color;
}

// Everything goes because one entry can shape many texts: a new "red" also changes "dark red".
void Colors::ForgetTranslations() { translated_.clear(); }

// An exact entry wins; then a literal colour; otherwise the first word modifies the colour of
// the rest. Worked from the front without recursion, so a long run of words costs no stack.
PColor Colors::Translate(std::string_view text) const {
    // An entry named "dark red" therefore beats a darkened "red".
    if (ColorRecord const* entry = Find(text)) return entry->color;
    PColor const literal(text);
    // A text starting with "#" is never split into words, whatever follows.
    if (!text.empty() && text.front() == '#') return literal;
    std::vector<std::string_view> const words = Words(text);
    if (words.size() <= 1) return literal;

    // The rest after k words is looked up as the words joined by single blanks.
    std::string joined;
    std::vector<size_t> starts;
    for (std::string_view word : words) {
        if (!joined.empty()) joined += ' ';
        starts.push_back(joined.size());
        joined += word;
    }
    // Taken only once joined is complete, since appending may move its buffer.
    std::string_view const all(joined);
    // For "lighter dark red" the starts are 0, 8 and 13. With no entry "dark red", k stops at 2 on
    // "red"; the countdown then applies "dark" and after it "lighter", the word nearest the colour
    // first. At least two words are present, so starts[1] exists, and the last word always ends
    // the search.
    size_t k = 1;
    PColor color;
    for (;; ++k) {
        std::string_view const rest = all.substr(starts[k]);
        if (ColorRecord const* entry = Find(rest)) {
            color = entry->color;
            break;
        }
        if (rest.front() == '#' || k + 1 == words.size()) {
            color = PColor(rest);
            break;
        }
    }
    while (k-- > 0) color = Modify(color, words[k]);
    return color;
}

void Colors::Add(XMLItem const* item) {
    if (!item) return;
    PColor color = item->GetColor("color");
    // Written only below 1; anything but a number from 0 to 1 leaves the colour opaque.
    if (auto opacity = number_text::ParseDouble(item->Get("opacity"));
        opacity && *opacity >= 0 && *opacity < 1)
        color.SetAlpha(*opacity);
    // The element is read before any lock is taken; the other Add locks the table itself.
    Add(item->Get("name"), color, item->GetBoolean("hidden"));
}

void Colors::Add(std::string const& name, PColor const& color, bool hidden) {
    platform::WriterLock lock(mutex_);
    ForgetTranslations();
    auto& record = table_[name];
    record.color = color;
    record.hidden = hidden ? 1 : 0;
}

bool Colors::IsHidden(std::string const& name) const {
    platform::ReaderLock lock(mutex_);
    ColorRecord const* entry = Find(name);
    return !entry || entry->hidden != 0;
}

// The kept translations stay valid, since they depend on an entry's colour and not on its flag.
void Colors::SetIsHidden(std::string const& name, bool hidden) {
    platform::WriterLock lock(mutex_);
    auto found = table_.find(name);
    if (found != table_.end()) found->second.hidden = hidden ? 1 : 0;
}

bool Colors::Has(std::string const& name) const {
    platform::ReaderLock lock(mutex_);
    return Find(name) != nullptr;
}

bool Colors::Delete(std::string const& name) {
    platform::WriterLock lock(mutex_);
    ForgetTranslations();
    return table_.erase(name) > 0;
}

size_t Colors::size() const {
    platform::ReaderLock lock(mutex_);
    return table_.size();
}

Colors::NamedColors Colors::ColorList() const {
    platform::ReaderLock lock(mutex_);
    NamedColors list;
    for (auto const& [name, record] : table_)
        if (name != kNormal) list.emplace_back(name, record.color);
    return list;
}

Colors::ColorListSink Colors::SetColorListSink(ColorListSink sink) {
    platform::MutexLock lock(SinkMutex());
    // The swap leaves the former sink in the parameter, which is then the answer.
    std::swap(Sink(), sink);
    return sink;
}

void Colors::Updated(Hypertext*) const {
    // Copied so that the sink runs with neither lock held and may itself call back into the table
    // or SetColorListSink. The two locks share the leaf rank and are not held together here.
    ColorListSink sink;
    {
        platform::MutexLock lock(SinkMutex());
        sink = Sink();
    }
    if (sink) sink("Plenthorn", ColorList());
}

void Colors::BuildMenu(SMenu* menu) const {
    if (!menu) return;
    menu->Clear();
    // BuildMenuOnlyColors leaves "normal" out, so it appears once even when the table has an entry
    // of that name.
    menu->Add(kNormal);
    menu->Add("custom");
    menu->AddSeparator();
    BuildMenuOnlyColors(menu, false);
}

void Colors::BuildMenuOnlyColors(SMenu* menu, bool includeHidden) const {
    if (!menu) return;
    std::vector<std::pair<std::string, PColor>> shown;
    {
        platform::ReaderLock lock(mutex_);
        for (auto const& [name, record] : table_)
            if (name != kNormal && (includeHidden || !record.hidden))
                shown.emplace_back(name, record.color);
    }
    // The menu may call back into the interface; it is filled outside the table's lock.
    for (auto const& [name, color] : shown) {
        menu->Add(name);
        // The icon goes to the item just appended, which is the last one.
        menu->SetIcon(menu->GetCount() - 1,
                      std::make_shared<ColorSwatchIcon const>(color, name != "transparent"));
    }
}

std::shared_ptr<ColorSwatchIcon const> Colors::ColorSwatch(std::string const& name) const {
    return std::make_shared<ColorSwatchIcon const>(TranslateColor(name), name != "transparent");
}

void Colors::ToXML(XMLWriter& writer) const {
    // Held for the whole element, so the saved entries all belong to one state of the table.
    platform::ReaderLock lock(mutex_);
    writer.Open("colors");
    writer.EndTag(false);
    for (auto const& [name, record] : table_) {
        writer.Open("color");
        writer.Put("name", name);
        writer.Put("color", static_cast<RGBColor const&>(record.color));
        writer.PutBoolean("hidden", record.hidden != 0);
        // Kept apart from the colour attribute and written only below 1; Add takes a missing
        // opacity as opaque, so both kinds survive a save and a read.
        if (record.color.Alpha() < 1) writer.PutDouble("opacity", record.color.Alpha());
        writer.Close();
    }
    writer.Close("colors");
}

// The one shared instance serves many callers, so an entry added for one would show up for the
// others. SetIsHidden needs no override, as it finds no entry to change.
void NoColors::Add(XMLItem const*) {}

void NoColors::Add(std::string const&, PColor const&, bool) {}

bool NoColors::Delete(std::string const&) { return false; }

}  // namespace plx

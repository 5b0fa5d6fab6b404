/*
 * Runs named actions on notes and keeps the ordered list in which a document holds them. Both
 * ApplyTo overloads for many notes open one StChanges on the first note and send each note through
 * DoApply, which compiles the action text afresh. StampList hands out copies, so editing a stamp
 * got from it changes the list only through Replace. AddStamp reads back the elements ToXML
 * writes, and two other forms as well.
 */
#include "action/Stamp.h"

#include <algorithm>
#include <memory>

#include "action/Action.h"
#include "action/MatchList.h"
#include "document/XMLItem.h"
#include "document/XMLWriter.h"
#include "model/ChangeFacet.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"
#include "platform/core/Log.h"

namespace plx {

namespace {
// A note changed, and its shape with it.
constexpr ChangeFacet kStampChange = kChangedNode | kChangedShape;
}  // namespace

Stamp::Stamp(std::string name, std::string action)
    : name_(std::move(name)), action_(std::move(action)) {}

bool Stamp::Invalid() const { return name_ == kNewStampName || name_.empty() || action_.empty(); }

void Stamp::ApplyTo(Node* note) const {
    if (note) DoApply(note);
}

void Stamp::ApplyTo(NodeVector const& notes) const {
    if (notes.empty()) return;
    StChanges batch(notes.at(0));
    for (Node* note : notes) DoApply(note);
}

void Stamp::ApplyTo(NodeVector const& notes, StampProgress* bar) const {
    if (notes.empty()) return;
    if (bar) {
        bar->SetMaximum(static_cast<int>(notes.size()));
        bar->Update(0, name_);
        bar->Show();
    }
    {
        StChanges batch(notes.at(0));
        int done = 0;
        for (Node* note : notes) {
            DoApply(note);
            ++done;
            // A null entry counts too, though DoApply skips it, so the bar still reaches the
            // maximum set from notes.size().
            if (bar) bar->Update(done, name_);
        }
        // Hidden while the batch is still open; the batch ends with this block.
        if (bar) bar->Hide();
    }
}

void Stamp::DoApply(Node* note) const {
    if (!note) return;
    std::unique_ptr<Action> action = Action::Create(action_);
    MatchList context;
    // Text that yields no action leaves the note as it was, but the change is reported all the
    // same.
    if (action) action->Apply(note, context);
    NodeFacade(note).Changed(kStampChange);
}

std::string Stamp::Unescape(std::string const& text) const {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    std::string result;
    bool escaped = false;
    for (char c : text) {
        // Tested before the escape, and without clearing it, so a backslash reaches past blanks: a
        // backslash, a space and a second backslash give one backslash. A lone backslash at the
        // end is dropped.
        if (blank(c)) continue;
        if (!escaped && c == '\\') {
            escaped = true;
            continue;
        }
        escaped = false;
        result += c;
    }
    return result;
}

StampList* StampList::NoStamps() {
    static NullStampList* none = new NullStampList;  // never destroyed, as every null object
    return none;
}

Stamp StampList::Get(std::string const& name) const {
    for (Stamp const& stamp : stamps_)
        if (stamp.GetName() == name) return stamp;
    // Has neither name nor action, so Invalid() is true for it.
    return Stamp();
}

Stamp StampList::Get(int index) const {
    if (index < 0 || index >= size()) return Stamp();
    return stamps_[static_cast<std::size_t>(index)];
}

void StampList::ToXML(XMLWriter& writer) const {
    writer.Open("menu");
    writer.Put("name", "Value");
    writer.Put("kind", "stamps");
    writer.EndTag(false);
    for (Stamp const& stamp : stamps_) {
        writer.Open("stamp");
        writer.Put("name", stamp.GetName());
        writer.EndTag(true);
        writer.Put(XMLWriter::ToXML(stamp.GetAction()));
        writer.Close("stamp");
    }
    writer.Close("menu");
}

void StampList::AddStamp(XMLItem const* element) {
    if (!element) return;
    std::string const& name = element->Get("name");
    std::string const& text = element->UnicodeText();
    if (!text.empty()) {
        std::string action = text;
        std::replace(action.begin(), action.end(), '\n', '\r');
        Add(Stamp(name, action));
    } else if (!element->Has("action")) {
        // With attribute "Color" and value "red" the action becomes "Color=red".
        Add(Stamp(name, element->Get("attribute") + "=" + element->Get("value")));
    } else {
        Add(Stamp(name, element->Get("action")));
    }
}

void StampList::Add(Stamp const& stamp) { stamps_.push_back(stamp); }

void StampList::Replace(int index, Stamp const& stamp) {
    if (index < 0 || index >= size()) return;
    stamps_[static_cast<std::size_t>(index)] = stamp;
}

void StampList::Remove(int index) {
    if (index < 0 || index >= size()) return;
    stamps_.erase(stamps_.begin() + index);
}

void StampList::Move(int from, int to) {
    if (from < 0 || to < 0 || from == to || from >= size() || to > size()) return;
    Stamp const moving = stamps_[static_cast<std::size_t>(from)];
    stamps_.insert(stamps_.begin() + to, moving);
    // Inserting at or before `from` has pushed the original one place on. In A B C, moving 0 to 2
    // gives A B A C and erases index 0, leaving B A C; moving 2 to 0 gives C A B C and erases
    // index 3.
    stamps_.erase(stamps_.begin() + (from < to ? from : from + 1));
}

void StampList::Apply(std::function<void(Stamp const&)> const& block) const {
    // The block must not add to or remove from this list, as that would invalidate the iteration.
    for (Stamp const& stamp : stamps_) block(stamp);
}

void StampList::Debug() const {
    for (Stamp const& stamp : stamps_) platform::Log::Write("stamp " + stamp.GetName());
    platform::Log::Write("---");
}

}  // namespace plx

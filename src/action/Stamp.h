#pragma once

// Stamps: named actions the user applies to chosen notes. A stamp holds only text; its action is
// compiled anew at each application and runs on the caller's thread (in practice the main
// thread) inside one change batch.
//
// The document's list is saved as one "menu" element of kind "stamps" holding one "stamp"
// element per stamp, the action as the element's text.

#include <functional>
#include <string>
#include <vector>

#include "model/NodeVector.h"

namespace plx {

class Node;
class XMLItem;
class XMLWriter;

// What a stamp shows while it runs over many notes; the interface fills it in.
class StampProgress {
public:
    virtual ~StampProgress() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void Update(int value, std::string const& label) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Stamp {
public:
    // The name the inspector gives a new stamp.
    static constexpr char const* kNewStampName = "stamp name";

    Stamp() = default;
    Stamp(std::string name, std::string action);
    virtual ~Stamp() = default;
    Stamp(Stamp const&) = default;
    Stamp& operator=(Stamp const&) = default;

    // A new stamp not yet named, or one without a name or an action.
    virtual bool Invalid() const;
    virtual std::string GetName() const { return name_; }
    virtual std::string NSName() const { return name_; }
    virtual std::string NSAction() const { return action_; }
    virtual void SetName(std::string const& name) { name_ = name; }
    virtual void SetAction(std::string const& action) { action_ = action; }
    virtual std::string GetAction() const { return action_; }

    virtual void ApplyTo(Node* note) const;
    // One change batch on the first note around every application.
    virtual void ApplyTo(NodeVector const& notes) const;
    // As above, counting on the bar (which may be null); no notes shows nothing.
    virtual void ApplyTo(NodeVector const& notes, StampProgress* bar) const;
    // Runs the action on the note with a fresh context and reports the note and its shape
    // changed.
    virtual void DoApply(Node* note) const;
    // Drops blanks and line breaks; a backslash keeps the next non-blank character as it is.
    virtual std::string Unescape(std::string const& text) const;

    bool operator==(Stamp const& other) const {
        return name_ == other.name_ && action_ == other.action_;
    }

private:
    std::string name_;
    std::string action_;
};

class StampList {
public:
    StampList() = default;
    virtual ~StampList() = default;
    StampList(StampList const&) = default;
    StampList& operator=(StampList const&) = default;

    // The shared empty list, where a document has none.
    static StampList* NoStamps();

    virtual int size() const { return static_cast<int>(stamps_.size()); }
    virtual void clear() { stamps_.clear(); }
    std::vector<Stamp>::const_iterator begin() const { return stamps_.begin(); }
    std::vector<Stamp>::const_iterator end() const { return stamps_.end(); }

    // The first stamp of exactly that name; an empty stamp when there is none.
    virtual Stamp Get(std::string const& name) const;
    // The stamp at the index; an empty stamp outside the list.
    virtual Stamp Get(int index) const;
    virtual void ToXML(XMLWriter& writer) const;
    // One "stamp" element: its text (line feeds become carriage returns), else the oldest form
    // attribute=value when it has no "action" attribute, else its "action" attribute.
    virtual void AddStamp(XMLItem const* element);
    virtual void Add(Stamp const& stamp);
    // Indices outside the list are ignored.
    virtual void Replace(int index, Stamp const& stamp);
    virtual void Remove(int index);
    // The stamp at `from` lands before the gap `to` (size() appends).
    virtual void Move(int from, int to);
    virtual void Apply(std::function<void(Stamp const&)> const& block) const;
    // Logs each stamp's name, then "---".
    virtual void Debug() const;

    bool operator==(StampList const& other) const { return stamps_ == other.stamps_; }

private:
    std::vector<Stamp> stamps_;
};

// Stays empty: adding, replacing and moving do nothing.
class NullStampList : public StampList {
public:
    void Add(Stamp const&) override {}
    void Replace(int, Stamp const&) override {}
    void Move(int, int) override {}
};

}  // namespace plx

#pragma once

// The one shared note that stands for no note. It answers neutrally (no document, "not a node",
// not valid), ignores every change of a value and records no change. Values handed to its
// setters are given up at once (nothing stores them).
//
// Get() makes the instance on first use (safe from any thread) and never destroys it. Its only
// changing state is its own hidden flag, which has no lock.

#include <string>

#include "model/Node.h"

namespace plx {

class NotANode : public Node {
public:
    static NotANode* Get();

    bool IsValid() const override { return false; }
    Hypertext* GetHypertext() const override { return nullptr; }
    LinkHolder* GetLinkHolder() const override { return nullptr; }
    Node* Root() const override;
    bool IsDestinationOfWebLink() const override { return false; }
    std::string Creator() const override { return std::string(); }
    uint32_t GetQuarnewellID() const override { return 0; }
    bool IsHidden() const override { return hidden_; }
    void Hide(bool hide) override { hidden_ = hide; }
    bool IsSelected() const override { return false; }
    void Select() const override {}
    void Select(bool) const override {}
    std::string Name() const override { return "not a node"; }
    void Changed(ChangeFacet) const override {}
    void Changed(Attribute const*) const override {}
    bool CanEdit() const override { return true; }
    bool ReadOnly() const override { return true; }

    void Set(Attribute const* attribute, ValueRef value) override;
    void Set(Attribute const*, std::string const&) override {}
    void Set(std::string const& name, ValueRef value) override;
    void Set(std::string const&, std::string const&) override {}
    void Set(char const*, std::string const&) override {}
    void Set(char const* name, ValueRef value) override;
    void SetSet(std::string const&, std::string const&) override {}
    void SetTime(std::string const&, STime const&) override {}
    void SetDouble(std::string const&, double) override {}
    void SetColor(std::string const&, PColor const&) override {}
    void SetColor(std::string const&, std::string const&) override {}
    void SetLong(std::string const&, long) override {}
    void SetUnsigned(std::string const&, unsigned int) override {}
    void SetBoolean(std::string const&, bool) override {}
    void ToggleBoolean(std::string const&) override {}
    void SetFile(std::string const&, std::string const&) override {}
    void SetFile(Attribute const*, std::string const&) override {}
    void SetFile(Attribute const*, SFile&) override {}
    void SetFileValue(Attribute const*, std::string const&) override {}
    void DoSet(Attribute const* attribute, ValueRef value) override;

    // The action of the empty text, lent as every note lends its action (never freed).
    Action* GetAction(std::string const& name) const override;
    Action* GetAction(Attribute const* attribute) const override;
    void SetPrototype(Node*, bool) override {}
    bool Do(bool) override { return false; }
    bool CanLink() const override { return true; }
    Node* GetOriginal() override { return this; }
    Node const* GetOriginal() const override { return this; }

    virtual void ToggleSelection() const {}
    virtual NodeVector GetSelectedCells() const { return NodeVector(); }
    virtual void UpdateAgentsNow() {}

private:
    NotANode() = default;
    ~NotANode() override = default;

    bool hidden_ = false;
};

}  // namespace plx

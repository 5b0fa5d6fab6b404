#pragma once

// The settings of an agent note that dialogs and editing actions read and write: name, query and
// its case rule, action, sort keys, colour, rule, priority and display expression. Applied to a
// note with Set. A plain value.

#include <string>

#include "attributes/AbstractSpec.h"

namespace plx {

class AgentSpec : public AbstractSpec {
public:
    static constexpr char const* kNormalColor = "normal";

    // The settings of a new agent: the attributes' defaults, colour "normal", priority 1.
    explicit AgentSpec(Hypertext* document);
    // The settings an agent note holds; the priority is truncated toward zero (NaN reads as 0).
    explicit AgentSpec(Node* note);
    AgentSpec(AgentSpec const&) = default;
    AgentSpec& operator=(AgentSpec const&) = default;
    ~AgentSpec() override;

    // Writes the settings into the note in one change batch: the name, then each setting only
    // where it differs from what the note inherits, the colour when it differs, IsPrototype,
    // and the prototype last.
    virtual void Set(Node* note) const;

    std::string name;
    std::string query;
    std::string action;
    std::string sort;
    std::string sortTransform;
    std::string sortAlsoTransform;
    std::string color = kNormalColor;
    std::string rule;
    bool sortBackward = false;
    std::string sortAlso;
    bool sortBackwardAlso = false;
    bool caseSensitive = true;
    // The agent the settings were read from; null for a new agent. Set does not use it.
    Node* note = nullptr;
    int priority = 1;
    std::string displayExpression;
};

}  // namespace plx

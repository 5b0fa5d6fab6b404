#pragma once

// The settings of an adornment (a background note of a container's map): colour, name and its
// colour and alignment, lock and sticky flags, on-add action and rule, size, the query with its
// priority and case rule, and the sort keys. Applied to a note with Set. A plain value.

#include <string>

#include "attributes/AbstractSpec.h"

namespace plx {

class AdornmentSpec : public AbstractSpec {
public:
    // Name alignment codes.
    enum Alignment { kLeft = -2, kRight = -1, kNormal = 0, kCenter = 1 };

    AdornmentSpec() = default;
    // The settings an adornment holds (width and height keep 5 by 5). Without a note, the
    // defaults, with the name colour and the sort transforms empty.
    explicit AdornmentSpec(Node* note);
    AdornmentSpec(AdornmentSpec const&) = default;
    AdornmentSpec& operator=(AdornmentSpec const&) = default;
    ~AdornmentSpec() override;

    // Writes the settings into the note in one change batch; the prototype last.
    virtual void Set(Node* note) const;
    // Neither the note nor any prototype of it holds a value of its own; false for null.
    virtual bool UsesDefaultValue(Node const* note, std::string const& name) const;
    // "Center", "Right", "Left" or "Normal".
    virtual std::string AlignmentString() const;

    // The adornment the settings were read from; Set does not use it.
    Node* note = nullptr;
    std::string color = "normal";
    std::string name;
    std::string nameColor = "automatic";
    std::string onAdd;
    std::string rule;
    int nameAlignment = kNormal;
    bool lock = false;
    bool sticky = false;
    // In map units; the creating action gives the adornment this size.
    double width = 5.0;
    double height = 5.0;
    std::string agentQuery;
    int agentPriority = 1;
    std::string sort;
    std::string sortTransform = "normal";
    std::string sortAlsoTransform = "normal";
    bool sortBackward = false;
    std::string sortAlso;
    bool sortBackwardAlso = false;
    bool agentCaseSensitive = true;
};

}  // namespace plx

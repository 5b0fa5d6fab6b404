#pragma once

// An adornment: a note that serves as a background element of its container's map. Notes placed
// over it lie "on" it (AdornmentList.h); one with a query pulls matching notes onto itself. It
// holds no children, takes no links and is never aliased.
//
// Made by the document reader and the note maker; the map's painters, its layout and its resize
// handling are the map's own.

#include <string>

#include "model/Node.h"

namespace plx {

class AdornmentSpec;

class Adornment : public Node {
public:
    // An adornment with an empty name: 5 by 5 map units with the adornment settings applied, in one change batch
    // that records the shape change; Initialize() when asked.
    static Adornment* Create(AdornmentSpec const& spec, Node* parent, Node* elder, double x,
                             double y, bool initialize);
    // An adornment with an empty name and no size or settings.
    static Adornment* Create(Node* parent, Node* elder, double x, double y, bool initialize);

    // Placed as a note is; "Searchable" false.
    Adornment(std::string const& name, Node* parent, Node* elder, double x, double y);

    std::string XMLKind() const override;
    bool IsSticky() const override;
    bool Do(bool flag) override PLX_REQUIRES(Lock());
    // The evaluation sees this adornment as its adornment.
    void PrepareContext(MatchList& matches) override;
    bool IsAdornment() const override;
    bool CanLink() const override;
    bool CanBeAliased() const override;
    bool CanReceiveChildren() const override;
};

}  // namespace plx

#pragma once

// An adornment: a note that serves as a background element of its container's map. Notes placed
// over it lie "on" it (AdornmentList.h); one with a query pulls matching notes onto itself. It
// holds no children, takes no links and is never aliased.
//
// Made by the document reader and the note maker; the map's painters, its layout and its resize
// handling are the map's own.

#include <memory>
#include <string>
#include <vector>

#include "model/AdornmentValet.h"
#include "model/Node.h"
#include "model/NodeVector.h"

namespace plx {

class AdornmentSpec;

class Adornment : public Node {
public:
    // An adornment with an empty name: 5 by 5 map units with the adornment settings applied, in one
    // change batch that records the shape change; Initialize() when asked.
    static Adornment* Create(AdornmentSpec const& spec, Node* parent, Node* elder, double x,
                             double y, bool initialize);
    // An adornment with an empty name and no size or settings.
    static Adornment* Create(Node* parent, Node* elder, double x, double y, bool initialize);

    // Placed as a note is; "Searchable" false.
    Adornment(std::string const& name, Node* parent, Node* elder, double x, double y);
    // A copy as a note's copy is, without resize records; an empty name stays empty.
    Adornment(Adornment const& source);

    std::unique_ptr<Node> Clone(unsigned char links) const override;

    std::string XMLKind() const override;
    bool IsSticky() const override;
    bool Do(bool flag) override PLX_REQUIRES(Lock());
    // The evaluation sees this adornment as its adornment.
    void PrepareContext(MatchList& matches) override;
    bool IsAdornment() const override;
    bool CanLink() const override;
    bool CanBeAliased() const override;
    bool CanReceiveChildren() const override;

    // A smart adornment (a query, a priority of 0 or more) lays out the notes on it. Holds the
    // document's lock for the whole layout and writes in one change batch.
    void Cleanup(bool flag) override;
    // A sticky adornment keeps the notes on it at their relative places across a resize: each
    // WillResize starts the records afresh, and DidResize moves the notes and forgets them.
    void WillResize() override;
    void DidResize() override;

    // The other notes of its container that lie on it, in sibling order; never adornments,
    // separators or hidden notes.
    virtual NodeVector NodesOnAdornment() const;
    std::vector<AdornmentResizeValetData> const& ResizeRecords() const { return resizeRecords_; }

private:
    std::vector<AdornmentResizeValetData> resizeRecords_;
};

}  // namespace plx

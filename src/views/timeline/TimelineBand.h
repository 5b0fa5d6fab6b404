#pragma once

// A timeline's horizontal bands. Each note's TimelineBand names its band (notes without a start
// date go to band 0); bands lie one below the other in the order of their numbers, each as tall
// as its notes need and at least 50 points from one boundary to the next. The band list assigns
// notes to bands, measures and stacks every note band by band through the measurement, records
// where each band ends in the settings record, and answers which band lies at a given y.
// TimelineBandInfo is the rectangle and label of one band, made on the spot for drawing and
// hit-testing.
//
// Band numbers are 0 … kHighestBand: a negative TimelineBand counts as band 0, a larger one as
// kHighestBand, so "the highest band + 1" never overflows.
//
// Ownership: the list shares its measurement with the policy's pass and points to the layout
// map without owning it. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/SFont.h"
#include "graphics/SRect.h"
#include "model/NodeVector.h"

namespace plx {

class LayoutInfo;
class LayoutMap;
class Node;
class TimelineLayoutMeasurement;

class TimelineBand {
public:
    TimelineBand() = default;
    virtual ~TimelineBand() = default;
    TimelineBand(TimelineBand const&) = default;
    TimelineBand& operator=(TimelineBand const&) = default;

    virtual NodeVector const& Nodes() const { return notes_; }
    virtual void Add(Node* note) { notes_.push_back(note); }
    virtual std::int32_t ID() const { return number_; }
    // A band's number, once set, never changes to another.
    virtual void SetID(std::int32_t number);
    // The band's notes, in band order, whose records overlap the record's x extent (strictly)
    // and lie, as it does, in the dated span or in an area. A scan of the whole band: the band
    // list answers the band it assembles through an index instead.
    virtual NodeVector NotesThatOverlap(LayoutMap& layout, LayoutInfo const* info,
                                        double width) const;

private:
    std::int32_t number_ = -1;
    NodeVector notes_;
};

// Which notes of one band a note's extent overlaps, found without scanning the whole band: the
// answer TimelineBand::NotesThatOverlap gives, at about the cost of the notes it returns. While a
// band is assembled each note is placed once and asks once, and placing a note changes only its
// own record; so the index reads every record when made and one record again each time its note
// is placed (Moved).
//
// The extents are kept in classes by their length, one power of two apart, each sorted by left
// edge: a note overlaps x … x + w only if its left edge lies after x less its length, so within a
// class only the notes starting at most twice the class's least length before x are looked at.
// Extents whose edges are not finite are checked one by one, as the scan would.
//
// Ownership: points to the layout map and the band without owning them; both outlive it (the
// band list makes one for the band it assembles). Main thread only.
class TimelineBandOverlaps {
public:
    TimelineBandOverlaps(LayoutMap& layout, TimelineBand const& band);
    TimelineBandOverlaps(TimelineBandOverlaps const&) = delete;
    TimelineBandOverlaps& operator=(TimelineBandOverlaps const&) = delete;

    LayoutMap const& Layout() const { return layout_; }
    TimelineBand const& Band() const { return band_; }

    // The band's notes, in band order, that TimelineBand::NotesThatOverlap would answer now.
    NodeVector NotesThatOverlap(LayoutInfo const* info, double width) const;
    // The note's record may have changed: its extent is read again.
    void Moved(Node const* note);

private:
    // Extents shorter than 1 point (none, negative) share one class.
    static constexpr int kShortClass = -1;
    // An answer holding at least one in this many of the band's notes is put in band order by
    // marking, not by sorting.
    static constexpr std::size_t kSortedFewerThan = 16;

    struct Extent {
        LayoutInfo const* info = nullptr;
        double left = 0;
        double length = 0;
        bool inTimeline = false;
        // Where the extent is filed: its length class, or odd_ (kept = false: not at all).
        bool kept = false;
        bool odd = false;
        int lengthClass = kShortClass;
    };
    using Edges = std::set<std::pair<double, std::size_t>>;

    void Read(std::size_t index);
    void Drop(std::size_t index);
    bool Overlaps(Extent const& extent, LayoutInfo const* info, bool inTimeline, double x,
                  double width) const;

    LayoutMap& layout_;
    TimelineBand const& band_;
    std::vector<Extent> extents_;
    // A note may stand in a band more than once; each of its places is read again when it moves.
    std::unordered_map<Node const*, std::vector<std::size_t>> places_;
    // By length class, the left edges of the extents filed there with their places in the band.
    std::map<int, Edges> classes_;
    std::set<std::size_t> odd_;
    // Scratch for putting a large answer in band order.
    mutable std::vector<bool> marks_;
};

class TimelineBandList {
public:
    static constexpr std::int32_t kHighestBand = std::numeric_limits<std::int32_t>::max() - 1;
    static constexpr double kBandMargin = 20.0;
    static constexpr double kMinimumBandStep = 50.0;
    static constexpr int kNotesPerBand = 500;

    TimelineBandList();
    virtual ~TimelineBandList();
    TimelineBandList(TimelineBandList const&);
    TimelineBandList& operator=(TimelineBandList const&);

    // Keeps the measurement and takes its layout map.
    virtual void ForMeasurement(std::shared_ptr<TimelineLayoutMeasurement> measurement);
    virtual void Assemble();
    virtual void BandsHaveChanged();
    // The number is brought into 0 … kHighestBand.
    virtual void Add(long number, Node* note);
    virtual double TopOfBand(TimelineBand const& band) const;
    virtual double BottomOfBand(TimelineBand const& band) const;
    virtual std::int32_t BandFor(double y) const;
    // 28 while fewer than 6 bands are present, 0 from 6 on.
    virtual double TopMargin() const;
    virtual double BandMargin() const { return kBandMargin; }
    virtual double Bottom() const;
    virtual void AssignNodes(NodeVector const& notes);
    virtual std::string StartAttribute() const { return startAttribute_; }
    virtual void StartAttribute(std::string const& name) { startAttribute_ = name; }
    virtual void Apply(std::function<void(TimelineBand&)> const& block);
    virtual void Apply(std::function<void(TimelineBand const&)> const& block) const;
    virtual void PositionAdornment(LayoutInfo* info, SRect const& rect);
    virtual bool empty() const { return bands_.empty(); }
    virtual std::size_t size() const { return bands_.size(); }
    // The lowest bottom of the frames of the notes' records in the dated span; 0 for none.
    virtual double BottomOf(NodeVector const& notes) const;
    virtual bool HasNoDate(Node const* note) const;
    virtual void AddNode(Node* note, TimelineBand const& band);
    virtual void AddBand(TimelineBand const& band);
    virtual void AssembleBands();
    // TimelineBand::NotesThatOverlap's answer; for the band being assembled, from its index.
    virtual NodeVector NotesThatOverlap(TimelineBand const& band, LayoutMap& layout,
                                        LayoutInfo const* info, double width) const;

    LayoutMap* Layout() const { return layout_; }
    TimelineLayoutMeasurement* Measurement() const { return measurement_.get(); }

private:
    // What a band's boundary adds to the running y.
    double Step(double y, TimelineBand const& band, double gap) const;

    std::string startAttribute_ = "StartDate";
    LayoutMap* layout_ = nullptr;
    std::shared_ptr<TimelineLayoutMeasurement> measurement_;
    std::map<std::int32_t, TimelineBand> bands_;
    // The top of the band being assembled, which only the bands above it decide: every note of
    // the band asks for it.
    std::int32_t assembling_ = -1;
    double assemblingTop_ = 0;
    // The overlaps of the band being assembled, each note read again once placed: placing a
    // note then costs about what its neighbours cost, not the whole band. Never copied.
    std::unique_ptr<TimelineBandOverlaps> overlaps_;
};

class TimelineBandInfo {
public:
    // How wide a text is in a font within a rectangle; the painter's measure unless given.
    using TextMeasure = std::function<double(SFont const&, std::string const&, SRect const&)>;

    TimelineBandInfo(std::int32_t index, LayoutMap& layout, SRect const& rect, SFont const& font,
                     TextMeasure measure = {});
    virtual ~TimelineBandInfo() = default;

    // From 10 points above the previous band's boundary to 10 above its own; the first from 0.
    virtual SRect GetRect() const;
    // The label at the band's position among the ";"-separated band labels; empty past them.
    virtual std::string Label() const;
    virtual SRect LabelRect() const;
    virtual std::int32_t Which() const { return index_; }

private:
    std::int32_t index_;
    LayoutMap& layout_;
    SRect rect_;
    SFont font_;
    TextMeasure measure_;
};

}  // namespace plx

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

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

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
    // and lie, as it does, in the dated span or in an area.
    virtual NodeVector NotesThatOverlap(LayoutMap& layout, LayoutInfo const* info,
                                        double width) const;

private:
    std::int32_t number_ = -1;
    NodeVector notes_;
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

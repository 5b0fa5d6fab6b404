/*
 * Sorts notes into numbered bands, stacks the bands down the timeline and works out where each one
 * ends, then turns those ends into rectangles and labels for drawing and hit-testing. The list
 * needs its measurement (ForMeasurement) and its notes (AssignNodes or Add) before Assemble, which
 * goes through the bands in ascending order: it fixes a band's top, places its notes, then records
 * its bottom. The position of a later band depends on the frames of the notes above it, so that
 * order matters. While a band is assembled, its cached top and an overlap index stand in for
 * repeated walks over the bands and notes.
 */
#include "views/timeline/TimelineBand.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/SFontMeasure.h"
#include "foundation/ArgList.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace plx {

namespace timeline_bands {

// Compared with the number of bands present, not with their numbers: bands 0 and 40 alone count as
// two and still get the margin.
constexpr std::size_t kBandsWithoutTopMargin = 6;
constexpr double kTopMargin = 28.0;
constexpr double kAboveBoundary = 10.0;
constexpr double kLabelInset = 10.0;
constexpr double kLabelDrop = 2.0;
constexpr double kLabelPadding = 50.0;
constexpr double kBandsReachRight = 500.0;

// Compared while still a long, so a huge attribute value is capped before the narrowing cast: -3
// gives 0, and anything above kHighestBand gives kHighestBand.
std::int32_t BandNumber(long number) {
    if (number < 0) return 0;
    if (number > TimelineBandList::kHighestBand) return TimelineBandList::kHighestBand;
    return static_cast<std::int32_t>(number);
}

// Drops the fraction towards zero, 110.7 to 110 and -3.7 to -3; NaN and infinities become 0 so
// that they never reach a coordinate.
double Whole(double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; }

}  // namespace timeline_bands

// ---- TimelineBand ----

void TimelineBand::SetID(std::int32_t number) {
    assert((number_ == -1 || number_ == number) && "index==-1 || index==newIndex");
    number_ = number;
}

// Both comparisons are strict, so extents that merely touch do not overlap: with x = 100 and width
// = 50, a note starting at 150 is left out and one starting at 149 is returned. The record asked
// about is skipped.
NodeVector TimelineBand::NotesThatOverlap(LayoutMap& layout, LayoutInfo const* info,
                                          double width) const {
    NodeVector out;
    double const x = info->XPos();
    bool const inTimeline = info->IsInTimeline();
    for (Node* note : notes_) {
        LayoutInfo const* other = layout.Get(note);
        if (!other->IsValid() || other->IsAdornment() || other == info) continue;
        if (other->IsInTimeline() != inTimeline) continue;
        double const ox = other->XPos();
        // The wider of bar and frame counts, so a short bar with a long title still keeps its
        // neighbours off the title.
        double const ow = std::max(other->BarLength(), other->Frame().Width());
        if (x < ox + ow && ox < x + width) out.push_back(note);
    }
    return out;
}

// ---- TimelineBandOverlaps ----

TimelineBandOverlaps::TimelineBandOverlaps(LayoutMap& layout, TimelineBand const& band)
    : layout_(layout), band_(band) {
    platform::AssertMainThread();
    NodeVector const& notes = band_.Nodes();
    // Sized before the loop because Read first calls Drop, which looks at the extent's kept flag.
    extents_.resize(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        places_[notes[i]].push_back(i);
        Read(i);
    }
}

// Finds the filed entry by the left edge and class stored in the extent, so it has to run before
// those are overwritten. An extent that is not filed is left alone.
void TimelineBandOverlaps::Drop(std::size_t index) {
    Extent& extent = extents_[index];
    if (!extent.kept) return;
    if (extent.odd) {
        odd_.erase(index);
    } else {
        auto found = classes_.find(extent.lengthClass);
        found->second.erase({extent.left, index});
        // Queries visit each class in the map, so an emptied one is removed.
        if (found->second.empty()) classes_.erase(found);
    }
    extent.kept = false;
}

void TimelineBandOverlaps::Read(std::size_t index) {
    // The old entry goes first: once left and lengthClass change, it could no longer be found in
    // its set.
    Drop(index);
    Extent& extent = extents_[index];
    LayoutInfo const* other = layout_.Get(band_.Nodes()[index]);
    // The scan passes over these whatever the query.
    if (!other->IsValid() || other->IsAdornment()) return;
    extent.info = other;
    extent.left = other->XPos();
    extent.length = std::max(other->BarLength(), other->Frame().Width());
    extent.inTimeline = other->IsInTimeline();
    extent.kept = true;
    // The sum is tested too, since two finite values can overflow when added. Such extents cannot
    // be relied on in the sorted sets.
    extent.odd = !std::isfinite(extent.left) || !std::isfinite(extent.length) ||
                 !std::isfinite(extent.left + extent.length);
    if (extent.odd) {
        odd_.insert(index);
        return;
    }
    // The class is the exponent of the length's power of two: 100 lies in 64 … 128 and gets class
    // 6, 1 gets class 0, and 0.5 or a negative length gets kShortClass.
    extent.lengthClass = extent.length >= 1 ? std::ilogb(extent.length) : kShortClass;
    classes_[extent.lengthClass].insert({extent.left, index});
}

// A note that is not in this band is ignored.
void TimelineBandOverlaps::Moved(Node const* note) {
    auto found = places_.find(note);
    if (found == places_.end()) return;
    for (std::size_t index : found->second) Read(index);
}

bool TimelineBandOverlaps::Overlaps(Extent const& extent, LayoutInfo const* info, bool inTimeline,
                                    double x, double width) const {
    // The scan's own test, on the values it would read.
    if (extent.info == info || extent.inTimeline != inTimeline) return false;
    return x < extent.left + extent.length && extent.left < x + width;
}

// Collects places rather than notes, so the answer can be put back in band order. Each place is
// filed once at most, in a class or in odd_, so none is found twice.
NodeVector TimelineBandOverlaps::NotesThatOverlap(LayoutInfo const* info, double width) const {
    double const x = info->XPos();
    bool const inTimeline = info->IsInTimeline();
    std::vector<std::size_t> found;
    for (auto const& [lengthClass, edges] : classes_) {
        // An extent shorter than 2^(class + 1) that reaches past x starts after x less that; twice
        // as far back leaves room for rounding.
        double const from = x - std::ldexp(1.0, lengthClass + 2);
        // With x = 1000 and class 6, the search starts at 1000 - 256 = 744; a note 127 long that
        // reaches past 1000 starts after 873, so it is not missed. Edges are sorted, so the walk
        // ends at the first one at or beyond x + width.
        for (auto it = edges.lower_bound({from, 0}); it != edges.end() && it->first < x + width;
             ++it) {
            if (Overlaps(extents_[it->second], info, inTimeline, x, width)) {
                found.push_back(it->second);
            }
        }
    }
    for (std::size_t index : odd_) {
        if (Overlaps(extents_[index], info, inTimeline, x, width)) found.push_back(index);
    }
    NodeVector out;
    out.reserve(found.size());
    NodeVector const& notes = band_.Nodes();
    // In a band of 500 notes, up to 31 hits are sorted (31 * 16 = 496); from 32 on they are
    // marked.
    if (found.size() * kSortedFewerThan < notes.size()) {
        std::sort(found.begin(), found.end());
        for (std::size_t index : found) out.push_back(notes[index]);
        return out;
    }
    // Most of the band overlaps: marking the places and reading them in order beats sorting.
    marks_.assign(notes.size(), false);
    for (std::size_t index : found) marks_[index] = true;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (marks_[i]) out.push_back(notes[i]);
    }
    return out;
}

// ---- TimelineBandList ----

TimelineBandList::TimelineBandList() = default;
TimelineBandList::~TimelineBandList() = default;

// Shares the measurement and layout map and copies the bands. The overlap index stays empty,
// because it refers to a band inside the other list.
TimelineBandList::TimelineBandList(TimelineBandList const& other)
    : startAttribute_(other.startAttribute_),
      layout_(other.layout_),
      measurement_(other.measurement_),
      bands_(other.bands_),
      assembling_(other.assembling_),
      assemblingTop_(other.assemblingTop_) {}

TimelineBandList& TimelineBandList::operator=(TimelineBandList const& other) {
    // Without this, assigning a list to itself would throw away the index of a band being
    // assembled.
    if (this == &other) return *this;
    startAttribute_ = other.startAttribute_;
    layout_ = other.layout_;
    measurement_ = other.measurement_;
    bands_ = other.bands_;
    assembling_ = other.assembling_;
    assemblingTop_ = other.assemblingTop_;
    // The index refers to a band held in the map that was just replaced.
    overlaps_.reset();
    return *this;
}

void TimelineBandList::ForMeasurement(std::shared_ptr<TimelineLayoutMeasurement> measurement) {
    measurement_ = std::move(measurement);
    // Reads the member, as the parameter has been moved from. A null measurement also clears the
    // layout, after which AssembleBands does nothing.
    layout_ = measurement_ ? measurement_->Layout() : nullptr;
}

double TimelineBandList::TopMargin() const {
    return bands_.size() < timeline_bands::kBandsWithoutTopMargin ? timeline_bands::kTopMargin
                                                                  : 0.0;
}

// Step reads the 0 for "no such notes" as an empty band.
double TimelineBandList::BottomOf(NodeVector const& notes) const {
    if (!layout_) return 0;
    double bottom = 0;
    for (Node const* note : notes) {
        LayoutInfo const* info = layout_->Get(note);
        if (!info->IsValid() || info->IsAdornment() || !info->IsInTimeline()) continue;
        bottom = std::max(bottom, info->Frame().Bottom());
    }
    return bottom;
}

// Gives the y after this band: its notes' bottom plus margin and gap, but at least 50 below y.
// From y = 28 with notes down to 100 and no gap, that is max(78, 120) = 120; an empty band gives
// max(78, 48) = 78.
double TimelineBandList::Step(double y, TimelineBand const& band, double gap) const {
    double const b = BottomOf(band.Nodes());
    double const c = b != 0 ? b + BandMargin() + gap : y + BandMargin();
    return std::max(y + kMinimumBandStep, c);
}

// Adds up the bands above, with the top margin as an extra gap after each that has placed notes.
// Band 0 starts half a band margin below the top margin, at 38 with fewer than 6 bands. A number
// not in the list gets the y below the last band.
double TimelineBandList::TopOfBand(TimelineBand const& band) const {
    if (assembling_ >= 0 && band.ID() == assembling_) return assemblingTop_;
    double const tm = TopMargin();
    if (band.ID() == 0 || bands_.empty()) return tm + BandMargin() / 2;
    double y = tm;
    for (auto const& [number, b] : bands_) {
        if (number == band.ID()) return y;
        y = Step(y, b, tm);
    }
    return y;
}

// Unlike TopOfBand, adds no gap: if band 0's notes reach 100 and the margin is 28, its boundary is
// 120 while the next band's top is 148.
double TimelineBandList::BottomOfBand(TimelineBand const& band) const {
    double y = TopMargin();
    for (auto const& [number, b] : bands_) {
        y = Step(y, b, 0);
        if (number == band.ID()) break;
    }
    return y;
}

double TimelineBandList::Bottom() const {
    if (bands_.empty()) return 0;
    return BottomOfBand(bands_.rbegin()->second);
}

// Returns numbers of bands present, so with bands 0 and 5 a y just below band 0's boundary gives
// 5. A y exactly on a boundary belongs to the band below it, and a y past the last gives a new
// number, capped at kHighestBand.
std::int32_t TimelineBandList::BandFor(double y) const {
    if (bands_.empty()) return 1;
    double boundary = TopMargin();
    for (auto const& [number, b] : bands_) {
        boundary = Step(boundary, b, 0);
        if (boundary > y) return number;
    }
    std::int32_t const highest = bands_.rbegin()->first;
    return highest < kHighestBand ? highest + 1 : kHighestBand;
}

// Replaces the earlier assignment without placing anything; Assemble does that. The start
// attribute must be set beforehand, since it decides which notes count as undated and go to band 0
// whatever their TimelineBand.
void TimelineBandList::AssignNodes(NodeVector const& notes) {
    bands_.clear();
    for (Node* note : notes) {
        long const number = HasNoDate(note) ? 0 : NodeFacade(note).GetLong("TimelineBand");
        Add(number, note);
    }
}

bool TimelineBandList::HasNoDate(Node const* note) const {
    return NodeFacade(note).GetDate(startAttribute_).IsNever();
}

// Creates the band on first use. Key and ID come from the same clamped number, which keeps SetID's
// assertion true for later notes.
void TimelineBandList::Add(long number, Node* note) {
    std::int32_t const n = timeline_bands::BandNumber(number);
    TimelineBand& band = bands_[n];
    band.SetID(n);
    band.Add(note);
}

void TimelineBandList::Apply(std::function<void(TimelineBand&)> const& block) {
    for (auto& [number, band] : bands_) block(band);
}

void TimelineBandList::Apply(std::function<void(TimelineBand const&)> const& block) const {
    for (auto const& [number, band] : bands_) block(band);
}

void TimelineBandList::Assemble() { AssembleBands(); }

void TimelineBandList::BandsHaveChanged() { AssembleBands(); }

void TimelineBandList::AssembleBands() {
    if (!layout_) return;
    // Ends recorded by an earlier pass go first, or they would mix with the new ones.
    layout_->ClearTimelineBands();
    for (auto const& [number, band] : bands_) {
        // Worked out before assembling_ is set; afterwards TopOfBand would just return the cached
        // value.
        assemblingTop_ = TopOfBand(band);
        assembling_ = number;
        AddBand(band);
        assembling_ = -1;
        // Has to follow AddBand, because the bottom is read from the frames of the notes just
        // placed.
        layout_->TimelineBandEndsAt(BottomOfBand(band));
    }
}

void TimelineBandList::AddBand(TimelineBand const& band) {
    if (layout_) overlaps_ = std::make_unique<TimelineBandOverlaps>(*layout_, band);
    int count = 0;
    for (Node* note : band.Nodes()) {
        // The 501st note stops the loop: it and those after it stay in the band but are not placed
        // in this pass.
        if (++count > kNotesPerBand) {
            platform::Log::Write("Timeline: too many notes in a band");
            break;
        }
        AddNode(note, band);
        // Placing the note changed its record, and the notes after it must be tested against the
        // new extent.
        if (overlaps_) overlaps_->Moved(note);
    }
    overlaps_.reset();
}

// Compares addresses, so a copy of the band being assembled, or another layout map, gets the full
// scan.
NodeVector TimelineBandList::NotesThatOverlap(TimelineBand const& band, LayoutMap& layout,
                                              LayoutInfo const* info, double width) const {
    if (overlaps_ && &overlaps_->Band() == &band && &overlaps_->Layout() == &layout) {
        return overlaps_->NotesThatOverlap(info, width);
    }
    return band.NotesThatOverlap(layout, info, width);
}

void TimelineBandList::AddNode(Node* note, TimelineBand const& band) {
    if (!layout_ || !measurement_) return;
    NodeFacade const facade(note);
    // A separator without children gets no layout record here.
    if (facade.IsSeparator() && !facade.Son()) return;
    LayoutInfo* info = layout_->Get(note);
    if (!info->IsValid()) info = layout_->CreateFor(note);
    if (!info || !info->IsValid()) return;
    measurement_->Measure(info);
    double const y = measurement_->YPosition(info, band);
    // Keeps the record's x and sets a whole-number y.
    info->SetPosition(info->XPos(), static_cast<int>(timeline_bands::Whole(y)));
}

void TimelineBandList::PositionAdornment(LayoutInfo* info, SRect const& rect) {
    if (measurement_) measurement_->PositionAdornment(info, rect);
}

// ---- TimelineBandInfo ----

TimelineBandInfo::TimelineBandInfo(std::int32_t index, LayoutMap& layout, SRect const& rect,
                                   SFont const& font, TextMeasure measure)
    : index_(index), layout_(layout), rect_(rect), font_(font), measure_(std::move(measure)) {}

// The index is a position among the recorded ends, not a band number. With ends 120 and 260, index
// 1 gives top 110 and bottom 250, index 0 runs from 0 to 110, and an index outside the list gives
// no height.
SRect TimelineBandInfo::GetRect() const {
    std::vector<double> const& ends = layout_.GetTimeline().BandEnds();
    auto const n = static_cast<std::int64_t>(ends.size());
    std::int64_t const i = index_;
    double const top =
        (i > 0 && i < n) ? timeline_bands::Whole(ends[i - 1] - timeline_bands::kAboveBoundary) : 0;
    double const bottom =
        (i >= 0 && i < n) ? timeline_bands::Whole(ends[i] - timeline_bands::kAboveBoundary) : 0;
    return SRect(rect_.Left(), top, rect_.Right() + timeline_bands::kBandsReachRight, bottom);
}

std::string TimelineBandInfo::Label() const {
    ArgList const labels(layout_.GetTimeline().BandLabels());
    if (index_ < 0 || index_ >= labels.size()) return {};
    return labels[index_];
}

// The text's width plus 50, and at least 50: a text 80 wide gives 130, and an empty or
// unmeasurable one still leaves an area to hit.
SRect TimelineBandInfo::LabelRect() const {
    SRect r = GetRect();
    r.SetLeft(r.Left() + timeline_bands::kLabelInset);
    r.SetTop(r.Top() + timeline_bands::kLabelDrop);
    std::string const label = Label();
    double const w = measure_ ? measure_(font_, label, r) : paint::Width(font_, label, r);
    r.SetWidth(std::max(timeline_bands::kLabelPadding,
                        (std::isfinite(w) ? w : 0) + timeline_bands::kLabelPadding));
    return r;
}

}  // namespace plx

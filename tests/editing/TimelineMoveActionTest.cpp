#include "editing/TimelineMoveAction.h"

#include <gtest/gtest.h>

#include <string>

#include "editing/BundleFixture.h"

namespace plx::test {
namespace {

// A, B and C with their own dates and bands; the dates are shown as seconds since 1970.
class TimelineMoveTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        Place(a, 1000000, 1003600, 0);
        Place(b, 2000000, 2007200, 1);
        Place(c, 3000000, 3000000, 2);
        watched = {"StartDate", "EndDate", "TimelineBand"};
    }
    static void Place(Node* note, double start, double end, long band) {
        note->SetTime("StartDate", STime(start));
        note->SetTime("EndDate", STime(end));
        note->SetLong("TimelineBand", band);
    }
    static std::string Seconds(STime const& date) {
        return date.IsNever() ? "never"
                              : std::to_string(static_cast<long long>(date.SecondsSince1970()));
    }
    // Each note's start, end and band.
    std::string Places() const {
        std::string text;
        for (Node* note : {a, b, c})
            text += note->Name() + " " + Seconds(note->GetDate("StartDate")) + " " +
                    Seconds(note->GetDate("EndDate")) + " " +
                    std::to_string(note->GetLong("TimelineBand")) + "\n";
        return text;
    }
    void ExpectRoundTrip(TimelineMoveAction& action, std::string const& after) {
        ExpectInPlace(action, after, [this] { return Places(); });
    }
};

TEST_F(TimelineMoveTest, EveryNoteMovesByTheDraggedNotesShift) {
    TimelineMoveAction::Descriptor const from(b);
    TimelineMoveAction::Descriptor const to(STime(2086400.0), STime(2093600.0), 1);
    TimelineMoveAction move(List({a, b, c}), b, from, to);
    ExpectRoundTrip(move,
                    "A 1086400 1090000 0\n"
                    "B 2086400 2093600 1\n"
                    "C 3086400 3086400 2\n");
}

// The drag may have put the dragged note at its new place already; undo still takes it back.
TEST_F(TimelineMoveTest, TheDraggedNoteComesBackFromItsOldPlace) {
    TimelineMoveAction::Descriptor const from(b);
    Place(b, 2000100, 2007300, 1);
    TimelineMoveAction::Descriptor const to(b);
    TimelineMoveAction move(List({a, b}), b, from, to);
    move.Redo();
    move.Undo();
    EXPECT_EQ(Seconds(b->GetDate("StartDate")), "2000000");
    EXPECT_EQ(Seconds(a->GetDate("StartDate")), "1000000");
}

TEST_F(TimelineMoveTest, ABandChangeMovesEveryNoteAndUndoGivesEachItsOwnBand) {
    TimelineMoveAction::Descriptor const from(a);
    TimelineMoveAction::Descriptor const to(from.start, from.end, 3);
    TimelineMoveAction move(List({a, b, c}), a, from, to);
    ExpectRoundTrip(move,
                    "A 1000000 1003600 3\n"
                    "B 2000000 2007200 3\n"
                    "C 3000000 3000000 3\n");
}

// Shifts are whole seconds, cut toward zero.
TEST_F(TimelineMoveTest, AShiftOf90Point7SecondsMovesBy90) {
    TimelineMoveAction::Descriptor const from(a);
    TimelineMoveAction::Descriptor const to(STime(1000090.7), STime(1003690.7), 0);
    TimelineMoveAction move(List({a, c}), a, from, to);
    EXPECT_EQ(move.StartShift(), 90);
    ExpectRoundTrip(move,
                    "A 1000090 1003690 0\n"
                    "B 2000000 2007200 1\n"
                    "C 3000090 3000090 2\n");
}

// A never date is no moment to shift: it stays never, and a drag from or to never shifts
// nothing. (Counting never as 0 would turn it into a date near 1970, and back into a real date
// on undo.)
TEST_F(TimelineMoveTest, ANeverDateStaysNeverBothWays) {
    c->SetTime("EndDate", STime::Never());
    TimelineMoveAction::Descriptor const from(a);
    TimelineMoveAction::Descriptor const to(STime(1000060.0), STime::Never(), 0);
    TimelineMoveAction move(List({a, c}), a, from, to);
    EXPECT_EQ(move.EndShift(), 0);
    ExpectRoundTrip(move,
                    "A 1000060 1003600 0\n"
                    "B 2000000 2007200 1\n"
                    "C 3000060 never 2\n");
}

}  // namespace
}  // namespace plx::test

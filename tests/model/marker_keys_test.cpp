// The keyboard decisions of the slider: which key does what to which
// marker, the steps, where Insert puts a marker, the current-marker rule.
#include "model/marker_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using keys::Action;
using keys::Key;

namespace {

// Gives each test its own copy of the worked state, so a test may change it freely. The current
// marker is index 1, the one at 50, which leaves a neighbour on either side, and a limit of four
// leaves room for exactly one more marker.
keys::SliderState ThreeMarkers() {
    keys::SliderState s;
    s.values = {20.0f, 50.0f, 100.0f};
    s.nCurrent = 1;
    s.fMin = 0.0f;
    s.fMax = 100.0f;
    s.nTicStep = 10;
    s.nMaxMarkers = 4;
    return s;
}

// Turns an action into text so that a failed comparison prints "Move" against "Select" instead of
// two numbers. The switch has no default, which lets a compiler warn when an enumerator is added
// without a name here; "?" covers a value outside the enumerators.
const char* Name(Action a) {
    switch (a) {
    case Action::None:
        return "None";
    case Action::Move:
        return "Move";
    case Action::Select:
        return "Select";
    case Action::Remove:
        return "Remove";
    case Action::Insert:
        return "Insert";
    case Action::Edit:
        return "Edit";
    }
    return "?";
}

} // namespace

TEST(MarkerKeys, WhatEachKeyDoes) {
    // A row overrides only what varies; the values, range and limit come from ThreeMarkers. Moves
    // are held inside the range: with a scale step of 30, page up from 20 would reach -10 and
    // gives 0. A move that would leave the value as it is comes back as Select of the same marker,
    // so right on the marker at 100 reports no change.
    struct Row {
        const char* name;
        Key key;
        bool bCtrl;
        int nCurrent;
        BOOL bIntegers;
        int nTicStep;
        Action action;
        int nIndex;
        float fValue;
    };
    // Markers 20, 50, 100 over 0 to 100, scale step 10, room for four.
    const Row rows[] = {
        {"right: one tenth up", Key::Right, false, 1, FALSE, 10, Action::Move, 1, 50.1f},
        {"left: one tenth down", Key::Left, false, 1, FALSE, 10, Action::Move, 1, 49.9f},
        {"integer mode: one unit", Key::Right, false, 1, TRUE, 10, Action::Move, 1, 51.0f},
        {"page up: a scale step down", Key::PageUp, false, 1, FALSE, 10, Action::Move, 1, 40.0f},
        {"page down: a scale step up", Key::PageDown, false, 1, FALSE, 10, Action::Move, 1, 60.0f},
        {"page without a scale step", Key::PageDown, false, 1, FALSE, 0, Action::Move, 1, 50.1f},
        {"page without a step, integers", Key::PageDown, false, 1, TRUE, 0, Action::Move, 1, 51.0f},
        {"page stops at the start", Key::PageUp, false, 0, FALSE, 30, Action::Move, 0, 0.0f},
        {"home", Key::Home, false, 1, FALSE, 10, Action::Move, 1, 0.0f},
        {"end", Key::End, false, 1, FALSE, 10, Action::Move, 1, 100.0f},
        {"right at the end moves nothing", Key::Right, false, 2, FALSE, 10, Action::Select, 2,
         100.0f},
        {"end at the end moves nothing", Key::End, false, 2, FALSE, 10, Action::Select, 2, 100.0f},
        {"ctrl+right: the next marker", Key::Right, true, 1, FALSE, 10, Action::Select, 2, 0.0f},
        {"ctrl+left: the previous marker", Key::Left, true, 1, FALSE, 10, Action::Select, 0, 0.0f},
        {"ctrl+right stays on the last", Key::Right, true, 2, FALSE, 10, Action::Select, 2, 0.0f},
        {"ctrl+left stays on the first", Key::Left, true, 0, FALSE, 10, Action::Select, 0, 0.0f},
        {"a gone current is the first", Key::Right, false, -1, FALSE, 10, Action::Move, 0, 20.1f},
        {"ctrl only changes the arrows", Key::Home, true, 1, FALSE, 10, Action::Move, 1, 0.0f},
        {"delete", Key::Delete, false, 1, FALSE, 10, Action::Remove, 1, 0.0f},
        {"f2", Key::F2, false, 2, FALSE, 10, Action::Edit, 2, 0.0f},
        // Gaps 20, 30 and 50: the widest, 50 to 100, has its middle at 75.
        {"insert: widest gap's middle", Key::Insert, false, 1, FALSE, 10, Action::Insert, -1,
         75.0f},
    };
    for (const Row& r : rows) {
        keys::SliderState s = ThreeMarkers();
        s.nCurrent = r.nCurrent;
        s.bIntegers = r.bIntegers;
        s.nTicStep = r.nTicStep;
        const keys::Command cmd = keys::DecideKey(r.key, r.bCtrl, s);
        EXPECT_STREQ(Name(cmd.action), Name(r.action)) << r.name;
        EXPECT_EQ(cmd.nIndex, r.nIndex) << r.name;
        // The value is compared only where the command carries one: moves, insertions and the
        // plain arrow or End that turned into Select. In the rows for Ctrl with an arrow, Delete
        // and F2 the 0.0f is a filler. Ctrl with Home is still a Move, so its 0.0f is checked.
        if (r.action == Action::Move || r.action == Action::Insert ||
            (r.action == Action::Select && !r.bCtrl)) {
            EXPECT_EQ(cmd.fValue, r.fValue) << r.name;
        }
    }
}

TEST(MarkerKeys, NothingToWorkOn) {
    keys::SliderState s = ThreeMarkers();
    // With no markers the keys that act on a marker have no target and must give None, with or
    // without Ctrl. Insert is the exception, because it needs only a range and room in the list.
    s.values.clear();
    for (Key k : {Key::Left, Key::Right, Key::PageUp, Key::Home, Key::Delete, Key::F2})
        EXPECT_STREQ(Name(keys::DecideKey(k, false, s).action), "None");
    EXPECT_STREQ(Name(keys::DecideKey(Key::Left, true, s).action), "None");

    const keys::Command first = keys::DecideKey(Key::Insert, false, s);
    EXPECT_STREQ(Name(first.action), "Insert");
    EXPECT_EQ(first.fValue, 50.0f) << "an empty range's middle";

    s = ThreeMarkers();
    // Three markers against a limit of three: the limit is inclusive, so a fourth is refused. A
    // limit of 0 also refuses, so it does not stand for "unlimited".
    s.nMaxMarkers = 3;
    EXPECT_STREQ(Name(keys::DecideKey(Key::Insert, false, s).action), "None") << "the list is full";
    s.nMaxMarkers = 0;
    EXPECT_STREQ(Name(keys::DecideKey(Key::Insert, false, s).action), "None");
}

TEST(MarkerKeys, StepsCountFromTheShownValue) {
    // The step size is given in tenths and nSteps carries the direction. The value is first
    // rounded to what the user sees, then moved: 12.34 shows as 123 tenths, one more is 124, so
    // the result is 12.4 and not 12.44. In integer mode 12.5 shows 13, and a step of 10 tenths
    // gives 14 or 12. Halves round away from zero, hence -12.5 counts from -13.
    struct Row {
        const char* name;
        float v;
        int nTenths;
        int nSteps;
        BOOL bIntegers;
        float fExpected;
    };
    const Row rows[] = {
        {"12.34 shows 12.3: up to 12.4", 12.34f, 1, 1, FALSE, 12.4f},
        {"12.34 shows 12.3: down to 12.2", 12.34f, 1, -1, FALSE, 12.2f},
        {"12.5 shows 13: up to 14", 12.5f, 10, 1, TRUE, 14.0f},
        {"12.5 shows 13: down to 12", 12.5f, 10, -1, TRUE, 12.0f},
        {"-12.5 shows -13: up to -12", -12.5f, 10, 1, TRUE, -12.0f},
        {"kept at the end", 99.95f, 1, 1, FALSE, 100.0f},
        {"kept at the start", -99.96f, 1, -1, FALSE, -100.0f},
        {"a page of 10", 33.3f, 100, 1, FALSE, 43.3f},
    };
    for (const Row& r : rows)
        EXPECT_EQ(keys::StepValue(r.v, r.nTenths, r.nSteps, -100.0f, 100.0f, r.bIntegers),
                  r.fExpected)
            << r.name;

    // Three steps up from 0 give the float nearest 0.3, as a click there does.
    float v = 0.0f;
    // Each result feeds the next step, so an error left by one step would add up. The comparison
    // below is exact on purpose: 0.3f is the only accepted result.
    for (int i = 0; i < 3; ++i)
        v = keys::StepValue(v, 1, 1, 0.0f, 100.0f, FALSE);
    EXPECT_EQ(v, 0.3f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN is unequal to itself, so an equality check could not confirm that it is passed through.
    // The two checks after it also expect the value back unchanged, once because min lies above
    // max and once because floats near 3.4e38 lie much further apart than a tenth.
    EXPECT_TRUE(std::isnan(keys::StepValue(nan, 1, 1, 0.0f, 100.0f, FALSE)));
    EXPECT_EQ(keys::StepValue(3.0f, 1, 1, 5.0f, 1.0f, FALSE), 3.0f) << "a range holding nothing";
    EXPECT_EQ(keys::StepValue(3.4e38f, 1, 1, 0.0f, 3.4e38f, FALSE), 3.4e38f)
        << "a tenth no longer changes the float";

    EXPECT_EQ(keys::DisplayStepTenths(FALSE), 1);
    EXPECT_EQ(keys::DisplayStepTenths(TRUE), 10);
    // A scale step of 10 units is 100 tenths. A step of zero or below cannot move a page, so the
    // display step takes its place: 10 tenths with integers, 1 without.
    EXPECT_EQ(keys::PageStepTenths(10, FALSE), 100);
    EXPECT_EQ(keys::PageStepTenths(0, TRUE), 10);
    EXPECT_EQ(keys::PageStepTenths(-5, FALSE), 1);
}

TEST(MarkerKeys, InsertGoesInTheWidestGap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The ends of the range bound gaps just as markers do. For 20, 50 and 80 the gaps are 20, 30,
    // 30 and 20; the lower of the two widest wins, and its middle is 35. Rounding to the display
    // step is dropped when it would land on a bound: between 0.5 and 0.5625 the middle 0.53125
    // would round to 0.5, so it stays unrounded.
    struct Row {
        const char* name;
        std::vector<float> values;
        float fMin;
        float fMax;
        BOOL bIntegers;
        float fExpected;
    };
    const Row rows[] = {
        {"no markers", {}, 0.0f, 100.0f, FALSE, 50.0f},
        {"gaps 20 30 30 20: the lower", {20.0f, 50.0f, 80.0f}, 0.0f, 100.0f, FALSE, 35.0f},
        {"list out of order", {80.0f, 20.0f, 50.0f}, 0.0f, 100.0f, FALSE, 35.0f},
        {"markers on both ends", {100.0f, 0.0f}, 0.0f, 100.0f, FALSE, 50.0f},
        {"62.5 with one decimal", {0.0f, 25.0f}, 0.0f, 100.0f, FALSE, 62.5f},
        {"62.5 in integer mode", {0.0f, 25.0f}, 0.0f, 100.0f, TRUE, 63.0f},
        {"rounding would reach the gap's end", {}, 0.5f, 0.5625f, FALSE, 0.53125f},
        {"outside values and NaN bound nothing", {-10.0f, 200.0f, nan}, 0.0f, 100.0f, FALSE, 50.0f},
        {"a one-value range", {5.0f}, 5.0f, 5.0f, FALSE, 5.0f},
        {"negative range", {-40.0f}, -50.0f, -10.0f, FALSE, -25.0f},
    };
    for (const Row& r : rows) {
        // No row expects -1, so a call that returns true without writing its result is caught.
        float v = -1.0f;
        EXPECT_TRUE(keys::InsertValue(r.values, r.fMin, r.fMax, r.bIntegers, v)) << r.name;
        EXPECT_EQ(v, r.fExpected) << r.name;
    }
    float v = -1.0f;
    // A range with min above max, or with a NaN bound, has no place for a marker. The return value
    // is then the only thing checked, and callers must test it before using v.
    EXPECT_FALSE(keys::InsertValue({}, 5.0f, 1.0f, FALSE, v)) << "a range holding nothing";
    EXPECT_FALSE(keys::InsertValue({}, nan, 1.0f, FALSE, v));
}

TEST(MarkerKeys, CurrentAndNeighbour) {
    // The arguments are index and count. An index outside the list, on either side, falls back to
    // 0, and an empty list gives -1.
    EXPECT_EQ(keys::CurrentIndex(2, 3), 2);
    EXPECT_EQ(keys::CurrentIndex(-1, 3), 0) << "gone: the first";
    EXPECT_EQ(keys::CurrentIndex(3, 3), 0);
    EXPECT_EQ(keys::CurrentIndex(0, 0), -1);
    EXPECT_EQ(keys::NeighbourIndex(1, 3, 1), 2);
    EXPECT_EQ(keys::NeighbourIndex(1, 3, -1), 0);
    // Neighbours stop at the ends and do not wrap round.
    EXPECT_EQ(keys::NeighbourIndex(2, 3, 1), 2);
    EXPECT_EQ(keys::NeighbourIndex(0, 3, -1), 0);
    // The missing current marker is resolved to index 0 first and the step is taken from there,
    // which gives 1 and not 0.
    EXPECT_EQ(keys::NeighbourIndex(-1, 3, 1), 1) << "from the first";
    EXPECT_EQ(keys::NeighbourIndex(0, 0, 1), -1);
}

// Wheel deltas add up to whole notches of 120; the rest waits for the next
// turn, either way, and a turn back takes from it.
TEST(MarkerKeys, WheelDeltasAddUpToNotches) {
    struct Step {
        int nDelta;
        int nNotches;
        int nRemainder;
    };
    // The rows are one continuous sequence, so their order matters: each starts from the remainder
    // of the row before. After -60 and 30 the remainder is -30; a further -90 makes -120, which is
    // one notch back with nothing left over.
    const Step steps[] = {
        {120, 1, 0}, {60, 0, 60},   {60, 1, 0},    {40, 0, 40},  {40, 0, 80},
        {40, 1, 0},  {-240, -2, 0}, {-60, 0, -60}, {30, 0, -30}, {-90, -1, 0},
        {360, 3, 0}, {100, 0, 100}, {-100, 0, 0},  {130, 1, 10}, {-130, -1, 0},
    };
    int nRemainder = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nDelta);
        EXPECT_EQ(keys::WheelNotches(nRemainder, s.nDelta), s.nNotches);
        EXPECT_EQ(nRemainder, s.nRemainder);
    }
    // The extremes of a delta do not overflow.
    nRemainder = 119;
    // INT_MAX plus the waiting 119 is 2147483766, more than an int holds. Divided by 120 that is
    // 17895698 whole notches with 6 left over.
    EXPECT_EQ(keys::WheelNotches(nRemainder, INT_MAX), 17895698);
    EXPECT_EQ(nRemainder, 6);
    // A positive notch acts as Left, which lowers the value, and a negative one as Right.
    EXPECT_EQ(keys::WheelKey(1), keys::Key::Left);
    EXPECT_EQ(keys::WheelKey(-1), keys::Key::Right);
}

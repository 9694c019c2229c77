// The least distance between neighbours: the pure rule, and every gesture of
// the core on the worked layout (value axis from column 10, 202 wide, range
// 0 to 100: a value v lies on column 10 + 2v). Two markers at 20 and 50 mark
// a span from-to; a distance of 10 keeps them 10 apart at both of its ends.
#include "model/interaction.h"
#include "model/spacing.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using interaction::Change;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;
using keys::Key;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class SpanCore : public WorkedLayout<CMarkerInteraction> {
public:
    SpanCore(const std::vector<float>& values, float fDistance, int nCurrent = 0) {
        m_nMaxMarkers = 8;
        m_fMinDistance = fDistance;
        for (float v : values)
            PlaceNew(v);
        SetCurrentMarker(GetMarkerAt(nCurrent));
        m_nTicStep = 10;
    }
    void SetStep(float fStep) { m_fStep = fStep; }
};

interaction::PointerEvent At(int x, int y = 12) {
    interaction::PointerEvent e;
    e.point = CPoint(x, y);
    e.bCaptured = true;
    return e;
}

} // namespace

TEST(Spacing, DistancesTaken) {
    EXPECT_TRUE(spacing::DistanceAccepted(0.0f));
    EXPECT_TRUE(spacing::DistanceAccepted(2.5f));
    EXPECT_FALSE(spacing::DistanceAccepted(-0.5f));
    EXPECT_FALSE(spacing::DistanceAccepted(kNaN));
    EXPECT_FALSE(spacing::DistanceAccepted(std::numeric_limits<float>::infinity()));
}

TEST(Spacing, FitsAndClamp) {
    const std::vector<float> span = {20, 50};
    // At exactly the distance fits; nearer does not; the skipped one counts not.
    EXPECT_TRUE(spacing::Fits(span, -1, 30, 10));
    EXPECT_TRUE(spacing::Fits(span, -1, 40, 10));
    EXPECT_FALSE(spacing::Fits(span, -1, 29.5, 10));
    EXPECT_FALSE(spacing::Fits(span, -1, 45, 10));
    EXPECT_TRUE(spacing::Fits(span, 1, 45, 10));
    EXPECT_FALSE(spacing::Fits(span, -1, kNaN, 10));
    EXPECT_TRUE(spacing::Fits(span, -1, 20, 0)) << "no distance: markers may meet";

    struct Row {
        const char* name;
        std::vector<float> values;
        int nIndex;
        float fDistance, fStep, v;
        bool bMoves;
        float fAfter;
    };
    const Row rows[] = {
        {"the from end stops 10 below the to end", span, 0, 10, 0, 47, true, 40},
        {"the to end stops 10 above the from end", span, 1, 10, 0, 22, true, 30},
        {"the from end reaches the range's start", span, 0, 10, 0, -5, true, 0},
        {"the to end reaches the range's end", span, 1, 10, 0, 130, true, 100},
        {"inside the limits as given", span, 1, 10, 0, 64.5f, true, 64.5f},
        {"no distance: anything", span, 0, 0, 0, 70, true, 70},
        // Limits 0.3 above 0.2: the least float at least 0.1 (as a float) above.
        {"floats: the limit keeps the distance", {0.2f, 0.9f}, 1, 0.1f, 0, 0.25f, true, 0.3f},
        // Step 3 from 0: the grid values 21 (>= 20 + 0) and 39 (<= 50 - 10).
        {"step: limits on the grid", span, 0, 10, 3, 47, true, 39},
        {"step: lower limit up to the grid", span, 1, 10, 3, 22, true, 30},
        {"squeezed between two: cannot move", {20, 30, 40}, 1, 10, 0, 35, true, 30},
        {"too close already: cannot move", {20, 25, 35}, 1, 10, 0, 27, false, 27},
        {"too close already: moves to where it fits", {20, 25, 40}, 1, 10, 0, 27, true, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        float v = r.v;
        EXPECT_EQ(spacing::Clamp(r.values, r.nIndex, r.fDistance, 0, 100, r.fStep, v), r.bMoves);
        EXPECT_EQ(v, r.fAfter);
    }

    // Kept in the order given: 25 is too near 20, 58 too near 50 once kept.
    EXPECT_EQ(spacing::KeptApart({20, 25, 50, 58, 60, 70}, 10),
              (std::vector<float>{20, 50, 60, 70}));
    EXPECT_EQ(spacing::KeptApart({20, 25}, 0), (std::vector<float>{20, 25}));
}

// A drag stops at the limit at both ends of the span, as at the range's
// ends, and the drop lands there too.
TEST(Spacing, ADragStopsAtTheNeighbour) {
    SpanCore core({20, 50}, 10);
    core.Press(At(50)); // the marker at 20
    core.Move(At(110)); // towards 50: stops at 40
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 50}));
    const Effects release = core.Release(At(150));
    EXPECT_EQ(release.back(), Effect::Marker(Change::Dropped, 0, 40, 20));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 50}));

    core.Press(At(110)); // the marker at 50, down towards 40: stops at 50
    core.Move(At(70));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 50}));
    core.Move(At(200)); // up to 95
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 95}));
    core.Release(At(200));
}

TEST(Spacing, PlacementsKeysAndTypedValues) {
    {
        // A click 5 above the from end places nothing; 15 above does.
        SpanCore core({20, 50}, 10);
        core.Press(At(60));
        core.Release(At(60));
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 50}));
        core.Press(At(80));
        core.Release(At(80));
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 35, 50}));
    }
    {
        // End stops the from end 10 below the to end; Right there only
        // shows it; Home takes the to end down to 10 above the from end.
        SpanCore core({20, 50}, 10, 0);
        core.Key(Key::End, false);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 50}));
        EXPECT_EQ(core.Key(Key::Right, false), (Effects{Effect::Beside(0, "40.0")}));
        core.SetCurrentMarker(core.GetMarkerAt(1));
        core.Key(Key::Home, false);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 50}));
        core.Key(Key::End, false);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{40, 100}));
    }
    {
        // Gaps of 15 (and 10 at the top): Insert goes to 7.5, the middle of
        // the lowest widest gap, 7.5 from the marker at 15: it fits at a
        // distance of 7.5, not at 8.
        const std::vector<float> tight = {15, 30, 45, 60, 75, 90};
        SpanCore wide(tight, 7.5f);
        EXPECT_FALSE(wide.Key(Key::Insert, false).empty());
        EXPECT_EQ(wide.GetMarkerValues()[0], 7.5f);
        SpanCore narrow(tight, 8);
        EXPECT_EQ(narrow.Key(Key::Insert, false), Effects());
        EXPECT_EQ(narrow.GetMarkerCount(), 6);
    }
    {
        // The value dialog and a screen reader: nearer than 10 refused.
        SpanCore core({20, 50}, 10);
        interaction::EffectList out;
        EXPECT_FALSE(core.SetMarkerValue(1, 25, out));
        EXPECT_TRUE(core.SetMarkerValue(1, 30, out));
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 30}));
        core.Key(Key::F2, false); // the current marker, 30
        EXPECT_EQ(core.ValueDialogClosed(true, 21), Effects());
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 30}));
    }
}

// The keyboard's and the screen reader's events of the interaction core, as
// effects on the worked layout: value axis from column 10, 202 wide, range
// 0 to 100, so a marker of value v is centred on column 10 + 2v and its
// hover rectangle runs from 6 left of that to 6 right, rows 8 to 40.
#include "model/interaction.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using interaction::Change;
using interaction::Dialog;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;
using keys::Key;

namespace {

class TestCore : public WorkedLayout<CMarkerInteraction> {
public:
    explicit TestCore(const std::vector<float>& values, int nCurrent) {
        m_nMaxMarkers = 4;
        for (float v : values) {
            auto* pMarker = new CSliderMarker;
            pMarker->m_fValue = v;
            CalcMarkerRects(pMarker);
            InsertMarker(pMarker);
        }
        SetCurrentMarker(GetMarkerAt(nCurrent));
        m_nTicStep = 10;
    }
};

const Effect kHide = Effect::Simple(Kind::TipHide);
const Effect kAll = Effect::InvalidateAll();
// A key's repaint of the whole control: a move shown before the key's tip
// comes, any other change at once where the window allows.
const Effect kAllNow = Effect::InvalidateAll(interaction::Show::Now);
const Effect kAllAtOnce = Effect::InvalidateAll(interaction::Show::AtOnce);

} // namespace

TEST(InteractionKeys, EffectsOfEachKey) {
    struct Row {
        const char* name;
        std::vector<float> markers;
        int nCurrent;
        Key key;
        bool bCtrl;
        Effects effects;
        std::vector<float> values;
        int nCurrentAfter;
    };
    const std::vector<float> m = {20, 50, 80};
    const Row rows[] = {
        // 50.1 stays on column 110, but its label changes: all repainted now.
        {"right",
         m,
         1,
         Key::Right,
         false,
         {kHide, Effect::Marker(Change::Dropped, 1, 50.1f, 50), kAllNow, Effect::Beside(1, "50.1"),
          Effect::Current(1)},
         {20, 50.1f, 80},
         1},
        // From column 50 to 210, re-sorted last.
        {"end",
         m,
         0,
         Key::End,
         false,
         {kHide, Effect::Marker(Change::Dropped, 2, 100, 20), kAllNow, Effect::Beside(2, "100.0"),
          Effect::Current(2)},
         {50, 80, 100},
         2},
        {"ctrl+right chooses the next",
         m,
         1,
         Key::Right,
         true,
         {Effect::Beside(2, "80.0"), Effect::Current(2)},
         m,
         2},
        {"ctrl+right on the last only shows it",
         m,
         2,
         Key::Right,
         true,
         {Effect::Beside(2, "80.0")},
         m,
         2},
        {"right at the end only shows it",
         {20, 50, 100},
         2,
         Key::Right,
         false,
         {Effect::Beside(2, "100.0")},
         {20, 50, 100},
         2},
        {"delete: the first becomes current",
         m,
         1,
         Key::Delete,
         false,
         {kHide, kAllAtOnce, Effect::Marker(Change::Removed, 1, 50, 50), Effect::Current(0)},
         {20, 80},
         0},
        {"delete the last marker",
         {50},
         0,
         Key::Delete,
         false,
         {kHide, kAllAtOnce, Effect::Marker(Change::Removed, 0, 50, 50), Effect::Current(-1)},
         {},
         -1},
        // Gaps 20, 30, 30, 20: the lower widest, 20 to 50.
        {"insert",
         m,
         2,
         Key::Insert,
         false,
         {kHide, kAllAtOnce, Effect::Beside(1, "35.0"), Effect::Marker(Change::Added, 1, 35, 35),
          Effect::Current(1)},
         {20, 35, 50, 80},
         1},
        {"f2 opens the value dialog",
         m,
         2,
         Key::F2,
         false,
         {kHide, Effect::StopTimer(2), Effect::Open(Dialog::Value, 2, 80)},
         m,
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestCore core(r.markers, r.nCurrent);
        EXPECT_EQ(core.Key(r.key, r.bCtrl), r.effects);
        EXPECT_EQ(core.GetMarkerValues(), r.values);
        EXPECT_EQ(core.GetCurrentIndex(), r.nCurrentAfter);
    }
}

TEST(InteractionKeys, TheValueDialogOfAKeyAndKeysDuringAPress) {
    TestCore core({20, 50, 80}, 2);
    core.Key(Key::F2, false);
    EXPECT_EQ(core.Key(Key::Delete, false), Effects()) << "the dialog is open";
    // Put in its place, as a right click's edit; the tip beside the marker.
    EXPECT_EQ(
        core.ValueDialogClosed(true, 33),
        (Effects{kAll, Effect::Beside(1, "33.0"), Effect::Marker(Change::Edited, 1, 33, 80)}));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 33, 50}));

    // A press holds its marker until the release.
    interaction::PointerEvent e;
    e.point = CPoint(110, 12); // on the marker at 50
    core.Press(e);
    EXPECT_EQ(core.Key(Key::Home, false), Effects());
    EXPECT_EQ(core.Key(Key::Insert, false), Effects());
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 33, 50}));
}

// The slider disabled or hidden while its value dialog was up (opened by F2
// or a right click on the marker at 80): OK still moves the marker to 33 and
// tells it, but no tip comes up, beside the marker or at the pointer.
TEST(InteractionKeys, TheValueDialogOfAWithdrawnSliderShowsNoTip) {
    struct Row {
        const char* name;
        bool bByKey;
        bool bAvailable;
        Effects effects;
    };
    const Effect edited = Effect::Marker(Change::Edited, 1, 33, 80);
    const Row rows[] = {
        {"F2, shown", true, true, {kAll, Effect::Beside(1, "33.0"), edited}},
        {"F2, withdrawn", true, false, {kAll, edited}},
        {"right click, shown", false, true, {kAll, Effect::Tip(Kind::TipShow, "33.0"), edited}},
        {"right click, withdrawn", false, false, {kAll, edited}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestCore core({20, 50, 80}, 2);
        interaction::PointerEvent e;
        e.point = CPoint(170, 12); // on the marker at 80
        const Effects opened = r.bByKey ? core.Key(Key::F2, false) : core.RightClick(e);
        ASSERT_FALSE(opened.empty());
        ASSERT_EQ(opened.back(), Effect::Open(Dialog::Value, 2, 80));
        EXPECT_EQ(core.ValueDialogClosed(true, 33, r.bAvailable), r.effects);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 33, 50}));
    }
}

TEST(InteractionKeys, AScreenReaderSetsAValueAsADrop) {
    TestCore core({20, 50, 80}, 2);
    interaction::EffectList out;
    EXPECT_TRUE(core.SetMarkerValue(0, 65, out));
    EXPECT_EQ(out.effects, (Effects{kHide, kAllAtOnce, Effect::Marker(Change::Dropped, 1, 65, 20),
                                    Effect::Current(1)}));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{50, 65, 80}));
    EXPECT_EQ(core.GetCurrentIndex(), 1);

    // The host's own value (not snapped) is shown by the next paint.
    out.effects.clear();
    EXPECT_TRUE(core.SetMarkerValue(1, 33.33f, out, false));
    EXPECT_EQ(out.effects, (Effects{kHide, kAll, Effect::Marker(Change::Dropped, 0, 33.33f, 65),
                                    Effect::Current(0)}));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{33.33f, 50, 80}));

    out.effects.clear();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(core.SetMarkerValue(3, 10, out)) << "no such marker";
    EXPECT_FALSE(core.SetMarkerValue(-1, 10, out));
    EXPECT_FALSE(core.SetMarkerValue(0, 100.1f, out)) << "out of range";
    EXPECT_FALSE(core.SetMarkerValue(0, nan, out));
    EXPECT_TRUE(out.effects.empty());
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{33.33f, 50, 80}));
}

// F2 gives up the capture a hover tip holds, as a right click does.
TEST(InteractionKeys, F2GivesUpTheHoversCapture) {
    TestCore core({20, 50, 80}, 1);
    EXPECT_EQ(core.Key(Key::F2, false, true),
              (Effects{kHide, Effect::StopTimer(2), Effect::Simple(Kind::ReleaseCapture),
                       Effect::Open(Dialog::Value, 1, 50)}));
}

// A screen reader's set of the value a marker has changes nothing, but
// makes the marker current and hides a tip from before.
TEST(InteractionKeys, AScreenReaderSetOfTheSameValue) {
    TestCore core({20, 50, 80}, 2);
    interaction::EffectList out;
    EXPECT_TRUE(core.SetMarkerValue(0, 20, out));
    EXPECT_EQ(out.effects, (Effects{kHide, Effect::Current(0)}));
    EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 50, 80}));
}

// The pointer's leave ends the hover but leaves a key's tip beside its
// marker (it goes with the focus); a tip the pointer showed goes.
TEST(InteractionKeys, ThePointersLeaveKeepsAKeysTip) {
    const Effects kStopOnly = {Effect::StopTimer(2)};
    const Effects kStopAndHide = {Effect::StopTimer(2), kHide};
    for (const bool bCtrl : {true, false}) {
        SCOPED_TRACE(bCtrl ? "ctrl+right" : "right");
        TestCore core({20, 50, 80}, 1);
        core.Key(Key::Right, bCtrl);
        EXPECT_EQ(core.Leave(), kStopOnly);
    }
    TestCore core({20, 50, 80}, 1);
    core.Key(Key::Right, false);
    core.Move(interaction::PointerEvent{CPoint(111, 12), false, false});
    core.Timer(2);
    EXPECT_EQ(core.Leave(), kStopAndHide) << "the hover's tip";
}

// A leave reported late for an earlier visit of the pointer ends nothing:
// the hover of the visit under way (on the marker at 50, delay running or
// tip on show) goes on, and its tip comes up at the timer; the leave of
// the visit under way then ends it.
TEST(InteractionKeys, ALeaveOfAnEarlierVisitEndsNothing) {
    const interaction::PointerEvent onMarker{CPoint(111, 12), false, false};
    for (const bool bTipShown : {false, true}) {
        SCOPED_TRACE(bTipShown ? "tip on show" : "delay running");
        TestCore core({20, 50, 80}, 1);
        EXPECT_EQ(core.Move(onMarker), Effects{Effect::StartTimer(2, 1000)});
        if (bTipShown)
            core.Timer(2);
        EXPECT_EQ(core.Leave(true), Effects());
        EXPECT_EQ(core.Move(onMarker), Effects()) << "still inside the hover";
        if (!bTipShown) {
            EXPECT_EQ(core.Timer(2),
                      (Effects{Effect::Tip(Kind::TipShow, "50.0"), Effect::StopTimer(2)}));
        }
        EXPECT_EQ(core.Leave(false), (Effects{Effect::StopTimer(2), kHide}));
    }
}

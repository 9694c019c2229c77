// The interaction core on its own, beyond the pointer scenarios that it
// plays with the window (interaction_pointer_test.cpp): events under an open
// dialog, the hover state and the current marker, a layout or an owner that
// changes the world between events, each row a sequence of events against
// the worked layout, its last event's effects checked as data.
//
// Layout: value axis from column 10, 202 wide, range 0 to 100, so the value
// at column x is (x - 10) / 2 and a marker of value v is centred on column
// 10 + 2v; channel (8, 5, 214, 20), thumb rows 8 to 30, client (0, 0, 222,
// 40). Row 12 lies on the axis. The hover rectangle of a marker at 50 is
// (104, 8, 116, 40).
#include "model/interaction.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using interaction::Change;
using interaction::Cursor;
using interaction::Dialog;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;

namespace {

class TestCore : public WorkedLayout<CMarkerInteraction> {
public:
    TestCore() { m_nMaxMarkers = 3; }
    void Add(float v) {
        auto* pMarker = new CSliderMarker;
        pMarker->m_fValue = v;
        CalcMarkerRects(pMarker);
        InsertMarker(pMarker);
    }
    using CMarkerInteraction::m_pCurrentMarker;
    using CMarkerInteraction::m_pEditMarker;
    using CMarkerInteraction::m_pHoverMarker;
    using CMarkerInteraction::m_pNewMarker;
    using CMarkerInteraction::m_pTrackMarker;
    using CMarkerInteraction::m_rcHover;
    // A new range and the layout it causes (the window's next paint).
    void SetRange(float fMin, float fMax) {
        m_fMin = fMin;
        m_fMax = fMax;
        PlaceMarkers();
    }
};

// ---- effects as data -------------------------------------------------------

Effect E(Kind kind) {
    return Effect::Simple(kind);
}
Effect Show(const char* text) {
    return Effect::Tip(Kind::TipShow, text);
}
Effect Cur(Cursor cursor) {
    return Effect::SetCursor(cursor);
}
const Effect kHide = Effect::Simple(Kind::TipHide);
const Effect kFree = Effect::Simple(Kind::ReleaseCapture);
const Effect kEndNative = Effect::Simple(Kind::EndNativePress);
const Effect kAll = Effect::InvalidateAll();
const Effect kStart = Effect::StartTimer(2, 1000);
const Effect kStop = Effect::StopTimer(2);
// What every release begins with.
const Effects kUp = {E(Kind::TakeFocus), kHide, Cur(Cursor::Arrow)};

Effects Cat(Effects a, const Effects& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- the event rows --------------------------------------------------------

enum class Act { Press, Move, Hover, Release, Timer, RightClick, ValueOk };

struct Step {
    Act act;
    int x = 0;
    int y = 12;
    float fValue = 0.0f; // ValueOk: the typed value; Timer: the id (as x)
};

Step At(Act act, int x, int y = 12) {
    Step s{act};
    s.x = x;
    s.y = y;
    return s;
}

struct Row {
    Row(const char* n, std::vector<float> m, std::vector<Step> s, Effects l, std::vector<float> v,
        std::optional<float> p = {}, std::optional<float> g = {}, bool bCaptured = false,
        int nMax = 3, bool bColors = false)
        : name(n), markers(std::move(m)), steps(std::move(s)), last(std::move(l)),
          values(std::move(v)), pending(p), grabbed(g), bCapturedAfter(bCaptured),
          nMaxMarkers(nMax), bBands(bColors) {}

    const char* name;
    std::vector<float> markers;
    std::vector<Step> steps;
    Effects last; // the effects of the last step
    std::vector<float> values;
    std::optional<float> pending;
    std::optional<float> grabbed;
    bool bCapturedAfter;
    int nMaxMarkers;
    bool bBands;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Plays the steps, keeping the capture as the window would after applying
// the effects, and checks the core's invariants after each.
class Player {
public:
    explicit Player(TestCore& core) : m_core(core) {}

    Effects Play(const Step& s) {
        interaction::PointerEvent e;
        e.point = CPoint(s.x, s.y);
        e.bCaptured = m_bCaptured;
        Effects fx;
        switch (s.act) {
        case Act::Press:
            fx = m_core.Press(e);
            break;
        case Act::Move:
            fx = m_core.Move(e);
            break;
        case Act::Hover:
            e.bLeftDown = false;
            fx = m_core.Move(e);
            break;
        case Act::Release:
            fx = m_core.Release(e);
            break;
        case Act::Timer:
            fx = m_core.Timer(static_cast<unsigned>(s.x));
            break;
        case Act::RightClick:
            fx = m_core.RightClick(e);
            break;
        case Act::ValueOk:
            fx = m_core.ValueDialogClosed(true, s.fValue);
            break;
        }
        for (const Effect& effect : fx) {
            if (effect.kind == Kind::TakeCapture)
                m_bCaptured = true;
            if (effect.kind == Kind::ReleaseCapture || effect.kind == Kind::EndNativePress)
                m_bCaptured = false;
        }
        EXPECT_FALSE(m_core.m_pNewMarker && m_core.m_pTrackMarker) << "pending and grabbed";
        return fx;
    }
    bool Captured() const { return m_bCaptured; }

private:
    TestCore& m_core;
    bool m_bCaptured = false;
};

const Step kTimer2 = At(Act::Timer, 2);

const std::vector<Row> kRows = {
    // Under a dialog of the slider no hover step runs and the pointer is
    // refused.
    {"NoHoverStepUnderTheDialog",
     {50},
     {At(Act::Hover, 110), At(Act::RightClick, 110), kTimer2},
     {},
     {50}},
    {"NoHoverTestUnderTheDialog", {50}, {At(Act::RightClick, 110), At(Act::Hover, 60)}, {}, {50}},
    {"NoPressUnderTheDialog", {50}, {At(Act::RightClick, 110), At(Act::Press, 60)}, {}, {50}},
    {"NoReleaseUnderTheDialog",
     {50},
     {At(Act::RightClick, 110), At(Act::Press, 60), At(Act::Release, 60)},
     {},
     {50}},
    {"NoRightClickUnderTheDialog",
     {50},
     {At(Act::RightClick, 110), At(Act::RightClick, 110)},
     {},
     {50}},
};

class Scenario : public ::testing::TestWithParam<Row> {};

TEST_P(Scenario, Row) {
    const Row& row = GetParam();
    TestCore core;
    core.m_nMaxMarkers = row.nMaxMarkers;
    core.m_bShowColors = row.bBands ? TRUE : FALSE;
    for (float v : row.markers)
        core.Add(v);
    Player player(core);
    Effects fx;
    for (const Step& step : row.steps)
        fx = player.Play(step);

    EXPECT_EQ(fx, row.last);
    EXPECT_EQ(core.GetMarkerValues(), row.values);
    ASSERT_EQ(core.m_pNewMarker != nullptr, row.pending.has_value());
    if (row.pending) {
        EXPECT_EQ(core.m_pNewMarker->m_fValue, *row.pending);
    }
    ASSERT_EQ(core.m_pTrackMarker != nullptr, row.grabbed.has_value());
    if (row.grabbed) {
        EXPECT_EQ(core.m_pTrackMarker->m_fValue, *row.grabbed);
    }
    EXPECT_EQ(player.Captured(), row.bCapturedAfter);
}

INSTANTIATE_TEST_SUITE_P(UnderTheDialog, Scenario, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             return std::string(param.param.name);
                         });

// The hover state a movement leaves, and the current marker.
TEST(InteractionState, HoverRectangleAndCurrentMarker) {
    TestCore core;
    core.Add(20);
    core.Add(50);
    Player player(core);
    player.Play(At(Act::Hover, 110));
    EXPECT_EQ(core.m_rcHover, CRect(104, 8, 116, 40));
    EXPECT_EQ(core.m_pHoverMarker, core.GetMarkerAt(1));
    EXPECT_EQ(core.m_pCurrentMarker, nullptr);

    player.Play(At(Act::Press, 50));
    EXPECT_TRUE(core.m_rcHover.IsRectNull()) << "a press empties it";
    EXPECT_EQ(core.m_pCurrentMarker, core.GetMarkerAt(0)) << "grabbed";
    player.Play(At(Act::Move, 150));
    player.Play(At(Act::Release, 150));
    EXPECT_EQ(core.m_pCurrentMarker, core.GetMarkerAt(1)) << "dropped at 70";
    EXPECT_EQ(core.m_pHoverMarker, core.GetMarkerAt(0)) << "the hovered 50 kept, now first";

    player.Play(At(Act::Press, 150));
    player.Play(At(Act::Release, 150, 50));
    EXPECT_EQ(core.m_pCurrentMarker, nullptr) << "removed";
}

// A layout inside the dialog's loop removed the edited marker: OK stores
// nothing and the dialog state ends.
TEST(InteractionState, EditedMarkerRemovedWhileTheDialogIsOpen) {
    TestCore core;
    core.Add(50);
    Player player(core);
    player.Play(At(Act::RightClick, 110));
    ASSERT_NE(core.m_pEditMarker, nullptr);
    core.RemoveMarker(core.m_pEditMarker);
    EXPECT_EQ(core.m_pEditMarker, nullptr);
    EXPECT_EQ(player.Play(Step{Act::ValueOk, 0, 12, 30.0f}), Effects{});
    EXPECT_EQ(player.Play(At(Act::Hover, 60)), (Effects{kHide, kStop})) << "hover runs again";
}

// A layout between the press and the release places the pending marker
// too: on 0 to 50 the value 25 lies on column 10 + 25 * 202 / 51 = 109.
TEST(InteractionState, TheLayoutPlacesThePendingMarker) {
    TestCore core;
    Player player(core);
    player.Play(At(Act::Press, 60)); // 25 on column 60
    core.SetRange(0.0f, 50.0f);
    EXPECT_EQ(CRect(core.m_pNewMarker->m_rcBody), CRect(103, 8, 115, 20));
    player.Play(At(Act::Release, 109));
    ASSERT_EQ(core.GetMarkerValues(), std::vector<float>{25});
    const CSliderMarker* pPlaced = core.GetMarkerAt(0);
    EXPECT_EQ(CRect(pPlaced->m_rcBody), CRect(103, 8, 115, 20));
    EXPECT_EQ(CRect(pPlaced->m_rcLeftPoint), CRect(103, 20, 109, 30));
    EXPECT_EQ(core.HitTest(CPoint(109, 12)), pPlaced);
}

// The colour chooser's OK stores a colour that differs, and tells it; the
// same colour, or Cancel, changes and tells nothing.
TEST(InteractionState, ColourChooserTellsOnlyAChange) {
    TestCore core;
    core.m_bShowColors = TRUE;
    core.Add(20);
    core.Add(60);
    core.m_Colors.RemoveAll();
    for (COLORREF clr : {0x0000FFu, 0x00FF00u, 0xFF0000u})
        core.m_Colors.Add(clr);
    struct Case {
        const char* name;
        bool bOk;
        COLORREF clr;
        Effects effects;
        COLORREF clrAfter;
    };
    const Case cases[] = {
        {"cancel", false, 0x123456u, {}, 0x00FF00u},
        {"the same colour", true, 0x00FF00u, {}, 0x00FF00u},
        {"a new colour", true, 0x123456u, {kAll, Effect::Band(1, 0x123456u, 0x00FF00u)}, 0x123456u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player(core);
        ASSERT_EQ(player.Play(At(Act::RightClick, 90)).back(), Effect::Open(Dialog::Color, 1, 0));
        EXPECT_EQ(core.ColorDialogClosed(c.bOk, c.clr, 0xFFFFFFu), c.effects);
        EXPECT_EQ(core.m_Colors[1], c.clrAfter);
    }
}

// ---- the owner changes the slider in the middle of a gesture -----------------

// The most markers lowered between a press on free space (25 on column 60)
// and its release: the release places nothing once the slider is full.
TEST(InteractionMidGesture, TheReleaseCountsAgainstTheMostOfNow) {
    struct Case {
        const char* name;
        std::vector<float> markers;
        int nMost;
        Effects effects;
        std::vector<float> after;
    };
    const Case cases[] = {
        {"lowered to none", {}, 0, Cat(kUp, {kFree}), {}},
        {"lowered to the two set", {20, 80}, 2, Cat(kUp, {kFree}), {20, 80}},
        {"room left",
         {80},
         2,
         Cat(kUp, {kFree, kAll, Effect::Marker(Change::Added, 0, 25, 25)}),
         {25, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCore core;
        for (float v : c.markers)
            core.Add(v);
        Player player(core);
        player.Play(At(Act::Press, 60));
        ASSERT_NE(core.m_pNewMarker, nullptr);
        core.m_nMaxMarkers = c.nMost;
        EXPECT_EQ(player.Play(At(Act::Release, 60)), c.effects);
        EXPECT_EQ(core.GetMarkerValues(), c.after);
        EXPECT_EQ(core.m_pNewMarker, nullptr);
    }
}

// The range narrowed while the value dialog is up: a typed value outside
// the range of now is refused; one inside it is taken.
TEST(InteractionMidGesture, TheValueDialogChecksTheRangeOfNow) {
    struct Case {
        const char* name;
        float fTyped;
        Effects effects;
        std::vector<float> after;
    };
    const Case cases[] = {
        {"beyond the new end", 50.0f, {}, {3.5f}},
        {"on the new end",
         5.0f,
         {kAll, Show("5.0"), Effect::Marker(Change::Edited, 0, 5.0f, 3.5f)},
         {5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCore core;
        core.Add(3.5f); // on column 17
        Player player(core);
        ASSERT_EQ(player.Play(At(Act::RightClick, 17)).back(),
                  Effect::Open(Dialog::Value, 0, 3.5f));
        core.SetRange(-5.0f, 5.0f);
        EXPECT_EQ(player.Play(Step{Act::ValueOk, 0, 12, c.fTyped}), c.effects);
        EXPECT_EQ(core.GetMarkerValues(), c.after);
        EXPECT_FALSE(core.IsDialogOpen());
    }
}

// The markers changed while the colour chooser is up: the band is the one
// between the same two markers, wherever it lies now; once either of them
// is gone (or another marker lies between) the band is gone and OK applies
// and tells nothing. Markers 20 and 60; a click at 90 (value 40) opens band
// 1, one at 190 (value 90) band 2.
TEST(InteractionMidGesture, TheColourChooserAppliesOnlyToABandStillThere) {
    struct Case {
        const char* name;
        int x;
        std::function<void(TestCore&)> change;
        Effects effects;
    };
    const COLORREF clr = 0x123456u;
    const Case cases[] = {
        {"every marker gone", 190, [](TestCore& c) { c.ResetMarkers(); }, {}},
        {"its low marker gone", 190, [](TestCore& c) { c.RemoveMarker(c.GetMarkerAt(1)); }, {}},
        {"a marker above the last", 190, [](TestCore& c) { c.Add(80); }, {}},
        {"a marker inside it", 90, [](TestCore& c) { c.Add(40); }, {}},
        {"a marker below it",
         90,
         [](TestCore& c) { c.Add(10); },
         {kAll, Effect::Band(2, clr, 0xFF0000u)}}, // the colour it shows now
        {"nothing changed", 190, [](TestCore&) {}, {kAll, Effect::Band(2, clr, 0xFF0000u)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCore core;
        core.m_nMaxMarkers = 4;
        core.m_bShowColors = TRUE;
        core.Add(20);
        core.Add(60);
        core.m_Colors.RemoveAll();
        for (COLORREF band : {0x0000FFu, 0x00FF00u, 0xFF0000u})
            core.m_Colors.Add(band);
        Player player(core);
        ASSERT_EQ(player.Play(At(Act::RightClick, c.x)).back().kind, Kind::OpenDialog);
        c.change(core);
        std::vector<COLORREF> before;
        for (int i = 0; i < core.m_Colors.GetSize(); ++i)
            before.push_back(core.m_Colors[i]);
        EXPECT_EQ(core.ColorDialogClosed(true, clr, 0xFFFFFFu), c.effects);
        EXPECT_FALSE(core.IsDialogOpen());
        if (c.effects.empty()) {
            std::vector<COLORREF> after;
            for (int i = 0; i < core.m_Colors.GetSize(); ++i)
                after.push_back(core.m_Colors[i]);
            after.resize(std::min(after.size(), before.size()));
            before.resize(after.size());
            EXPECT_EQ(after, before) << "no colour stored";
        }
    }
}

// Hidden in the middle of a drag (the window, or a window it lies in): the
// press ends as a drop where the drag left it, as a disabling ends it, with
// nothing to repaint.
TEST(InteractionMidGesture, HiddenEndsThePress) {
    TestCore core;
    core.Add(50);
    Player player(core);
    player.Play(At(Act::Press, 110));
    player.Play(At(Act::Move, 150));
    ASSERT_EQ(core.GetMarkerValues(), std::vector<float>{70});
    Effects fx;
    {
        interaction::EffectList out;
        core.Hidden(true, out);
        fx = out.effects;
    }
    EXPECT_EQ(fx, (Effects{kHide, kStop, kAll, Effect::Marker(Change::Dropped, 0, 70, 50),
                           kEndNative, kFree}));
    EXPECT_EQ(core.m_pTrackMarker, nullptr);
    player.Play(At(Act::Release, 190));
    EXPECT_EQ(core.GetMarkerValues(), std::vector<float>{70}) << "the release finds no press";
}

// ---- a host that re-enters from the effects ---------------------------------

namespace {

// Applies the effects as a window would and runs the owner's reaction where
// the window would call out (the trackbar's own release, a notification);
// counts what arrives after the owner deleted the core.
class ReenteringSink : public interaction::EffectSink {
public:
    std::function<void(const Effect&)> react;
    Effects applied;
    void Apply(const Effect& effect) override {
        applied.push_back(effect);
        if (effect.kind == Kind::EndNativePress || effect.kind == Kind::MarkerChanged)
            react(effect);
    }
};

} // namespace

// The owner narrows the range when the trackbar's press ends, removing the
// marker a right click is about to edit: no dialog opens for it.
TEST(InteractionReentry, OwnerRemovesTheMarkerWhenThePressEnds) {
    TestCore core;
    core.Add(10);
    core.Add(50);
    Player player(core);
    player.Play(At(Act::Press, 110));
    ReenteringSink sink;
    sink.react = [&](const Effect& e) {
        if (e.kind == Kind::EndNativePress)
            core.SetRange(0.0f, 40.0f); // 10 now on column 60, 50 gone
    };
    interaction::PointerEvent e;
    e.point = CPoint(110, 12);
    e.bCaptured = true;
    core.RightClick(e, sink);
    EXPECT_EQ(sink.applied, (Effects{kHide, kStop, kAll, kEndNative, kFree}));
    EXPECT_EQ(core.GetMarkerValues(), std::vector<float>{10});
    EXPECT_EQ(player.Play(At(Act::Hover, 60)), Effects{kStart}) << "no dialog left open";
}

// The owner deletes the slider in a notification of each kind of event:
// nothing more is handed out (and, under the sanitizers, nothing of the
// deleted object is touched).
TEST(InteractionReentry, OwnerDeletesTheCoreInANotification) {
    struct Case {
        const char* name;
        std::function<void(TestCore&, interaction::EffectSink&)> act;
        Effects before; // up to and with the notification
    };
    interaction::PointerEvent at150;
    at150.point = CPoint(150, 12);
    at150.bCaptured = true;
    const Case cases[] = {
        {"a drag step",
         [&](TestCore& c, interaction::EffectSink& out) { c.Move(at150, out); },
         {Cur(Cursor::Arrow), Effect::Marker(Change::Dragged, 0, 70, 50)}},
        {"a drop",
         [&](TestCore& c, interaction::EffectSink& out) {
             c.Move(at150);
             c.Release(at150, out);
         },
         Cat(kUp, {kFree, kAll, Show("70.0"), Effect::Marker(Change::Dropped, 0, 70, 50)})},
        {"a key move",
         [](TestCore& c, interaction::EffectSink& out) {
             c.Release(interaction::PointerEvent{CPoint(110, 12), false, true});
             c.Key(keys::Key::Right, false, out);
         },
         {kHide, Effect::Marker(Change::Dropped, 0, 50.1f, 50)}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto* pCore = new TestCore;
        pCore->Add(50);
        pCore->SetCurrentMarker(pCore->GetMarkerAt(0));
        Player(*pCore).Play(At(Act::Press, 110));
        ReenteringSink sink;
        bool bDeleted = false;
        sink.react = [&](const Effect& e) {
            if (e.kind == Kind::MarkerChanged && !bDeleted) {
                bDeleted = true;
                delete pCore;
            }
        };
        row.act(*pCore, sink);
        EXPECT_TRUE(bDeleted);
        EXPECT_EQ(sink.applied, row.before);
        if (!bDeleted)
            delete pCore;
    }
}

TEST(InteractionState, FormatMarkerValueOfMode) {
    TestCore core;
    struct Case {
        float v;
        BOOL bIntegers;
        const char* text;
    };
    for (const Case& c : {Case{12.5f, FALSE, "12.5"}, Case{12.5f, TRUE, "13"},
                          Case{-12.5f, TRUE, "-13"}, Case{0.05f, FALSE, "0.1"}}) {
        SCOPED_TRACE(c.text);
        core.m_bIntegers = c.bIntegers;
        CSliderMarker marker;
        marker.m_fValue = c.v;
        CString text("old");
        core.FormatMarkerValue(&marker, text);
        EXPECT_STREQ(static_cast<const char*>(text), c.text);
    }
    CString text("kept");
    core.FormatMarkerValue(nullptr, text);
    EXPECT_STREQ(static_cast<const char*>(text), "kept");
}

} // namespace

// The owner's say before a change (Kind::MarkerChanging through
// EffectSink::Ask) and the current marker the owner hears of, on the worked
// layout: value axis from column 10, 202 wide, range 0 to 100, so a value v
// lies on column 10 + 2v; a press at row 12 is on the axis.
#include "model/interaction.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using interaction::Change;
using interaction::Effect;
using interaction::Effects;
using interaction::Kind;
using keys::Key;

namespace {

class AskCore : public WorkedLayout<CMarkerInteraction> {
public:
    explicit AskCore(const std::vector<float>& values, int nCurrent = 0) {
        m_nMaxMarkers = 4;
        for (float v : values)
            PlaceNew(v);
        SetCurrentMarker(GetMarkerAt(nCurrent));
        m_nTicStep = 10;
        CurrentTold();
    }
    void SetStep(float fStep) { m_fStep = fStep; }
    void SetDistance(float fDistance) { m_fMinDistance = fDistance; }
    void Narrow(float fMax) { m_fMax = fMax; }
};

interaction::PointerEvent At(int x, int y = 12) {
    interaction::PointerEvent e;
    e.point = CPoint(x, y);
    e.bCaptured = true;
    return e;
}

// The proposals an event put, in order.
Effects Asked(const Effects& effects) {
    Effects asked;
    for (const Effect& e : effects)
        if (e.kind == Kind::MarkerChanging)
            asked.push_back(e);
    return asked;
}

// Answers: refuse, or allow with another value.
std::function<bool(Effect&)> Refuse() {
    return [](Effect&) { return false; };
}
std::function<bool(Effect&)> Make(float v) {
    return [v](Effect& e) {
        e.fNew = v;
        return true;
    };
}

// One gesture on {20, 50} (the marker at 50 current) with an answer; a
// drag asks at its step and at its drop.
using Gesture = std::function<void(AskCore&, interaction::EffectList&)>;

void Drag(AskCore& c, interaction::EffectList& out, int xFrom, int xTo) {
    c.Press(At(xFrom));
    c.Move(At(xTo), out);
    c.Release(At(xTo), out);
}

} // namespace

// Each gesture asks once, with the proposed value; a refusal leaves the
// markers as they were, another value is taken within the range, on the
// grid, apart from the neighbours.
TEST(Changing, EachGestureAsksAndTakesTheAnswer) {
    struct Row {
        const char* name;
        Gesture gesture;
        Effects asked;
        std::vector<float> refused; // the markers after a refusal
        float fAnswer;
        std::vector<float> answered; // after the answer fAnswer
    };
    const Row rows[] = {
        {"drag step",
         [](AskCore& c, interaction::EffectList& o) { Drag(c, o, 110, 150); },
         {Effect::Changing(Change::Dragged, 1, 70, 50),
          Effect::Changing(Change::Dropped, 1, 70, 50)},
         {20, 50},
         64,
         {20, 64}},
        {"drag step beyond the range",
         [](AskCore& c, interaction::EffectList& o) { Drag(c, o, 110, 150); },
         {Effect::Changing(Change::Dragged, 1, 70, 50),
          Effect::Changing(Change::Dropped, 1, 70, 50)},
         {20, 50},
         250,
         {20, 100}},
        {"the drop of a drag",
         [](AskCore& c, interaction::EffectList& o) {
             c.Press(At(110));
             c.Move(At(150));
             c.Release(At(160), o); // the release lands at 75
         },
         {Effect::Changing(Change::Dropped, 1, 75, 70)},
         {20, 70},
         66,
         {20, 66}},
        {"a drop outside",
         [](AskCore& c, interaction::EffectList& o) {
             c.Press(At(110));
             c.Move(At(150));
             c.Release(At(150, 60), o);
         },
         {Effect::Changing(Change::Removed, 1, 70, 50)},
         {20, 70},
         1,
         {20}},
        {"a placement",
         [](AskCore& c, interaction::EffectList& o) {
             c.Press(At(170));
             c.Release(At(170), o);
         },
         {Effect::Changing(Change::Added, -1, 80, 80)},
         {20, 50},
         33,
         {20, 33, 50}},
        {"right key",
         [](AskCore& c, interaction::EffectList& o) { c.Key(Key::Right, false, o); },
         {Effect::Changing(Change::Dropped, 1, 50.1f, 50)},
         {20, 50},
         10,
         {10, 20}},
        {"delete key",
         [](AskCore& c, interaction::EffectList& o) { c.Key(Key::Delete, false, o); },
         {Effect::Changing(Change::Removed, 1, 50, 50)},
         {20, 50},
         1,
         {20}},
        // Gaps 20, 30, 50: the widest from 50 to 100, its middle 75.
        {"insert key",
         [](AskCore& c, interaction::EffectList& o) { c.Key(Key::Insert, false, o); },
         {Effect::Changing(Change::Added, -1, 75, 75)},
         {20, 50},
         -5,
         {0, 20, 50}},
        {"screen reader",
         [](AskCore& c, interaction::EffectList& o) { c.SetMarkerValue(0, 30, o); },
         {Effect::Changing(Change::Dropped, 0, 30, 20)},
         {20, 50},
         40,
         {40, 50}},
        {"value dialog",
         [](AskCore& c, interaction::EffectList& o) {
             c.Key(Key::F2, false);
             c.ValueDialogClosed(true, 90, o);
         },
         {Effect::Changing(Change::Edited, 1, 90, 50)},
         {20, 50},
         95,
         {20, 95}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        {
            AskCore core({20, 50}, 1);
            interaction::EffectList out;
            out.answer = Refuse();
            r.gesture(core, out);
            EXPECT_EQ(Asked(out.effects), r.asked);
            EXPECT_EQ(core.GetMarkerValues(), r.refused);
            for (const Effect& e : out.effects)
                EXPECT_NE(e.kind == Kind::MarkerChanged && e.change != Change::Dropped, true)
                    << "a refused change is not told";
        }
        {
            AskCore core({20, 50}, 1);
            interaction::EffectList out;
            out.answer = Make(r.fAnswer);
            r.gesture(core, out);
            EXPECT_EQ(core.GetMarkerValues(), r.answered);
        }
    }
}

// The answer's value on the grid and apart from the neighbours; NaN refused.
TEST(Changing, TheAnswerIsMadeToFit) {
    {
        AskCore core({20, 50}, 1);
        core.SetStep(5);
        interaction::EffectList out;
        out.answer = Make(33.3f);
        core.Key(Key::Right, false, out);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 35}));
    }
    {
        // 22 comes 2 above 20: stopped 10 above it at 30.
        AskCore core({20, 50}, 1);
        core.SetDistance(10);
        interaction::EffectList out;
        out.answer = Make(22);
        core.Key(Key::Left, false, out);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 30}));
        // A placement answered 5 above a neighbour is refused.
        out.answer = Make(35);
        core.Press(At(170));
        core.Release(At(170), out);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 30}));
    }
    {
        AskCore core({20, 50}, 1);
        interaction::EffectList out;
        out.answer = Make(std::numeric_limits<float>::quiet_NaN());
        core.Key(Key::Right, false, out);
        EXPECT_EQ(core.GetMarkerValues(), (std::vector<float>{20, 50}));
    }
}

// The ask comes first, then the change and its effects, in the order of a
// key move without an owner's say.
TEST(Changing, TheAskComesBeforeTheChange) {
    AskCore core({20, 50}, 1);
    interaction::EffectList out;
    out.answer = [](Effect&) { return true; };
    core.Key(Key::Right, false, out);
    EXPECT_EQ(out.effects,
              (Effects{Effect::Changing(Change::Dropped, 1, 50.1f, 50),
                       Effect::Simple(Kind::TipHide), Effect::Marker(Change::Dropped, 1, 50.1f, 50),
                       Effect::InvalidateAll(interaction::Show::Now), Effect::Beside(1, "50.1"),
                       Effect::Current(1)}));
}

// An owner that changes the markers or the range in its answer, or deletes
// the slider, has the change dropped: nothing is applied on the new state.
TEST(Changing, AnOwnerThatChangesTheSliderInItsAnswer) {
    const Gesture gestures[] = {
        [](AskCore& c, interaction::EffectList& o) {
            c.Press(At(110));
            c.Move(At(150), o);
        },
        [](AskCore& c, interaction::EffectList& o) {
            c.Press(At(110));
            c.Move(At(150));
            c.Release(At(150, 60), o);
        },
        [](AskCore& c, interaction::EffectList& o) { c.Key(Key::Right, false, o); },
        [](AskCore& c, interaction::EffectList& o) { c.Key(Key::Delete, false, o); },
        [](AskCore& c, interaction::EffectList& o) {
            c.Key(Key::F2, false);
            c.ValueDialogClosed(true, 90, o);
        },
    };
    for (std::size_t i = 0; i < std::size(gestures); ++i) {
        SCOPED_TRACE(i);
        {
            // The asked-about marker removed: the gesture ends.
            AskCore core({20, 50}, 1);
            interaction::EffectList out;
            out.answer = [&](Effect&) {
                core.RemoveMarker(core.GetMarkerAt(1));
                return true;
            };
            gestures[i](core, out);
            EXPECT_EQ(core.GetMarkerValues(), std::vector<float>{20});
        }
        {
            // The range narrowed to 0 to 60: nothing moves.
            AskCore core({20, 50}, 1);
            interaction::EffectList out;
            out.answer = [&](Effect&) {
                core.Narrow(60);
                return true;
            };
            gestures[i](core, out);
            const std::vector<float> values = core.GetMarkerValues();
            EXPECT_EQ(values.size(), 2u);
            EXPECT_EQ(values[0], 20.0f);
        }
        {
            // The slider deleted: nothing of it is touched after.
            auto pCore = std::make_unique<AskCore>(std::vector<float>{20, 50}, 1);
            interaction::EffectList out;
            out.answer = [&](Effect&) {
                pCore.reset();
                return true;
            };
            AskCore* p = pCore.get();
            gestures[i](*p, out);
            EXPECT_EQ(pCore, nullptr);
            EXPECT_EQ(out.effects.back().kind, Kind::MarkerChanging);
        }
    }
}

// The current marker the owner hears of: a change of the one current or of
// its index, once; the owner's own change taken as told.
TEST(Changing, TheCurrentMarkerIsToldOnceItChanges) {
    AskCore core({20, 50, 80}, 0);
    int nIndex = -2;
    EXPECT_FALSE(core.TakeCurrentChange(nIndex));
    core.Press(At(110)); // grabs 50
    EXPECT_TRUE(core.TakeCurrentChange(nIndex));
    EXPECT_EQ(nIndex, 1);
    core.Move(At(200)); // past 80: at its index until the drop
    EXPECT_FALSE(core.TakeCurrentChange(nIndex));
    core.Release(At(200));
    EXPECT_TRUE(core.TakeCurrentChange(nIndex));
    EXPECT_EQ(nIndex, 2) << "re-sorted last";
    core.Key(Key::Right, true); // Ctrl+Right at the last: stays
    EXPECT_FALSE(core.TakeCurrentChange(nIndex));
    core.Key(Key::Delete, false); // the first becomes current
    EXPECT_TRUE(core.TakeCurrentChange(nIndex));
    EXPECT_EQ(nIndex, 0);
    core.Key(Key::Delete, false);
    core.Key(Key::Delete, false);
    EXPECT_TRUE(core.TakeCurrentChange(nIndex));
    EXPECT_EQ(nIndex, -1) << "none left";
    core.PlaceNew(30);
    core.CurrentTold(); // the owner's own
    EXPECT_FALSE(core.TakeCurrentChange(nIndex));
}

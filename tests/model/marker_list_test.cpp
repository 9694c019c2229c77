/*
 * Exercises how the slider model stores, orders, finds and frees its markers. Tests build markers
 * through TestModel::Add, which computes the rectangles and then hands the marker to the model's
 * list; from there on the tests hold plain pointers that own nothing. Overridden hooks record
 * repaints and layout removals instead of drawing, so a test can compare them afterwards. The
 * fixture and CountedMarker share one static count of live markers, which is reset before a test
 * and must be back at zero after it, so a leak fails even a test that checks something else.
 */
#include "model/marker_slider_model.h"
#include "model/marker_list.h"
#include "tests/model/worked_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Counts live markers so that ownership faults show as a wrong count.
class CountedMarker : public CSliderMarker {
public:
    explicit CountedMarker(float value) {
        m_fValue = value;
        ++s_nLive;
    }
    // Overrides a virtual destructor, so the count also falls when the model deletes the marker
    // through a CSliderMarker pointer.
    ~CountedMarker() override { --s_nLive; }
    static int s_nLive;
};
int CountedMarker::s_nLive = 0;

// The model with the layout of the worked examples: track from 10, 202 wide,
// range 0 to 100, channel bottom 20, thumb rows 8 to 30, client bottom 40.
class TestModel : public WorkedLayout<CMarkerSliderModel> {
public:
    // Computes the rectangles before the insertion, so the marker can be hit and repainted as soon
    // as it is listed. The returned pointer is valid only until the marker is removed. Values
    // outside the range are accepted here; the layout test relies on that.
    CSliderMarker* Add(float value) {
        auto* m = new CountedMarker(value);
        CalcMarkerRects(m);
        InsertMarker(m);
        return m;
    }

    std::vector<float> Values() const {
        // The extra element gives GetMarkers a real buffer even for an empty list. Cutting the
        // vector to the returned count makes a count that is one too high show up as a trailing
        // -7.
        std::vector<float> v(static_cast<size_t>(GetMarkerCount()) + 1, -7.0f);
        v.resize(static_cast<size_t>(GetMarkers(v.data())));
        return v;
    }

    void RepaintArea(const CRect& rc) override { repainted.push_back(rc); }
    // Records the removal first and then, if asked, changes the list from inside the notification,
    // as an owner might. Once the list is empty GetMarkerAt gives null, which RemoveMarker
    // refuses.
    void LayoutRemoved(int nIndex, float fValue, float /*fOld*/) override {
        layoutRemoved.emplace_back(nIndex, fValue);
        // An owner may change the list when it hears of a removal.
        if (bOwnerRemovesFirst)
            RemoveMarker(GetMarkerAt(0));
    }

    std::vector<CRect> repainted;
    std::vector<std::pair<int, float>> layoutRemoved;
    bool bOwnerRemovesFirst = false;

    using CMarkerSliderModel::m_fMax;
    using CMarkerSliderModel::m_fMin;
    using CMarkerSliderModel::m_Markers;
    using CMarkerSliderModel::m_nTicStep;
    using CMarkerSliderModel::m_pCurrentMarker;
    using CMarkerSliderModel::m_pEditMarker;
    using CMarkerSliderModel::m_pHoverMarker;
    using CMarkerSliderModel::m_pNewMarker;
    using CMarkerSliderModel::m_pTrackMarker;
    using CMarkerSliderModel::m_rcChannel;
    using CMarkerSliderModel::m_rcClient;
    using CMarkerSliderModel::m_rcThumb;
    using CMarkerSliderModel::m_rcTrack;
    // Reaches SetRects directly, for a marker that is not in the list; the revision test needs
    // this path beside CalcMarkerRects.
    void SetRectsOf(CSliderMarker& m) const { SetRects(m); }
};

class MarkerList : public testing::Test {
protected:
    void SetUp() override { CountedMarker::s_nLive = 0; }
    // Runs after the locals of the test body are destroyed, so models and markers on the stack
    // have already given back their share of the count.
    void TearDown() override { EXPECT_EQ(CountedMarker::s_nLive, 0) << "leaked or lost markers"; }
};

TEST_F(MarkerList, Defaults) {
    const CSliderMarker marker;
    EXPECT_EQ(marker.m_fValue, -1.0f);
    EXPECT_TRUE(CRect(marker.m_rcBody).IsRectNull());
    EXPECT_TRUE(CRect(marker.m_rcLeftPoint).IsRectNull());
    EXPECT_TRUE(CRect(marker.m_rcRightPoint).IsRectNull());

    // Derives straight from the model, because TestModel brings the worked layout with it and
    // would hide the values the constructor sets.
    class Fresh : public CMarkerSliderModel {
    public:
        using CMarkerSliderModel::m_fMax;
        using CMarkerSliderModel::m_fMin;
        using CMarkerSliderModel::m_nTicStep;
        using CMarkerSliderModel::m_pEditMarker;
        using CMarkerSliderModel::m_pHoverMarker;
        using CMarkerSliderModel::m_pNewMarker;
        using CMarkerSliderModel::m_pTrackMarker;
        using CMarkerSliderModel::m_rcTrack;
    } model;
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(model.m_Colors.GetSize(), 1);
    EXPECT_EQ(model.m_Colors[0], 0xFFFFFFu);
    EXPECT_EQ(model.GetMarkerCount(), 0);
    EXPECT_FALSE(model.m_bIntegers);
    EXPECT_EQ(model.m_pNewMarker, nullptr);
    EXPECT_EQ(model.m_pTrackMarker, nullptr);
    EXPECT_EQ(model.m_pEditMarker, nullptr);
    EXPECT_EQ(model.m_pHoverMarker, nullptr);
    EXPECT_EQ(model.m_fMin, 0.0f);
    EXPECT_EQ(model.m_fMax, 0.0f);
    EXPECT_TRUE(model.m_rcTrack.IsRectNull());
    EXPECT_EQ(model.m_nTicStep, 0);
}

TEST_F(MarkerList, RectanglesAndHoverArea) {
    TestModel model;
    // The axis spans max - min + 1 = 101 units over 202 pixels, so a unit is 2 pixels wide and 50
    // lands on 10 + 50 * 2 = 110. The body reaches 6 pixels to either side and ends at the channel
    // bottom, 20; the two points meet at the column and fill rows 20 to 30. The hover area has the
    // same width but runs on to the client bottom, 40.
    CSliderMarker* m = model.Add(50.0f); // column 110
    EXPECT_EQ(CRect(m->m_rcBody), CRect(104, 8, 116, 20));
    EXPECT_EQ(CRect(m->m_rcRightPoint), CRect(110, 20, 116, 30));
    EXPECT_EQ(CRect(m->m_rcLeftPoint), CRect(104, 20, 110, 30));
    EXPECT_EQ(model.GetHoverRect(m), CRect(104, 8, 116, 40));

    // Outside the range: no clamping.
    CountedMarker outside(-5.0f); // column 0
    model.CalcMarkerRects(&outside);
    EXPECT_EQ(CRect(outside.m_rcBody), CRect(-6, 8, 6, 20));
}

TEST_F(MarkerList, RectanglesOfANonFiniteColumnStayDefined) {
    TestModel model;
    // With min 0 the span is -1 - 0 + 1 = 0. Converting the resulting NaN to an int would be
    // undefined behaviour, so the model must substitute a fixed column: 10 - 202 - 64 = -256.
    model.m_fMax = -1.0f; // S = 0: the column of min is 0 / 0
    CountedMarker m(0.0f);
    model.CalcMarkerRects(&m);
    // Beside the axis: one width (202) and 64 pixels left of L = 10.
    EXPECT_EQ(m.m_rcBody.left, -262);
    // The left point starts 6 pixels left of the column, so adding 6 recovers the column itself.
    EXPECT_EQ(m.m_rcLeftPoint.left + 6, -256);
    EXPECT_EQ(m.m_rcBody.right, -250);
    EXPECT_EQ(model.HitTest(CPoint(0, 10)), nullptr);
}

struct HitRow {
    const char* name;
    CPoint point;
    bool hit;
};

TEST_F(MarkerList, HitTestHitsAndMisses) {
    TestModel model;
    EXPECT_EQ(model.HitTest(CPoint(110, 10)), nullptr); // empty list
    CSliderMarker* m = model.Add(50.0f);
    // Rectangles include their left and top edges but not their right and bottom ones: 115 is the
    // last column that hits and 116 misses, and row 30 lies just below the points. Column 110
    // belongs to the right point, so there is no dead column between the two halves.
    const HitRow rows[] = {
        {"body_top_left", CPoint(104, 8), true},
        {"point_column", CPoint(110, 25), true},
        {"right_point_last_pixel", CPoint(115, 29), true},
        {"right_of_body", CPoint(116, 10), false},
        {"below_left_point", CPoint(109, 30), false},
        {"left_of_body", CPoint(103, 15), false},
    };
    for (const HitRow& row : rows)
        EXPECT_EQ(model.HitTest(row.point), row.hit ? m : nullptr) << row.name;
}

TEST_F(MarkerList, OverlapGoesToTheEarlierMarker) {
    TestModel model;
    CSliderMarker* m52 = model.Add(52.0f); // column 114
    CSliderMarker* m50 = model.Add(50.0f); // column 110, inserted in front
    // The bodies cover 104 to 116 and 108 to 120, so column 113 lies in both and the marker that
    // comes first in the list gets the hit, although it was added later. Column 117 lies only in
    // the body of 52.
    EXPECT_EQ(model.HitTest(CPoint(113, 10)), m50);
    EXPECT_EQ(model.HitTest(CPoint(117, 10)), m52);
}

TEST_F(MarkerList, InsertionInValueOrder) {
    TestModel model;
    auto* first = new CountedMarker(5.0f);
    EXPECT_EQ(model.InsertMarker(first), 0);
    model.Add(2.0f);
    model.Add(8.0f);
    EXPECT_EQ(model.Values(), (std::vector<float>{2, 5, 8}));

    EXPECT_EQ(model.InsertMarker(new CountedMarker(9.0f)), 3);
    // An equal value goes in front of the one already there, so the newer marker takes index 1 and
    // the older 5 moves to 2.
    auto* equal = new CountedMarker(5.0f);
    EXPECT_EQ(model.InsertMarker(equal), 1);
    EXPECT_EQ(model.GetMarkerAt(1), equal); // in front of the older 5
    EXPECT_EQ(model.GetMarkerAt(2), first);
    EXPECT_EQ(model.Values(), (std::vector<float>{2, 5, 5, 8, 9}));

    // NaN has no place in the order, as comparisons with it are false; it goes behind all the
    // others, here at index 5.
    auto* nan = new CountedMarker(std::nanf(""));
    EXPECT_EQ(model.InsertMarker(nan), 5);
    EXPECT_EQ(model.GetMarkerAt(5), nan);
    EXPECT_EQ(model.GetMarkerAt(6), nullptr);
}

TEST_F(MarkerList, InsertingThePendingMarkerHandsItToTheList) {
    TestModel model;
    auto* pending = new CountedMarker(3.0f);
    // The model owns the pending marker through m_pNewMarker. InsertMarker must release that
    // ownership as it takes the marker over, or two owners would delete the same object; the live
    // count at the end of the test would show it.
    model.m_pNewMarker.reset(pending);
    EXPECT_FALSE(model.RemoveMarker(pending)); // not in the list: untouched
    EXPECT_EQ(model.m_pNewMarker.get(), pending);
    EXPECT_EQ(CountedMarker::s_nLive, 1);
    EXPECT_EQ(model.InsertMarker(pending), 0);
    EXPECT_EQ(model.m_pNewMarker, nullptr);
}

TEST_F(MarkerList, RemoveDeletesRepaintsAndClearsReferences) {
    TestModel model;
    CSliderMarker* keep = model.Add(20.0f);
    CSliderMarker* gone = model.Add(50.0f);
    model.m_pTrackMarker = gone;
    model.m_pEditMarker = gone;
    model.m_pHoverMarker = gone;
    model.m_pCurrentMarker = gone;
    auto* pending = new CountedMarker(70.0f);
    model.m_pNewMarker.reset(pending);

    EXPECT_TRUE(model.RemoveMarker(gone));
    EXPECT_EQ(model.Values(), (std::vector<float>{20}));
    // The two left alive are keep and the pending marker.
    EXPECT_EQ(CountedMarker::s_nLive, 2);
    // Removal asks for one repaint, of the marker's own three rectangles. It ends at row 30, not
    // at the hover area's 40.
    ASSERT_EQ(model.repainted.size(), 1u);
    EXPECT_EQ(model.repainted[0], CRect(104, 8, 116, 30)); // union of the three
    EXPECT_EQ(model.m_pTrackMarker, nullptr);
    EXPECT_EQ(model.m_pEditMarker, nullptr);
    EXPECT_EQ(model.m_pHoverMarker, nullptr);
    EXPECT_EQ(model.m_pCurrentMarker, nullptr);
    EXPECT_EQ(model.m_pNewMarker.get(), pending); // names another marker: kept

    // Only references to the removed marker are cleared.
    model.m_pHoverMarker = keep;
    model.m_pTrackMarker = keep;
    CSliderMarker* other = model.Add(30.0f);
    EXPECT_TRUE(model.RemoveMarker(other));
    EXPECT_EQ(model.m_pHoverMarker, keep);
    EXPECT_EQ(model.m_pTrackMarker, keep);
}

TEST_F(MarkerList, LayoutTellsEachRemovalAfterPlacingTheRest) {
    TestModel model;
    // Adding does not check the range, so -5, 150 and 200 stay in the list until PlaceMarkers
    // drops them.
    for (float v : {-5.0f, 10.0f, 50.0f, 150.0f, 200.0f})
        model.Add(v);
    // Shows that the notifications come after the list is settled. If they came during the
    // removals, the owner would take 10 away on hearing of -5, and 150 would then be reported with
    // index 1 instead of 2. The third notification finds the list already empty.
    model.bOwnerRemovesFirst = true;
    model.PlaceMarkers();
    // Each with the index it had when it went: -5 first, then 150 and 200
    // behind 10 and 50.
    EXPECT_EQ(model.layoutRemoved,
              (std::vector<std::pair<int, float>>{{0, -5.0f}, {2, 150.0f}, {2, 200.0f}}));
    EXPECT_EQ(model.Values(), std::vector<float>{}) << "the owner took 10 and 50 meanwhile";
}

TEST_F(MarkerList, TheCurrentMarkerFallsBackToTheFirst) {
    TestModel model;
    EXPECT_EQ(model.GetCurrentMarker(), nullptr) << "no markers, no current one";
    EXPECT_EQ(model.GetCurrentIndex(), -1);
    CSliderMarker* first = model.Add(20.0f);
    CSliderMarker* chosen = model.Add(50.0f);
    EXPECT_EQ(model.GetCurrentMarker(), first) << "none chosen yet: the first";
    model.SetCurrentMarker(chosen);
    EXPECT_EQ(model.GetCurrentIndex(), 1);
    // The choice is kept as a marker, not as an index, so an insertion in front changes the index
    // from 1 to 2 but not the marker chosen.
    model.Add(10.0f); // moves the chosen one down the list
    EXPECT_EQ(model.GetCurrentMarker(), chosen);
    EXPECT_EQ(model.GetCurrentIndex(), 2);
    EXPECT_EQ(model.IndexOf(first), 1);

    EXPECT_TRUE(model.RemoveMarker(chosen));
    EXPECT_EQ(model.GetCurrentIndex(), 0) << "gone: the first in the list";
    EXPECT_EQ(model.GetCurrentMarker()->m_fValue, 10.0f);
    model.SetCurrentMarker(first);
    model.ResetMarkers();
    EXPECT_EQ(model.GetCurrentMarker(), nullptr);
}

// The list itself clears the references, whoever removes through it.
TEST_F(MarkerList, ListRemovalClearsReferencesByItself) {
    TestModel model;
    CSliderMarker* first = model.Add(20.0f);
    CSliderMarker* second = model.Add(50.0f);
    model.m_pTrackMarker = first;
    model.m_pCurrentMarker = first;
    model.m_pHoverMarker = second;
    EXPECT_EQ(model.m_Markers.IndexOf(second), 1);
    // Goes past the model's RemoveMarker. The references must be cleared here too, since the list
    // deletes the marker and they would be left dangling.
    EXPECT_TRUE(model.m_Markers.Remove(first));
    EXPECT_EQ(model.m_pTrackMarker, nullptr);
    EXPECT_EQ(model.m_pCurrentMarker, nullptr);
    EXPECT_EQ(model.m_pHoverMarker, second);
    // The marker is deleted by now; the pointer serves only as an address to look for and must not
    // be dereferenced.
    EXPECT_EQ(model.m_Markers.IndexOf(first), -1);
    EXPECT_FALSE(model.m_Markers.Remove(first)) << "no longer in the list";

    model.m_pEditMarker = second;
    model.m_Markers.RemoveAll();
    EXPECT_EQ(model.m_pEditMarker, nullptr);
    EXPECT_EQ(model.m_pHoverMarker, nullptr);
    EXPECT_EQ(CountedMarker::s_nLive, 0);
}

TEST_F(MarkerList, RemovingAForeignMarkerDoesNothing) {
    TestModel model;
    model.Add(50.0f);
    // Has the same value and rectangles as the listed marker, so only a search by identity can
    // tell them apart. It lives on the stack, and deleting it would be undefined behaviour.
    CountedMarker foreign(50.0f);
    model.CalcMarkerRects(&foreign);
    model.m_pHoverMarker = &foreign;
    EXPECT_FALSE(model.RemoveMarker(&foreign));
    EXPECT_FALSE(model.RemoveMarker(nullptr));
    EXPECT_EQ(model.GetMarkerCount(), 1);
    EXPECT_TRUE(model.repainted.empty());
    EXPECT_EQ(model.m_pHoverMarker, &foreign);
    EXPECT_EQ(foreign.m_fValue, 50.0f); // still alive
    // The foreign marker is declared after the model and so destroyed before it; without this the
    // model would briefly hold a dangling pointer.
    model.m_pHoverMarker = nullptr;
}

TEST_F(MarkerList, ResetDeletesEverythingOwned) {
    {
        TestModel model;
        model.ResetMarkers(); // empty list: references and colours only
        EXPECT_EQ(model.m_Colors.GetSize(), 0);

        model.Add(1.0f);
        CSliderMarker* m = model.Add(2.0f);
        model.m_pTrackMarker = m;
        model.m_pHoverMarker = m;
        model.m_pNewMarker.reset(new CountedMarker(3.0f));
        model.m_Colors.Add(0x123456u);
        model.ResetMarkers();
        EXPECT_EQ(CountedMarker::s_nLive, 0);
        EXPECT_EQ(model.GetMarkerCount(), 0);
        EXPECT_EQ(model.m_pTrackMarker, nullptr);
        EXPECT_EQ(model.m_pHoverMarker, nullptr);
        EXPECT_EQ(model.m_pNewMarker, nullptr);
        EXPECT_EQ(model.m_Colors.GetSize(), 0);
        // Resetting asks for no repaint, unlike removing a single marker, so a caller that wants
        // the change shown must see to it.
        EXPECT_TRUE(model.repainted.empty());
    }
    {
        // The destructor deletes the list and a pending new marker.
        TestModel model;
        model.Add(1.0f);
        model.Add(2.0f);
        model.m_pNewMarker.reset(new CountedMarker(3.0f));
        // Checked while the model is still in scope, to show that there is something to free; the
        // fixture's check at the end then proves that the destructor freed it.
        EXPECT_EQ(CountedMarker::s_nLive, 3);
    }
}

TEST_F(MarkerList, GetMarkersInListOrder) {
    TestModel model;
    float sentinel = -7.0f;
    // An empty list writes nothing to the buffer, so the sentinel must survive.
    EXPECT_EQ(model.GetMarkers(&sentinel), 0);
    EXPECT_EQ(sentinel, -7.0f);
    EXPECT_TRUE(model.GetMarkerValues().empty());
    model.Add(9.5f);
    CSliderMarker* m = model.Add(0.5f);
    model.Add(4.0f);
    // Order is settled at insertion and is not renewed when a value is written directly. The
    // marker that came first as 0.5 therefore stays first as 99; Reinsert is the way to change a
    // value and keep the order.
    m->m_fValue = 99.0f; // changed in place: keeps its list position
    EXPECT_EQ(model.Values(), (std::vector<float>{99.0f, 4.0f, 9.5f}));
    EXPECT_EQ(model.GetMarkerValues(), model.Values());
}

TEST_F(MarkerList, MemberMappingsReadTheLayout) {
    TestModel model;
    EXPECT_EQ(model.PaintedColumn(50.0f), 110);
    EXPECT_EQ(model.MarkerColumn(50.0f), 110);
    // The inverse of the column mapping: (111 - 10) * 101 / 202 = 50.5.
    EXPECT_EQ(scale::PixelToValue(scale::SpanForm::Double, 111, model.GetAxis()), 50.5);
    EXPECT_TRUE(model.InRange(100.0));
    EXPECT_FALSE(model.InRange(100.5));
    EXPECT_EQ(CMarkerSliderModel::RoundTo(10.5f, 0), 11.0);
    EXPECT_EQ(std::string(model.FormatValue(2.5f)), "2.5");
    // Integer mode changes the text only: 2.5 rounds up to "3".
    model.m_bIntegers = TRUE;
    EXPECT_EQ(std::string(model.FormatValue(2.5f)), "3");
}

} // namespace

// The index a lookup keeps for a marker answers the next lookup only while
// the list is unchanged: every insertion or removal in front of, at or
// behind the marker gives its new index (or none).
TEST_F(MarkerList, AKeptIndexFollowsEveryChangeOfTheList) {
    TestModel model;
    CSliderMarker* m30 = model.Add(30.0f);
    CSliderMarker* m50 = model.Add(50.0f);
    CSliderMarker* m70 = model.Add(70.0f);
    CMarkerList& list = model.m_Markers;
    // This first lookup matters, as it gives the list an index to keep; without it the later
    // checks could pass with no stale index in play.
    EXPECT_EQ(list.IndexOf(m50), 1);
    model.Add(10.0f);
    EXPECT_EQ(list.IndexOf(m50), 2) << "a marker inserted in front of it";
    EXPECT_EQ(list.IndexOf(m70), 3);
    EXPECT_EQ(list.IndexOf(m50), 2) << "another marker looked up in between";
    model.Add(90.0f);
    EXPECT_EQ(list.IndexOf(m50), 2) << "one inserted behind it";
    EXPECT_TRUE(model.RemoveMarker(m30));
    EXPECT_EQ(list.IndexOf(m50), 1) << "one in front of it removed";
    EXPECT_EQ(list.Find(m50), list.Find(m50));
    EXPECT_EQ(list.GetAt(list.Find(m50)), m50);
    // The list is now 10, 50, 70, 90. Changing 50 to 80 moves it behind 70, so the returned index
    // is 2, the place in the order after the move.
    EXPECT_EQ(model.Reinsert(m50, 80.0f, true), 2);
    EXPECT_EQ(list.IndexOf(m50), 2) << "moved past a neighbour";
    EXPECT_EQ(list.GetAt(list.Find(m50)), m50);
    // Take hands ownership to the caller, so the marker stays alive while it is outside the list
    // and can go back in. It still has the value 80 and returns to index 2, between 70 and 90.
    std::unique_ptr<CSliderMarker> taken = list.Take(m50);
    EXPECT_EQ(list.IndexOf(m50), -1) << "taken out";
    EXPECT_EQ(list.Find(m50), nullptr);
    list.Insert(std::move(taken));
    EXPECT_EQ(list.IndexOf(m50), 2) << "back in";
    list.RemoveAll();
    EXPECT_EQ(list.IndexOf(m50), -1) << "every marker gone";
    EXPECT_EQ(list.IndexOf(nullptr), -1);
}

// Whatever changes the markers in the list changes its revision, so what is
// derived from them is known to be stale; a lookup and a marker's
// rectangles set outside the list (SetRects) change nothing.
TEST_F(MarkerList, EveryChangeOfTheMarkersChangesTheRevision) {
    TestModel model;
    model.Add(20.0f);
    CSliderMarker* m50 = model.Add(50.0f);
    struct Case {
        const char* name;
        std::function<void()> apply;
        bool bChanges;
    };
    // Declared outside the list for the cases that must leave the revision alone.
    CSliderMarker outside;
    // The cases share one model and run in order, each on the list the one before left behind. The
    // removal at index 0 takes the marker at 20, so m50 is still alive up to the final reset.
    const Case cases[] = {
        {"an insertion", [&] { model.Add(80.0f); }, true},
        {"a lookup", [&] { model.IndexOf(m50); }, false},
        {"a failed removal", [&] { model.RemoveMarker(&outside); }, false},
        {"rectangles set outside the list", [&] { model.SetRectsOf(outside); }, false},
        {"a marker's rectangles set", [&] { model.CalcMarkerRects(m50); }, true},
        {"a move to another value", [&] { model.Reinsert(m50, 60.0f, true); }, true},
        {"the layout", [&] { model.PlaceMarkers(); }, true},
        {"a removal", [&] { model.RemoveMarker(model.GetMarkerAt(0)); }, true},
        {"a new marker placed", [&] { model.PlaceNew(30.0f); }, true},
        {"every marker gone", [&] { model.ResetMarkers(); }, true},
    };
    for (const Case& c : cases) {
        // Only a difference is tested, not its size or direction, so code that uses the revision
        // should compare it for equality.
        const unsigned nBefore = model.m_Markers.Revision();
        c.apply();
        EXPECT_EQ(model.m_Markers.Revision() != nBefore, c.bChanges) << c.name;
    }
}

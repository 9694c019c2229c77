// The axis frame: worked numbers of the mapping between axis coordinates
// (along, across) and the client's x and y, for each orientation and
// direction, and of the keys and the side scale it decides.
#include "model/axis_frame.h"

#include <gtest/gtest.h>

namespace {

using axisframe::ArrowKey;
using axisframe::Frame;
using axisframe::FrameFor;

// A vertical slider of 60 x 200 as Wine's trackbar lays it out: channel
// (5, 8, 20, 192) in client coordinates. In the frame the axis runs along x:
// the channel is (8, 5, 192, 20), so the track (2 pixels in at each end) is
// columns 10 to 190 of the axis, rows 10 to 190 of the client, min at the top.
TEST(AxisFrame, AVerticalFrameRunsTheAxisDownTheHeight) {
    const Frame frame = FrameFor(true, false, 60, 200);
    EXPECT_EQ(frame.nLength, 200);
    EXPECT_EQ(frame.ToFrame(CRect(0, 0, 60, 200)), CRect(0, 0, 200, 60));
    EXPECT_EQ(frame.ToFrame(CRect(5, 8, 20, 192)), CRect(8, 5, 192, 20));
    EXPECT_EQ(frame.ToClient(CRect(8, 5, 192, 20)), CRect(5, 8, 20, 192));
    // A marker on axis column 99: its body, columns 93 to 104 and rows 2 to
    // 19 of the frame, is rows 93 to 104 and columns 2 to 19 of the client.
    EXPECT_EQ(frame.ToClient(CRect(93, 2, 105, 20)), CRect(2, 93, 20, 105));
    EXPECT_EQ(frame.ToFrame(CPoint(12, 55)), CPoint(55, 12));
    EXPECT_EQ(frame.ToClient(CPoint(55, 12)), CPoint(12, 55));
    EXPECT_EQ(frame.AlongToClient(10), 10);
    EXPECT_FALSE(frame.IsIdentity());
}

// Reversed, max at the start: axis column a of a client 200 long is client
// pixel 199 - a, and a rectangle's columns [l, r) are [200 - r, 200 - l).
TEST(AxisFrame, AReversedFrameCountsTheAxisFromTheOtherEnd) {
    struct Row {
        const char* name;
        bool bVertical;
        CPoint client;
        CPoint frame;
        CRect rcFrame;
        CRect rcClient;
    };
    const Row rows[] = {
        // The horizontal host layout of 246 x 36: axis column 10 (min) is
        // client column 235, column 234 (max on the classic axis) is 11.
        {"horizontal", false, {235, 12}, {10, 12}, {116, 2, 128, 20}, {118, 2, 130, 20}},
        {"horizontal", false, {11, 30}, {234, 30}, {8, 5, 238, 20}, {8, 5, 238, 20}},
        // Vertical, 60 x 200: client row 55 is axis column 144; the body at
        // axis columns 93 to 104 is client rows 95 to 106.
        {"vertical", true, {12, 55}, {144, 12}, {93, 2, 105, 20}, {2, 95, 20, 107}},
    };
    for (const Row& row : rows) {
        const Frame frame =
            row.bVertical ? FrameFor(true, true, 60, 200) : FrameFor(false, true, 246, 36);
        EXPECT_EQ(frame.ToFrame(row.client), row.frame) << row.name;
        EXPECT_EQ(frame.ToClient(row.frame), row.client) << row.name;
        EXPECT_EQ(frame.ToClient(row.rcFrame), row.rcClient) << row.name;
        EXPECT_EQ(frame.ToFrame(row.rcClient), row.rcFrame) << row.name;
    }
}

TEST(AxisFrame, AHorizontalFrameIsTheClientsOwn) {
    const Frame frame = FrameFor(false, false, 246, 36);
    EXPECT_TRUE(frame.IsIdentity());
    EXPECT_EQ(frame.ToFrame(CRect(8, 5, 238, 20)), CRect(8, 5, 238, 20));
    EXPECT_EQ(frame.ToClient(CPoint(77, 12)), CPoint(77, 12));
}

// A vertical channel reported wide and flat is swapped already: taken as
// the frame's, reversed only where the frame is.
TEST(AxisFrame, AVerticalChannelReportedSwappedIsTakenAsItIs) {
    EXPECT_EQ(axisframe::ChannelToFrame(FrameFor(true, false, 60, 200), CRect(8, 5, 192, 20)),
              CRect(8, 5, 192, 20));
    EXPECT_EQ(axisframe::ChannelToFrame(FrameFor(true, true, 60, 200), CRect(8, 5, 190, 20)),
              CRect(10, 5, 192, 20));
    EXPECT_EQ(axisframe::ChannelToFrame(FrameFor(true, false, 60, 200), CRect(5, 8, 20, 192)),
              CRect(8, 5, 192, 20));
}

TEST(AxisFrame, TheArrowAndPageKeysGoTheWayTheyPoint) {
    using keys::Key;
    struct Row {
        bool bVertical;
        bool bReversed;
        ArrowKey arrow;
        bool bTaken;
        Key key;
    };
    const Row rows[] = {
        {false, false, ArrowKey::Left, true, Key::Left},
        {false, false, ArrowKey::PageDown, true, Key::PageDown},
        {false, false, ArrowKey::Up, false, Key::Left},
        {false, false, ArrowKey::Down, false, Key::Left},
        {true, false, ArrowKey::Up, true, Key::Left},
        {true, false, ArrowKey::Down, true, Key::Right},
        {true, false, ArrowKey::PageUp, true, Key::PageUp},
        {true, false, ArrowKey::Right, true, Key::Right},
        {true, true, ArrowKey::Up, true, Key::Right},
        {true, true, ArrowKey::PageUp, true, Key::PageDown},
        {true, true, ArrowKey::Down, true, Key::Left},
        {false, true, ArrowKey::Left, true, Key::Right},
        {false, true, ArrowKey::PageDown, true, Key::PageUp},
    };
    for (const Row& row : rows) {
        Key key = Key::Left;
        const bool bTaken =
            axisframe::KeyOnFrame(FrameFor(row.bVertical, row.bReversed, 60, 200), row.arrow, key);
        EXPECT_EQ(bTaken, row.bTaken) << static_cast<int>(row.arrow);
        if (bTaken) {
            EXPECT_EQ(key, row.key)
                << row.bVertical << row.bReversed << static_cast<int>(row.arrow);
        }
    }
}

// Beside a vertical axis: channel edge 20, thumb edge 25; the ticks end 2
// pixels of 96 DPI past the thumb (3 at 144 DPI, 4 at 192), the labels 2 more.
TEST(AxisFrame, TheSideScaleFollowsTheMarkersPoints) {
    struct Row {
        int nDpi, nTickEnd, nLabelLeft;
    };
    for (const Row& row : {Row{96, 27, 29}, Row{144, 28, 31}, Row{192, 29, 33}}) {
        const axisframe::SideScale side = axisframe::SideScaleAt(20, 25, row.nDpi);
        EXPECT_EQ(side.nTickStart, 20);
        EXPECT_EQ(side.nTickEnd, row.nTickEnd) << row.nDpi;
        EXPECT_EQ(side.nLabelLeft, row.nLabelLeft) << row.nDpi;
    }
}

} // namespace

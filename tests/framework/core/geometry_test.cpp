/*
 * Checks the rectangle, point and size types against literal expected values. Containment, union
 * and intersection run as tables whose row names label a failure, while the shape changes act in
 * turn on one rectangle, so each expectation there depends on the steps before it. The rules held
 * to are that right and bottom edges lie outside, that a rectangle without positive width and
 * height is empty, and that arithmetic at the integer limits still gives a fixed result.
 */
#include "framework/core/geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct PtRow {
    const char* name;
    CRect rect;
    CPoint point;
    bool inside;
};

TEST(CRect, Containment) {
    const CRect r(10, 20, 30, 40);
    const PtRow rows[] = {
        {"top_left_corner", r, CPoint(10, 20), true},
        {"last_pixel", r, CPoint(29, 39), true},
        {"right_edge_excluded", r, CPoint(30, 25), false},
        {"bottom_edge_excluded", r, CPoint(15, 40), false},
        {"left_of", r, CPoint(9, 25), false},
        {"above", r, CPoint(15, 19), false},
        {"empty_rect", CRect(), CPoint(0, 0), false},
        {"zero_width", CRect(5, 5, 5, 10), CPoint(5, 6), false},
        {"inverted", CRect(30, 40, 10, 20), CPoint(15, 25), false},
    };
    for (const PtRow& row : rows)
        EXPECT_EQ(row.rect.PtInRect(row.point) != FALSE, row.inside) << row.name;
}

struct TwoRectRow {
    const char* name;
    CRect a;
    CRect b;
    CRect expected;
    BOOL result;
};

TEST(CRect, Union) {
    const TwoRectRow rows[] = {
        {"overlapping", CRect(0, 0, 10, 10), CRect(5, 5, 20, 15), CRect(0, 0, 20, 15), TRUE},
        {"disjoint", CRect(0, 0, 2, 2), CRect(8, 9, 10, 10), CRect(0, 0, 10, 10), TRUE},
        {"first_empty_ignored", CRect(), CRect(5, 5, 20, 15), CRect(5, 5, 20, 15), TRUE},
        {"flat_far_away_ignored", CRect(100, 100, 200, 100), CRect(1, 2, 3, 4), CRect(1, 2, 3, 4),
         TRUE},
        {"both_empty", CRect(3, 3, 3, 9), CRect(), CRect(), FALSE},
    };
    for (const TwoRectRow& row : rows) {
        // The 7s match no row's expected value, so a call that returns FALSE without writing its
        // result is caught too: both_empty must turn them into zeros.
        CRect u(7, 7, 7, 7);
        EXPECT_EQ(u.UnionRect(&row.a, &row.b), row.result) << row.name;
        EXPECT_EQ(u, row.expected) << row.name;
    }
}

TEST(CRect, Intersection) {
    const TwoRectRow rows[] = {
        {"overlapping", CRect(0, 0, 10, 10), CRect(5, 5, 20, 15), CRect(5, 5, 10, 10), TRUE},
        {"touching", CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), CRect(), FALSE},
        {"one_empty", CRect(), CRect(0, 0, 10, 10), CRect(), FALSE},
    };
    for (const TwoRectRow& row : rows) {
        CRect i(7, 7, 7, 7);
        EXPECT_EQ(i.IntersectRect(&row.a, &row.b), row.result) << row.name;
        EXPECT_EQ(i, row.expected) << row.name;
    }
}

TEST(CRect, ShapeOperations) {
    CRect r(10, 5, 212, 20);
    // A negative amount shrinks: left becomes 10 + 2 = 12 and right 212 - 2 = 210.
    r.InflateRect(-2, 0);
    EXPECT_EQ(r, CRect(12, 5, 210, 20));
    EXPECT_EQ(r.Width(), 198);
    EXPECT_EQ(r.Height(), 15);
    r.DeflateRect(1, 1);
    EXPECT_EQ(r, CRect(13, 6, 209, 19));
    // Each side moves outward by its own amount: 13 - 1, 6 - 2, 209 + 3 and 19 + 4.
    r.InflateRect(CRect(1, 2, 3, 4));
    EXPECT_EQ(r, CRect(12, 4, 212, 23));
    r.OffsetRect(-12, 1);
    EXPECT_EQ(r, CRect(0, 5, 200, 24));
    // The vertical centre is (5 + 24) / 2 = 14.5, and the half is dropped.
    EXPECT_EQ(r.CenterPoint(), CPoint(100, 14));
    EXPECT_EQ(r.TopLeft(), CPoint(0, 5));
    EXPECT_EQ(r.BottomRight(), CPoint(200, 24));

    CRect n(30, 40, 10, 20);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(10, 20, 30, 40));
    EXPECT_FALSE(n.IsRectEmpty());
    EXPECT_TRUE(n.EqualRect(CRect(10, 20, 30, 40)));
    n.SetRectEmpty();
    // Null asks for four zero coordinates, empty just for a missing width or height, so (5, 5, 5,
    // 9) is empty but not null.
    EXPECT_TRUE(n.IsRectNull());
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());

    // Extreme coordinates give defined results.
    const CRect wide(INT_MIN, 0, INT_MAX, 1);
    // INT_MIN + INT_MAX is -1, and half of it truncates to 0.
    EXPECT_EQ(wide.CenterPoint().x, 0);
    EXPECT_EQ(wide.Width(), -1); // wraps as on the 32-bit platform
}

TEST(CRect, DefaultsAndConversions) {
    const CRect r;
    EXPECT_TRUE(r.IsRectNull());
    const CPoint p;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    const CSize s;
    EXPECT_EQ(s.cx, 0);
    RECT raw = {1, 2, 3, 4};
    CRect c(raw);
    // The conversion points at the rectangle itself, not at a copy, so the write through lp must
    // show in c.
    LPRECT lp = c;
    lp->left = 0;
    EXPECT_EQ(c.left, 0);
    EXPECT_EQ(CPoint(5, 7) - CPoint(2, 3), CSize(3, 4));
    EXPECT_EQ(CPoint(5, 7) + CSize(1, 1), CPoint(6, 8));
}

} // namespace

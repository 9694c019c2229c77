/*
 * Implements point and rectangle arithmetic on LONG coordinates. Sums and differences that could
 * leave the 32-bit range are formed in 64 bits and narrowed by Wrap, so they wrap instead of
 * overflowing. Union and intersection share one emptiness test with IsRectEmpty, and both store an
 * all-zero rectangle when they return FALSE. Edges are kept as given: a rectangle may be inverted
 * until NormalizeRect is called.
 */
#include "framework/core/geometry.h"

#include <algorithm>
#include <cstdint>

namespace {

// Coordinate arithmetic in 64 bits, narrowed back the way a 32-bit machine
// wraps, so extreme coordinates give a defined result instead of overflow.
LONG Wrap(std::int64_t v) {
    // Keeps the low 32 bits: 2147483648 comes back as -2147483648.
    return static_cast<LONG>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

bool Empty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

} // namespace

void CPoint::Offset(int xOffset, int yOffset) {
    x = Wrap(std::int64_t{x} + xOffset);
    y = Wrap(std::int64_t{y} + yOffset);
}

CPoint CPoint::operator+(SIZE size) const {
    CPoint p(*this);
    p.Offset(size);
    return p;
}

CPoint CPoint::operator-(SIZE size) const {
    CPoint p(*this);
    // The negation is done in 64 bits because the lowest LONG has no positive counterpart; it
    // wraps to itself, and Offset still lands on the wrapped difference.
    p.Offset(Wrap(-std::int64_t{size.cx}), Wrap(-std::int64_t{size.cy}));
    return p;
}

CSize CPoint::operator-(POINT point) const {
    return CSize(Wrap(std::int64_t{x} - point.x), Wrap(std::int64_t{y} - point.y));
}

CRect::CRect(LPCRECT lpSrcRect) : RECT{0, 0, 0, 0} {
    if (lpSrcRect)
        static_cast<RECT&>(*this) = *lpSrcRect;
}

CRect::CRect(POINT topLeft, SIZE size)
    : RECT{topLeft.x, topLeft.y, Wrap(std::int64_t{topLeft.x} + size.cx),
           Wrap(std::int64_t{topLeft.y} + size.cy)} {}

CRect::CRect(POINT topLeft, POINT bottomRight)
    : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

// Negative for inverted edges. A span beyond 32 bits wraps too: left -2147483648 and right
// 2147483647 give -1, although IsRectEmpty, which compares edges, returns FALSE.
int CRect::Width() const {
    return Wrap(std::int64_t{right} - left);
}

int CRect::Height() const {
    return Wrap(std::int64_t{bottom} - top);
}

// The mean lies between the two edges, so the casts lose nothing. Division truncates toward zero:
// edges 0 and 5 give 2, -5 and 0 give -2.
CPoint CRect::CenterPoint() const {
    return CPoint(static_cast<int>((std::int64_t{left} + right) / 2),
                  static_cast<int>((std::int64_t{top} + bottom) / 2));
}

BOOL CRect::IsRectEmpty() const {
    return Empty(*this) ? TRUE : FALSE;
}

BOOL CRect::IsRectNull() const {
    return (left == 0 && top == 0 && right == 0 && bottom == 0) ? TRUE : FALSE;
}

BOOL CRect::PtInRect(POINT point) const {
    return (point.x >= left && point.x < right && point.y >= top && point.y < bottom) ? TRUE
                                                                                      : FALSE;
}

BOOL CRect::EqualRect(LPCRECT lpRect) const {
    return (lpRect && *this == *lpRect) ? TRUE : FALSE;
}

void CRect::SetRect(int x1, int y1, int x2, int y2) {
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
}

// A null source leaves the rectangle unchanged, whereas the pointer constructor yields zeros.
void CRect::CopyRect(LPCRECT lpSrcRect) {
    if (lpSrcRect)
        *this = *lpSrcRect;
}

// Negative amounts shrink and may cross the edges: left 0, right 10 with x = -6 becomes left 6,
// right 4, which counts as empty.
void CRect::InflateRect(int x, int y) {
    left = Wrap(std::int64_t{left} - x);
    top = Wrap(std::int64_t{top} - y);
    right = Wrap(std::int64_t{right} + x);
    bottom = Wrap(std::int64_t{bottom} + y);
}

void CRect::InflateRect(const RECT& rect) {
    left = Wrap(std::int64_t{left} - rect.left);
    top = Wrap(std::int64_t{top} - rect.top);
    right = Wrap(std::int64_t{right} + rect.right);
    bottom = Wrap(std::int64_t{bottom} + rect.bottom);
}

void CRect::DeflateRect(const RECT& rect) {
    left = Wrap(std::int64_t{left} + rect.left);
    top = Wrap(std::int64_t{top} + rect.top);
    right = Wrap(std::int64_t{right} - rect.right);
    bottom = Wrap(std::int64_t{bottom} - rect.bottom);
}

void CRect::OffsetRect(int x, int y) {
    left = Wrap(std::int64_t{left} + x);
    top = Wrap(std::int64_t{top} + y);
    right = Wrap(std::int64_t{right} + x);
    bottom = Wrap(std::int64_t{bottom} + y);
}

void CRect::NormalizeRect() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    const bool use1 = lpRect1 && !Empty(*lpRect1);
    const bool use2 = lpRect2 && !Empty(*lpRect2);
    if (!use1 && !use2) {
        SetRectEmpty();
        return FALSE;
    }
    if (!use1) {
        *this = *lpRect2;
        return TRUE;
    }
    if (!use2) {
        *this = *lpRect1;
        return TRUE;
    }
    // The arguments are computed before SetRect writes any edge, so either input may be this
    // rectangle itself.
    SetRect(std::min(lpRect1->left, lpRect2->left), std::min(lpRect1->top, lpRect2->top),
            std::max(lpRect1->right, lpRect2->right), std::max(lpRect1->bottom, lpRect2->bottom));
    return TRUE;
}

BOOL CRect::IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) {
    if (!lpRect1 || !lpRect2 || Empty(*lpRect1) || Empty(*lpRect2)) {
        SetRectEmpty();
        return FALSE;
    }
    // Built in a local, so an input may alias this rectangle. Spans 0 to 10 and 10 to 20 give left
    // 10, right 10: rectangles that only touch do not intersect.
    const RECT r{std::max(lpRect1->left, lpRect2->left), std::max(lpRect1->top, lpRect2->top),
                 std::min(lpRect1->right, lpRect2->right),
                 std::min(lpRect1->bottom, lpRect2->bottom)};
    if (Empty(r)) {
        SetRectEmpty();
        return FALSE;
    }
    *this = r;
    return TRUE;
}

CRect& CRect::operator=(const RECT& srcRect) {
    // The cast selects RECT's own assignment; without it this operator would call itself forever.
    static_cast<RECT&>(*this) = srcRect;
    return *this;
}

bool CRect::operator==(const RECT& rect) const {
    return left == rect.left && top == rect.top && right == rect.right && bottom == rect.bottom;
}

// CPoint, CSize and CRect: value types over POINT, SIZE and RECT with the
// usual members. Portable: the rectangle rules of the window system are
// implemented here, not called, so they also hold natively.
//
// Containment: left <= x < right and top <= y < bottom; a rectangle whose
// width or height is not positive is empty and contains no point.
// Unlike the classic classes, default construction gives zeros.
#pragma once

#include "framework/core/types.h"

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}

    void Offset(int xOffset, int yOffset);
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    CPoint operator+(SIZE size) const;
    CPoint operator-(SIZE size) const;
    CSize operator-(POINT point) const;
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    explicit CRect(LPCRECT lpSrcRect);
    CRect(POINT topLeft, SIZE size);
    CRect(POINT topLeft, POINT bottomRight);

    int Width() const;
    int Height() const;
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const;

    // Width or height not positive.
    BOOL IsRectEmpty() const;
    // All four coordinates zero.
    BOOL IsRectNull() const;
    BOOL PtInRect(POINT point) const;
    BOOL EqualRect(LPCRECT lpRect) const;

    void SetRect(int x1, int y1, int x2, int y2);
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT lpSrcRect);

    // Positive amounts grow the rectangle on both sides.
    void InflateRect(int x, int y);
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Moves left, top outwards by rect.left, rect.top; right, bottom by rect.right, rect.bottom.
    void InflateRect(const RECT& rect);
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT& rect);
    void OffsetRect(int x, int y);
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect();

    // Smallest rectangle holding both; empty inputs are ignored. Both empty:
    // the result is all zeros and FALSE is returned.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2);
    // Common part; none (or an empty input): all zeros and FALSE.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2);

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    CRect& operator=(const RECT& srcRect);
    bool operator==(const RECT& rect) const;
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
};

// The slider's picture kept between paints. A paint with nothing changed
// since the last one (an expose) only copies the kept picture; a drag step
// recomposes only the columns the dragged marker left and entered, from
// layers kept for the drag; any other change composes the whole picture
// again. Every pixel of the kept picture is the one a full composition of
// the current state gives.
//
// What is kept is decided in one place: the picture key, a copy of every
// input of the composition (layout, range, modes, colours, font, focus, the
// markers and which one is dragged). A key that differs from the one the
// picture was made from is what drops it; Drop() drops it by hand.
#pragma once

#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "framework/core/types.h"

#include <vector>

// Every input of the slider's composition.
struct CSliderPictureKey {
    struct Marker {
        float fValue = 0.0f;
        CRect rcBody, rcLeftPoint, rcRightPoint;
    };
    CRect rcClient, rcChannel, rcTrack, rcThumb;
    float fMin = 0.0f;
    float fMax = 0.0f;
    int nTicStep = 0;
    BOOL bIntegers = FALSE;
    BOOL bShowColors = FALSE;
    bool bFocus = false;
    bool bEnabled = true;
    HGDIOBJ hFont = NULL;
    std::vector<COLORREF> sysColors; // every system colour the drawing uses
    std::vector<COLORREF> bandColors;
    std::vector<Marker> markers; // in list order
    int nTracked = -1;           // list index of the dragged marker, or -1

    bool operator==(const CSliderPictureKey& other) const;
    // Equal but for the value and rectangles of marker nIndex.
    bool SameButMarker(const CSliderPictureKey& other, int nIndex) const;
};

// What the cache composes from: the slider's drawing, in the order a full
// composition runs it. Each part draws only what meets the DC's clip box.
class CSliderPicture {
public:
    // Fills key with the current inputs (its vectors keep their room).
    virtual void GetPictureKey(CSliderPictureKey& key) const = 0;
    // Background, channel, focus frame, scale, marker lines and labels.
    virtual void DrawBase(CDC& dc, CPen& linePen) = 0;
    virtual void DrawBands(CDC& dc) = 0;
    // The shapes of the markers at list indices nFirst to nEnd - 1.
    virtual void DrawShapes(CDC& dc, int nFirst, int nEnd) = 0;

protected:
    ~CSliderPicture() = default;
};

// A top-down 32-bit DIB section selected into its own memory DC, with its
// pixels at hand (0x00RRGGBB, row after row).
class CPictureSurface {
public:
    CPictureSurface() = default;
    ~CPictureSurface();
    CPictureSurface(const CPictureSurface&) = delete;
    CPictureSurface& operator=(const CPictureSurface&) = delete;

    // FALSE when the DC or the bitmap cannot be made; the surface is then empty.
    BOOL Create(int cx, int cy);
    void Release();
    bool IsEmpty() const { return m_pBits == nullptr; }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    CDC& DC() { return m_dc; }
    // The pixels after GDI has finished drawing into them.
    DWORD* Pixels();
    const DWORD* Pixels() const;

private:
    CDC m_dc;
    CBitmap m_bitmap;
    HGDIOBJ m_hOldBitmap = NULL;
    DWORD* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
};

class CSliderPaintCache {
public:
    // Brings the kept picture up to date with the source's current state and
    // returns it; NULL when no surface of the client's size can be made (the
    // caller then composes as it would without the cache). A line pen that
    // cannot be made throws CResourceException* with the picture dropped.
    const CPictureSurface* Update(CSliderPicture& source);
    // Forgets the picture and the drag layers; the next Update composes anew.
    void Drop();

private:
    bool EnsureSurfaces(int cx, int cy);
    // Base, shapes under and over the dragged marker, for the key's drag.
    void BuildLayers(CSliderPicture& source, const CSliderPictureKey& key, CPen& linePen);
    // The picture in rc from the layers, the bands and the dragged shape.
    void ComposeFromLayers(CSliderPicture& source, const CSliderPictureKey& key, const CRect& rc);

    CPictureSurface m_picture;
    CSliderPictureKey m_current; // filled by each Update, kept for the next
    CSliderPictureKey m_key;     // what m_picture shows, when m_bPictureValid
    bool m_bPictureValid = false;

    // The drag layers: everything below the bands and shapes (the dragged
    // marker has no line or label), and the shapes before and after the
    // dragged marker in list order over the key colour m_dwTransparent.
    CPictureSurface m_base;
    CPictureSurface m_under;
    CPictureSurface m_over;
    CSliderPictureKey m_layerKey; // what the layers show, when m_bLayersValid
    bool m_bLayersValid = false;
    DWORD m_dwTransparent = 0;
};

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
//
// A drag step reads no more than it may have changed: every input but the
// markers, their number and the revision of the marker list, and the
// dragged marker (CSliderStepKey). While all of those but the dragged
// marker equal what the picture shows, no other marker can have changed
// (the list's revision counts every change of a marker but the drag's own
// move of the dragged one, model/marker_list.h), and only the dragged
// marker's entry of the key is brought up to date.
#pragma once

#include "framework/window/gdi.h"
#include "framework/core/geometry.h"
#include "framework/core/types.h"
#include "model/band_search.h"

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
    int nDecimals = 1;      // of the value texts
    float fTickStep = 0.0f; // the host's tick step, 0 for none
    BOOL bShowColors = FALSE;
    bool bFocus = false;
    bool bEnabled = true;
    HGDIOBJ hFont = NULL;
    // The background the parent gives (WM_CTLCOLORSTATIC): its brush's
    // style (BS_NULL for none: the face colour) and colour, and the handle
    // and pattern of a brush that is not solid, whose pixels its colour
    // alone does not tell.
    UINT nBackStyle = 0;
    COLORREF clrBack = 0;
    HBRUSH hBackBrush = NULL;
    ULONG_PTR backHatch = 0;
    std::vector<COLORREF> sysColors; // every system colour the drawing uses
    std::vector<COLORREF> bandColors;
    std::vector<Marker> markers; // in list order
    int nTracked = -1;           // list index of the dragged marker, or -1
    // Not an input, never compared: the marker list's revision when the
    // markers were read.
    unsigned nRevision = 0;

    bool operator==(const CSliderPictureKey& other) const;
    // Equal in everything but the markers and which one is dragged.
    bool SameInputs(const CSliderPictureKey& other) const;
    // Equal in everything but the markers (the dragged index included).
    bool SameButMarkers(const CSliderPictureKey& other) const;
    // Equal but for the value and rectangles of marker nIndex.
    bool SameButMarker(const CSliderPictureKey& other, int nIndex) const;
};

// What a drag step may have changed, read without a walk over the markers.
struct CSliderStepKey {
    CSliderPictureKey inputs; // every input but the markers (left empty), the revision
    size_t nMarkers = 0;
    CSliderPictureKey::Marker tracked; // marker inputs.nTracked, when it is 0 or more
};

// How the scale's labels are drawn: each by TextOut, or copied from
// renderings kept per text, which every composition of the kept picture
// uses: a crowded slider draws the same texts on many columns, and picture
// after picture (the same pixels either way).
enum class LabelDrawing { Text, Kept };

// What the cache composes from: the slider's drawing, in the order a full
// composition runs it. Each part draws only what meets the DC's clip box.
class CSliderPicture {
public:
    // Fills key with the current inputs (its vectors keep their room).
    virtual void GetPictureKey(CSliderPictureKey& key) const = 0;
    virtual void GetStepKey(CSliderStepKey& step) const = 0;
    // Background, channel and focus frame: nothing that depends on the
    // markers.
    virtual void DrawBackground(CDC& dc) = 0;
    // The scale, the marker lines and the labels, over the background.
    virtual void DrawScale(CDC& dc, CPen& linePen, LabelDrawing labels) = 0;
    virtual void DrawBands(CDC& dc) = 0;
    // The bands of each run between key's markers (band i from marker
    // i - 1 to marker i), as DrawBands draws them, within target's clip.
    virtual void DrawBandRuns(CClippedSurface& target, const CSliderPictureKey& key,
                              const std::vector<bands::BandRun>& runs) = 0;
    // Where the bands end and begin at each of key's markers.
    virtual void GetBandEdges(const CSliderPictureKey& key, bands::BandEdges& edges) const = 0;
    // The shapes of the markers at list indices nFirst to nEnd - 1.
    virtual void DrawShapes(CDC& dc, int nFirst, int nEnd) = 0;
    // The shape of one marker, as DrawShapes draws it, within target's clip.
    virtual void DrawMarkerShape(CClippedSurface& target, const CSliderPictureKey::Marker& m) = 0;
    // Where marker m of the current inputs can leave ink: its shape and,
    // with bLabelled, its line and label.
    virtual CRect MarkerInk(const CSliderPictureKey::Marker& m, bool bLabelled) = 0;

protected:
    ~CSliderPicture() = default;
};

class CSliderPaintCache {
public:
    // Brings the kept picture up to date with the source's current state and
    // returns it; NULL when no surface of the client's size can be made (the
    // caller then composes as it would without the cache). pChanged, when
    // given, receives the area whose pixels may differ from the picture the
    // last Update returned (empty for an expose). A line pen that cannot be
    // made throws CResourceException* with the picture dropped.
    const CMemorySurface* Update(CSliderPicture& source, CRect* pChanged = nullptr);
    // Forgets the picture and the drag layers; the next Update composes anew.
    void Drop();

private:
    bool EnsureSurfaces(int cx, int cy);

    // One path a change can take: its test (which may find rcChanged) and
    // what brings the picture up to date on it (setting rcChanged, the area
    // whose pixels may differ). bWholeKey: the test reads m_current.
    struct Path {
        bool bWholeKey;
        bool (CSliderPaintCache::*takes)(CSliderPicture& source, CRect& rcChanged);
        void (CSliderPaintCache::*take)(CSliderPicture& source, CRect& rcChanged);
    };
    static const Path kPaths[];
    // A drag step read in m_step: only the dragged marker differs from the
    // picture's key, which the layers hold.
    bool IsStepRead(CSliderPicture& source, CRect& rcChanged);
    void TakeStepRead(CSliderPicture& source, CRect& rcChanged);
    // m_current equals what the picture shows.
    bool IsExpose(CSliderPicture& source, CRect& rcChanged);
    void TakeExpose(CSliderPicture& source, CRect& rcChanged);
    // m_current differs from the picture's key only in the dragged marker,
    // and the layers hold.
    bool IsDragStep(CSliderPicture& source, CRect& rcChanged);
    void TakeDragStep(CSliderPicture& source, CRect& rcChanged);
    // m_current differs from the layers' key only in the dragged marker.
    bool IsOnLayers(CSliderPicture& source, CRect& rcChanged);
    void TakeOnLayers(CSliderPicture& source, CRect& rcChanged);
    // m_current differs from the picture's key only in its markers, none
    // dragged: rcChanged is where.
    bool IsMarkerChange(CSliderPicture& source, CRect& rcChanged);
    void TakeMarkerChange(CSliderPicture& source, CRect& rcChanged);
    // Any change: the whole picture.
    bool IsAnyChange(CSliderPicture& source, CRect& rcChanged);
    void TakeWhole(CSliderPicture& source, CRect& rcChanged);

    CRect AllOfPicture() const;
    // The columns a drag step from was to now changes, within the picture.
    CRect DragStepArea(const CSliderPictureKey::Marker& was,
                       const CSliderPictureKey::Marker& now) const;
    // The picture in rc composed from the layers for m_current, which
    // becomes its key.
    void ComposeOnLayers(CSliderPicture& source, const CRect& rc, CRect& rcChanged);
    // Base, shapes under and over the dragged marker, for the key's drag.
    void BuildLayers(CSliderPicture& source, const CSliderPictureKey& key, CPen& linePen);
    // The picture in rc from the layers, the bands and the dragged shape.
    void ComposeFromLayers(CSliderPicture& source, const CSliderPictureKey& key, const CRect& rc);
    // Where the picture of key differs from that of m_key when the two
    // differ only in their markers, none dragged; empty when they differ
    // otherwise (the whole picture is composed then).
    CRect MovedMarkersArea(CSliderPicture& source, const CSliderPictureKey& key) const;
    // Brings m_back up to date with key's background; false when no
    // surface can be made for it.
    bool KeepBackground(CSliderPicture& source, const CSliderPictureKey& key);
    // The whole composition, clipped to rc.
    void ComposeClipped(CSliderPicture& source, const CSliderPictureKey& key, const CRect& rc,
                        CPen& linePen);

    CMemorySurface m_picture;
    CSliderPictureKey m_current; // filled by each Update, kept for the next
    CSliderPictureKey m_key;     // what m_picture shows, when m_bPictureValid
    bool m_bPictureValid = false;
    CSliderStepKey m_step; // filled by each Update while the layers hold

    // The drag layers: everything below the bands and shapes (the dragged
    // marker has no line or label), and the shapes before and after the
    // dragged marker in list order over the key colour m_dwTransparent.
    CMemorySurface m_base;
    CMemorySurface m_under;
    CMemorySurface m_over;
    CSliderPictureKey m_layerKey; // what the layers show, when m_bLayersValid
    bool m_bLayersValid = false;
    DWORD m_dwTransparent = 0;
    // The bands' edges at the layer key's markers, and whether all but the
    // dragged one's are in order: then a step fills only the bands that
    // reach into its columns (bands::BandsMeeting), else every band.
    bands::BandEdges m_edges;
    bool m_bEdgesInOrder = false;
    // While both are valid, m_key differs from m_layerKey at most in the
    // dragged marker.

    // The background alone (DrawBackground), which a change of the markers
    // leaves as it is: copied under a clipped composition and under the drag
    // layers' base instead of drawn. Kept across Drop, since its key holds
    // every input but the markers (and which one is dragged).
    CMemorySurface m_back;
    CSliderPictureKey m_backKey; // what m_back shows, when m_bBackValid
    bool m_bBackValid = false;
};

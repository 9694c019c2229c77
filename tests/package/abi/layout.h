// The layout of the installed classes as one unit sees it: the size of each
// class, and the offset of each member of the slider that inline code of
// the headers reads or writes, or that the owner writes directly, measured
// on a live object.
#pragma once

#include "framework/framework.h"
#include "slider/marker_slider_ctrl.h"

#include <cstddef>
#include <string>
#include <vector>

struct LayoutEntry {
    std::string name;
    std::ptrdiff_t value;
};

// The slider's members are read as a class derived from the one that
// declares them may name them (the core is a private base, reached by an
// explicit conversion); each unit instantiates Layout with a tag of its own,
// so that the two units' views are never merged.
struct SliderCoreLayout : CMarkerInteraction {
    static auto Min() { return &SliderCoreLayout::m_fMin; }
    static auto Max() { return &SliderCoreLayout::m_fMax; }
};
struct SliderLayout : CMarkerSliderCtrl {
    using Core = SliderCoreLayout;
    template <class Unit> static std::vector<LayoutEntry> Layout(const CMarkerSliderCtrl& s) {
        const char* base = reinterpret_cast<const char*>(&s);
        auto at = [base](const void* p) { return static_cast<const char*>(p) - base; };
        const ::CMarkerSliderModel& model = (const ::CMarkerSliderModel&)s;
        std::vector<LayoutEntry> out = {
#define TAVRELO_SIZE(T) {"sizeof " #T, static_cast<std::ptrdiff_t>(sizeof(T))},
            TAVRELO_SIZE(CString) TAVRELO_SIZE(CStringList) TAVRELO_SIZE(CRect) TAVRELO_SIZE(
                CCmdTarget) TAVRELO_SIZE(CWnd) TAVRELO_SIZE(CSliderCtrl) TAVRELO_SIZE(CDialog)
                TAVRELO_SIZE(CWinApp) TAVRELO_SIZE(CDataExchange) TAVRELO_SIZE(CDC) TAVRELO_SIZE(
                    CPaintDC) TAVRELO_SIZE(CClientDC) TAVRELO_SIZE(CMemoryDC) TAVRELO_SIZE(CFont)
                    TAVRELO_SIZE(CPen) TAVRELO_SIZE(CBrush) TAVRELO_SIZE(CBitmap) TAVRELO_SIZE(CRgn)
                        TAVRELO_SIZE(CMenu) TAVRELO_SIZE(CCursor) TAVRELO_SIZE(CColorDialog)
                            TAVRELO_SIZE(CTipGlyphs) TAVRELO_SIZE(CInfoTip)
                                TAVRELO_SIZE(CMarkerList) TAVRELO_SIZE(CSliderPaintCache)
                                    TAVRELO_SIZE(CMarkerSliderCtrl) TAVRELO_SIZE(NMMARKERSLIDER)
#undef TAVRELO_SIZE
                                        {"m_hWnd", at(&s.m_hWnd)},
            {"m_bLayoutValid", at(&s.m_bLayoutValid)},
            {"m_bKeyboard", at(&(s.*(&SliderLayout::m_bKeyboard)))},
            {"m_bShowColors", at(&s.m_bShowColors)},
            {"m_nMaxMarkers", at(&s.m_nMaxMarkers)},
            {"m_bIntegers", at(&s.m_bIntegers)},
            {"m_Colors", at(&s.m_Colors)},
            {"m_fMin", at(&(model.*Core::Min()))},
            {"m_fMax", at(&(model.*Core::Max()))},
            {"m_fStep", at(&model.m_fStep)},
            {"m_bExactAxis", at(&model.m_bExactAxis)},
            {"m_Tip", at(&(s.*(&SliderLayout::m_Tip)))},
            {"m_Font", at(&(s.*(&SliderLayout::m_Font)))},
            {"m_strAccName", at(&(s.*(&SliderLayout::m_strAccName)))},
            {"m_pDispatch", at(&(s.*(&SliderLayout::m_pDispatch)))},
            {"m_bQuietLayout", at(&(s.*(&SliderLayout::m_bQuietLayout)))},
        };
        return out;
    }
};

// As layout_reference.cpp, compiled like the library, sees it.
std::vector<LayoutEntry> ReferenceLayout(const CMarkerSliderCtrl& s);

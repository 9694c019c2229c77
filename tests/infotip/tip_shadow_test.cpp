// The tip's shadow by itself, drawn into a surface from the screen saved
// beneath a place over a window of this thread: its pattern, when a draw
// keeps the one on the screen, and a print beside it.
#include "infotip/tip_shadow.h"

#include "framework/window/wnd.h"
#include "tests/infotip/solid_host.h"
#include "tests/support/pump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using testsupport::PumpUntil;
using Draw = CTipShadow::Draw;

constexpr COLORREF kUntouched = RGB(255, 0, 255);

COLORREF At(const CMemorySurface& surface, int x, int y) {
    const DWORD p = surface.Pixels()[static_cast<size_t>(y) * surface.Width() + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A tip of 49 x 24 at (150, 160) on the screen: its body 44 x 19, its
// shadow 5 wide.
const CRect kTip(150, 160, 199, 184);
const CRect kClient(0, 0, 49, 24);
const CRect kBody(0, 0, 44, 19);

// Empty when the strips and open corners show clrBack, every other pixel
// (x + y odd) ANDed with the text colour but in the corners, and the body
// is untouched; otherwise the first pixel that differs.
std::string Mismatch(const CMemorySurface& s, COLORREF clrBack) {
    const COLORREF clrDark = clrBack & ::GetSysColor(COLOR_INFOTEXT);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 49; ++x) {
            const bool bBody = x < 44 && y < 19;
            const bool bCorner = (x >= 44 && y < 5) || (y >= 19 && x < 5);
            const COLORREF want =
                bBody ? kUntouched : (!bCorner && (x + y) % 2 == 1 ? clrDark : clrBack);
            if (At(s, x, y) != want) {
                char sz[96];
                std::snprintf(sz, sizeof sz, "(%d, %d) is %06lX, expected %06lX", x, y,
                              static_cast<unsigned long>(At(s, x, y)),
                              static_cast<unsigned long>(want));
                return sz;
            }
        }
    }
    return "";
}

class TipShadow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(100, 100, 400, 300));
        Recolour(m_host.m_clr);
        CTipShadow::PrepareBrush();
        ASSERT_TRUE(m_surface.Create(49, 24));
        m_shadow.SaveUnder(NULL, kTip);
    }
    void Recolour(COLORREF clr) {
        m_host.m_clr = clr;
        m_host.Invalidate(TRUE);
        m_host.UpdateWindow();
    }
    // Draws into the surface, filled with kUntouched first; the next draw
    // reads the window beneath again, as the tip's do after a placing.
    void DrawNow(Draw how, bool bComposed = true) {
        m_surface.FillSolidRect(0, 0, 49, 24, kUntouched);
        m_shadow.DrawInto(m_surface, kTip, kClient, kBody, 5, bComposed, how);
        m_shadow.ReadAgain();
    }
    bool StripsUntouched() {
        for (int y = 0; y < 24; ++y)
            for (int x = 44; x < 49; ++x)
                if (At(m_surface, x, y) != kUntouched ||
                    At(m_surface, y % 19, 19 + x - 44) != kUntouched)
                    return false;
        return true;
    }

    CSolidHost m_host;
    CTipShadow m_shadow;
    CMemorySurface m_surface;
};

TEST_F(TipShadow, DarkensEveryOtherPixelOfWhatLiesBeneath) {
    EXPECT_TRUE(m_shadow.HoldsSaved());
    for (Draw how : {Draw::kFull, Draw::kMayKeep, Draw::kPrint}) {
        SCOPED_TRACE(static_cast<int>(how));
        DrawNow(how);
        EXPECT_EQ(Mismatch(m_surface, m_host.m_clr), "");
        m_shadow.ForgetShown();
    }
    // What the window beneath shows now, read again at the draw.
    Recolour(RGB(255, 255, 0));
    DrawNow(Draw::kFull);
    EXPECT_TRUE(m_shadow.Drawn());
    EXPECT_EQ(Mismatch(m_surface, RGB(255, 255, 0)), "");
    // Its window gone, the saved content stands in for it.
    m_host.DestroyWindow();
    DrawNow(Draw::kFull);
    EXPECT_EQ(Mismatch(m_surface, RGB(255, 255, 0)), "");
    m_shadow.ForgetSaved();
    EXPECT_FALSE(m_shadow.HoldsSaved());
}

TEST_F(TipShadow, ADrawOnTheScreenKeepsTheShadowMadeFromTheSame) {
    struct Row {
        const char* name;
        std::function<void()> between;
        bool bComposed;
        bool bDrawn;
    };
    const Row rows[] = {
        {"nothing changed", [] {}, true, false},
        {"a body DrawText drew", [] {}, false, true},
        {"the window beneath changed", [&] { Recolour(RGB(0, 200, 0)); }, true, true},
        {"the window changed beneath the body only",
         [&] {
             CClientDC dc(&m_host);
             dc.SetPixel(kTip.left + 3 - 100, kTip.top + 3 - 100, RGB(255, 0, 0));
         },
         true, false},
        {"the shown shadow forgotten", [&] { m_shadow.ForgetShown(); }, true, true},
        {"a print between",
         [&] {
             CMemorySurface other(49, 24);
             other.FillSolidRect(0, 0, 49, 24, kUntouched);
             m_shadow.DrawInto(other, kTip, kClient, kBody, 5, true, Draw::kPrint);
             EXPECT_EQ(Mismatch(other, m_host.m_clr), "") << "printed in full";
         },
         true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_shadow.ForgetShown();
        DrawNow(Draw::kMayKeep);
        ASSERT_TRUE(m_shadow.Drawn());
        DrawNow(Draw::kMayKeep);
        ASSERT_FALSE(m_shadow.Drawn()) << "kept";
        r.between();
        DrawNow(Draw::kMayKeep, r.bComposed);
        EXPECT_EQ(m_shadow.Drawn(), r.bDrawn);
        if (r.bDrawn)
            EXPECT_EQ(Mismatch(m_surface, m_host.m_clr), "");
        else
            EXPECT_TRUE(StripsUntouched());
    }
}

} // namespace

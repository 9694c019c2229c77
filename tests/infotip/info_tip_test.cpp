// The info tip as a real window under Wine: layout from the system metrics
// and font, placement, activation, and the pixels it paints.
#include "infotip/info_tip.h"

#include "framework/window/app.h"
#include "tests/infotip/solid_host.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"
#include "tests/support/sys_colors.h"
#include "tests/support/tip_shadow.h"
#include "tests/support/windows_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::PumpUntil;
using testsupport::WindowPixel;

// Pixel width of s in the default GUI font, as the layout measures it.
int TextWidth(const std::string& s) {
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, s.c_str(), static_cast<int>(s.size()), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return size.cx;
}

int FontLineHeight() {
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return tm.tmHeight + tm.tmExternalLeading;
}

CRect WindowRect(const CWnd& wnd) {
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

// Every pixel of the tip as it shows, row after row.
std::vector<COLORREF> TipPixels(const CInfoTip& tip) {
    const CRect rc = WindowRect(tip);
    std::vector<COLORREF> all;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
            all.push_back(WindowPixel(tip, x, y));
    return all;
}

std::vector<std::string> Lines(const CInfoTip& tip) {
    std::vector<std::string> lines;
    POSITION pos = tip.GetLines().GetHeadPosition();
    while (pos != nullptr)
        lines.emplace_back(static_cast<LPCTSTR>(tip.GetLines().GetNext(pos)));
    return lines;
}

int CountOf(const testsupport::MessageRecorder& rec, UINT message) {
    return static_cast<int>(rec.Messages({message}).size());
}

// Whether act draws the tip again: a pixel of its body that lies on the
// screen, blackened first, has the tip's colour after.
bool Redraws(const CInfoTip& tip, const std::function<void()>& act) {
    const CRect rc = WindowRect(tip);
    const CPoint pt(std::max(1L, 1 - rc.left), std::max(1L, 1 - rc.top));
    HDC hDC = ::GetDC(tip.m_hWnd);
    ::SetPixel(hDC, pt.x, pt.y, RGB(0, 0, 0));
    ::ReleaseDC(tip.m_hWnd, hDC);
    EXPECT_EQ(WindowPixel(tip, pt.x, pt.y), RGB(0, 0, 0)) << "the probe lies off the screen";
    act();
    return WindowPixel(tip, pt.x, pt.y) == ::GetSysColor(COLOR_INFOBK);
}

COLORREF ScreenPixel(int x, int y) {
    HDC hDC = ::GetDC(NULL);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(NULL, hDC);
    return clr;
}

// The host is on screen in its colour (the tip reads the screen beneath it).
void ShowHost(CSolidHost& host, const CRect& rcProbe) {
    host.Invalidate(TRUE);
    host.UpdateWindow();
    ASSERT_TRUE(PumpUntil([&] {
        return ScreenPixel(rcProbe.left, rcProbe.top) == host.m_clr &&
               ScreenPixel(rcProbe.right - 1, rcProbe.bottom - 1) == host.m_clr;
    }));
}

// Every pixel of the shadow strips and open corners of a painted tip lying
// wholly over a window of colour clrBack.
void ExpectShadowOver(const CInfoTip& tip, COLORREF clrBack) {
    EXPECT_EQ(testsupport::ShadowMismatch(tip, [clrBack](int, int) { return clrBack; }), "");
}

constexpr COLORREF kHostColor = RGB(0, 160, 255);

class InfoTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(100, 100, 400, 300));
        ::SetForegroundWindow(m_host);
        m_host.SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == m_host.m_hWnd; }));
        ShowHost(m_host, CRect(100, 100, 500, 400));
        ASSERT_TRUE(m_tip.Create(nullptr, TRUE));
    }

    CSolidHost m_host{kHostColor};
    CInfoTip m_tip;
};

// ---- creation -----------------------------------------------------------

TEST_F(InfoTipTest, CreatesAHiddenBorderlessPopupOwnedByThePartnersWindow) {
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(m_tip.GetStyle() & ~WS_CLIPSIBLINGS, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(m_tip.GetExStyle() & ~WS_EX_WINDOWEDGE, 0u);
    // Redrawn whole on a resize, a DC of its own, saved bits beneath.
    EXPECT_EQ(::GetClassLongA(m_tip, GCL_STYLE),
              CS_VREDRAW | CS_HREDRAW | CS_OWNDC | CS_BYTEALIGNCLIENT | CS_SAVEBITS);
    EXPECT_EQ(::GetWindow(m_tip, GW_OWNER), static_cast<HWND>(NULL));
    EXPECT_TRUE(m_tip.HasShadow());

    CInfoTip owned;
    ASSERT_TRUE(owned.Create(&m_host, FALSE));
    EXPECT_EQ(::GetWindow(owned, GW_OWNER), m_host.m_hWnd);
    EXPECT_FALSE(owned.HasShadow());

    CWnd noWindow;
    CInfoTip unowned;
    ASSERT_TRUE(unowned.Create(&noWindow, TRUE));
    EXPECT_EQ(::GetWindow(unowned, GW_OWNER), static_cast<HWND>(NULL));
}

TEST(InfoTipNoWindow, ShowAndHideDoNothing) {
    CInfoTip tip;
    tip.Show(10, 10, "12.5");
    tip.Hide();
    EXPECT_EQ(tip.GetSafeHwnd(), static_cast<HWND>(NULL));
    EXPECT_TRUE(tip.GetLines().IsEmpty());
    EXPECT_TRUE(tip.GetLastText().IsEmpty());
}

// ---- layout -------------------------------------------------------------

TEST_F(InfoTipTest, LaysOutLinesFromTheSystemMetricsAndFont) {
    const int cxb = ::GetSystemMetrics(SM_CXBORDER), cyb = ::GetSystemMetrics(SM_CYBORDER);
    const int lh = FontLineHeight();
    struct Row {
        const char* name;
        std::string text;
        bool bShadow;
        std::vector<std::string> lines;
        bool bSingle;
        int nTextWidth; // widest measured line
        int nHeight;    // body height without the shadow
    };
    const Row rows[] = {
        {"empty", "", true, {" "}, true, TextWidth(" "), 6 * cyb + lh},
        {"one line", "12.5", true, {"12.5"}, true, TextWidth("12.5"), 6 * cyb + lh},
        {"no shadow", "12.5", false, {"12.5"}, true, TextWidth("12.5"), 6 * cyb + lh},
        {"letter and LF",
         "A\n",
         true,
         {"A", " "},
         false,
         std::max(TextWidth("A"), TextWidth(" ")),
         6 * cyb + 2 * lh},
        {"separator", "\rWord", true, {"\rWord"}, true, TextWidth("\rWord"), 6 * cyb + lh + 5},
        {"lone CR line",
         "A\n\r",
         true,
         {"A", "\r"},
         false,
         std::max(TextWidth("A"), TextWidth("\r")),
         6 * cyb + 2 * lh + 5},
        {"CR inside a line",
         "A\r\nB",
         true,
         {"A\r", "B"},
         false,
         std::max(TextWidth("A\r"), TextWidth("B")),
         6 * cyb + 2 * lh + 5},
        {"BEL without images",
         "\a07Icon",
         true,
         {"\a07Icon"},
         true,
         TextWidth("Icon"),
         6 * cyb + lh},
        {"short BEL line", "\a1", true, {"\a1"}, true, 0, 6 * cyb + lh},
        {"two ampersands", "A&&B", true, {"A&&B"}, true, TextWidth("A&&B"), 6 * cyb + lh},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CInfoTip tip;
        ASSERT_TRUE(tip.Create(nullptr, row.bShadow ? TRUE : FALSE));
        tip.MoveWindow(30, 40, 0, 0, FALSE);
        tip.SetWindowText(row.text.c_str());
        const int extra = row.bShadow ? 5 : 0;
        EXPECT_EQ(WindowRect(tip), CRect(30, 40, 30 + 6 * cxb + row.nTextWidth + 10 + extra,
                                         40 + row.nHeight + extra));
        EXPECT_EQ(Lines(tip), row.lines);
        EXPECT_EQ(tip.IsSingleLine(), row.bSingle ? TRUE : FALSE);
        EXPECT_EQ(tip.GetLineHeight(), lh);
        EXPECT_FALSE(tip.IsWindowVisible()) << "a text change does not show the tip";
        CString strStored;
        tip.GetWindowText(strStored);
        EXPECT_EQ(std::string(strStored), row.text);
    }
}

TEST_F(InfoTipTest, MinimumLineHeightAndIndentWiden) {
    const int lh = FontLineHeight();
    m_tip.SetMinLineHeight(lh + 7);
    m_tip.SetTextIndent(16);
    m_tip.SetWindowText("A\nBB");
    EXPECT_EQ(m_tip.GetLineHeight(), lh + 7);
    const CRect rc = WindowRect(m_tip);
    EXPECT_EQ(rc.Height(), 6 * ::GetSystemMetrics(SM_CYBORDER) + 2 * (lh + 7) + 5);
    EXPECT_EQ(rc.Width(), 6 * ::GetSystemMetrics(SM_CXBORDER) + 16 + TextWidth("BB") + 10 + 5);

    m_tip.SetMinLineHeight(-100); // below the font: the font wins
    m_tip.SetWindowText("A");
    EXPECT_EQ(m_tip.GetLineHeight(), lh);
}

// ---- Show and Hide --------------------------------------------------------

TEST_F(InfoTipTest, ShowDoesNothingForTheSameTextAndPoint) {
    m_tip.Show(150, 160, "12.5");
    EXPECT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(WindowRect(m_tip).TopLeft(), CPoint(150, 160));
    EXPECT_EQ(m_tip.GetLastPos(), CPoint(150, 160));

    testsupport::PumpPending();
    testsupport::MessageRecorder rec(m_tip);
    EXPECT_FALSE(Redraws(m_tip, [&] { m_tip.Show(150, 160, "12.5"); }));
    testsupport::PumpPending();
    EXPECT_EQ(CountOf(rec, WM_PAINT), 0);

    // New text, same point: laid out and drawn at once, without a paint
    // message or a title of its own (the title follows, as for SetText),
    // the tip showing the new text.
    EXPECT_TRUE(Redraws(m_tip, [&] { m_tip.Show(150, 160, "12.6"); }));
    EXPECT_EQ(CountOf(rec, WM_SETTEXT), 0);
    EXPECT_EQ(testsupport::WindowText(m_tip), "12.6");
    EXPECT_FALSE(::GetUpdateRect(m_tip.m_hWnd, nullptr, FALSE));
    testsupport::PumpPending();
    EXPECT_EQ(CountOf(rec, WM_PAINT), 0);
    EXPECT_EQ(m_tip.GetLastText(), "12.6");
}

// A tip that is up moves with its pixels: one placement, no paint message,
// nothing left to paint, and the pixels (shadow included) of a tip shown
// there from hidden; with a new size too.
TEST_F(InfoTipTest, AMoveTakesOnePlacementAndNoPaint) {
    const auto pixels = [&] { return TipPixels(m_tip); };
    struct Row {
        const char* name;
        CPoint to;
        const char* text;
    };
    const Row rows[] = {
        {"one column right", {151, 160}, "12.5"},
        {"onto part of its place", {156, 163}, "12.6"},
        {"away, with a longer text", {300, 220}, "1000.5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_tip.Hide();
        m_tip.Show(150, 160, "12.5");
        testsupport::PumpPending();
        testsupport::MessageRecorder rec(m_tip);
        m_tip.Show(r.to.x, r.to.y, r.text);
        EXPECT_EQ(CountOf(rec, WM_WINDOWPOSCHANGING), 1);
        EXPECT_FALSE(::GetUpdateRect(m_tip.m_hWnd, nullptr, FALSE));
        testsupport::PumpPending();
        EXPECT_EQ(CountOf(rec, WM_PAINT), 0);
        EXPECT_EQ(WindowRect(m_tip).TopLeft(), r.to);
        const std::vector<COLORREF> moved = pixels();
        m_tip.Hide();
        testsupport::PumpPending();
        m_tip.Show(r.to.x, r.to.y, r.text);
        EXPECT_EQ(moved, pixels());
    }
}

// A window that came up over the tip: a new text in place is drawn where
// the tip stands in the z-order, with no placement (as SetText draws it); a
// move to where the window lies over it raises the tip.
TEST_F(InfoTipTest, ATipInPlaceKeepsItsPlaceInTheZOrder) {
    m_tip.Show(150, 160, "12.5");
    CSolidHost cover(RGB(255, 0, 0));
    ASSERT_TRUE(cover.Create(140, 150, 120, 100));
    const auto coveredBy = [&](HWND hWnd) {
        for (HWND h = ::GetWindow(m_tip, GW_HWNDPREV); h != NULL; h = ::GetWindow(h, GW_HWNDPREV))
            if (h == hWnd)
                return true;
        return false;
    };
    ASSERT_TRUE(coveredBy(cover));
    testsupport::MessageRecorder rec(m_tip);
    m_tip.Show(150, 160, "13.5");
    EXPECT_EQ(CountOf(rec, WM_WINDOWPOSCHANGING), 0);
    EXPECT_TRUE(coveredBy(cover));
    m_tip.Show(160, 170, "13.5");
    EXPECT_EQ(CountOf(rec, WM_WINDOWPOSCHANGING), 1);
    EXPECT_FALSE(coveredBy(cover)) << "raised over the window where it went";
}

// A direct text change re-lays the tip out in place and asks for a repaint,
// whether its size changes or not; it neither moves nor shows the tip.
TEST_F(InfoTipTest, DirectTextChangeResizesInPlaceAndAsksForARepaint) {
    m_tip.Show(150, 160, "12.5");
    testsupport::PumpPending();
    const CRect rcBefore = WindowRect(m_tip);
    for (const char* text : {"13.5", "1000.5"}) {
        SCOPED_TRACE(text);
        ::ValidateRect(m_tip.m_hWnd, nullptr);
        m_tip.SetWindowText(text);
        const CRect rc = WindowRect(m_tip);
        EXPECT_EQ(rc.TopLeft(), rcBefore.TopLeft());
        EXPECT_EQ(rc.Height(), rcBefore.Height());
        CRect rcUpdate;
        EXPECT_TRUE(::GetUpdateRect(m_tip.m_hWnd, &rcUpdate, FALSE));
        EXPECT_EQ(m_tip.GetLastText(), CString("12.5"));
    }
    EXPECT_GT(WindowRect(m_tip).Width(), rcBefore.Width()) << "the longer text widens it";
}

// SetText (a drag's value) changes the text where the tip stands and
// paints it at once: the same pixels, shadow included, as a Show of that
// text there; a hidden tip is shown; the text it shows already does nothing.
TEST_F(InfoTipTest, SetTextRepaintsInPlaceAsAShowWould) {
    const auto pixels = [&] { return TipPixels(m_tip); };
    m_tip.Show(150, 160, "12.5");
    testsupport::PumpPending();
    for (const char* text : {"13.5", "1000.5", "7.0"}) {
        SCOPED_TRACE(text);
        m_tip.SetText(text);
        EXPECT_EQ(WindowRect(m_tip).TopLeft(), CPoint(150, 160));
        EXPECT_FALSE(::GetUpdateRect(m_tip.m_hWnd, nullptr, FALSE)) << "painted at once";
        EXPECT_EQ(m_tip.GetLastText(), CString(text));
        const std::vector<COLORREF> afterSetText = pixels();
        m_tip.Hide();
        testsupport::PumpPending();
        m_tip.Show(150, 160, text);
        EXPECT_EQ(afterSetText, pixels());
    }
    ::ValidateRect(m_tip.m_hWnd, nullptr);
    m_tip.SetText("7.0");
    EXPECT_FALSE(::GetUpdateRect(m_tip.m_hWnd, nullptr, FALSE));

    m_tip.Hide();
    m_tip.SetText("8.5");
    EXPECT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(m_tip.GetLastText(), CString("8.5"));
}

// A new text the tip draws itself (SetText of the same size, a Show in
// place or elsewhere) is the tip's window text at once, for every reader in
// the program (WM_GETTEXT, cut to the reader's buffer, and
// WM_GETTEXTLENGTH). The window's own title, which a reader in another
// process asks the window system for, takes it at once after a quiet
// moment; a text that comes less than a moment after the last title, as
// the steps of a drag do, is the title at the end of that moment.
TEST_F(InfoTipTest, ANewTextIsTheWindowTextAndItsTitleAtOnceOrAMomentLater) {
    const auto title = [&] {
        WCHAR sz[16] = {};
        ::InternalGetWindowText(m_tip.m_hWnd, sz, 16);
        return std::wstring(sz);
    };
    testsupport::MessageRecorder rec(m_tip);
    // The title shows text and no later one has come for a moment.
    const auto quiet = [&](const wchar_t* text) {
        ASSERT_TRUE(PumpUntil([&] { return title() == text; }));
        const int nTicks = CountOf(rec, WM_TIMER);
        ASSERT_TRUE(PumpUntil([&] { return CountOf(rec, WM_TIMER) > nTicks; }));
    };
    const auto expectWindowText = [&](const char* want) {
        char text[16] = {};
        EXPECT_EQ(::GetWindowTextA(m_tip.m_hWnd, text, sizeof text), 4);
        EXPECT_STREQ(text, want);
        EXPECT_EQ(::GetWindowTextLengthA(m_tip.m_hWnd), 4);
        char cut[3] = {'x', 'x', 'x'};
        EXPECT_EQ(
            ::SendMessageA(m_tip.m_hWnd, WM_GETTEXT, sizeof cut, reinterpret_cast<LPARAM>(cut)), 2);
        EXPECT_EQ(std::string(cut, 2), std::string(want, 2));
        EXPECT_EQ(::SendMessageA(m_tip.m_hWnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(cut)), 0);
    };
    struct Row {
        const char* name;
        std::function<void(const char*)> act;
        CPoint at;
    };
    const Row rows[] = {
        {"set in place", [&](const char* t) { m_tip.SetText(t); }, {150, 160}},
        {"shown in place", [&](const char* t) { m_tip.Show(150, 160, t); }, {150, 160}},
        {"shown elsewhere", [&](const char* t) { m_tip.Show(200, 180, t); }, {200, 180}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_tip.Hide();
        m_tip.Show(150, 160, "12.5");
        quiet(L"12.5");
        const CSize sizeBefore = WindowRect(m_tip).Size();
        r.act("13.5");
        ASSERT_EQ(WindowRect(m_tip), CRect(r.at, sizeBefore)) << "the same size";
        expectWindowText("13.5");
        EXPECT_EQ(title(), L"13.5") << "after a quiet moment the title is set at once";

        // The next step, less than a moment later.
        r.act("14.5");
        expectWindowText("14.5");
        EXPECT_EQ(title(), L"13.5") << "the title was set twice in a moment";
        EXPECT_TRUE(PumpUntil([&] { return title() == L"14.5"; })) << "the title stayed behind";
    }
    // A text set from outside is laid out and answered the same way, its
    // title at once, also within a moment of the last.
    m_tip.SetText("15.5");
    const CRect rcBefore = WindowRect(m_tip);
    m_tip.SetWindowText("1000.5");
    EXPECT_EQ(::GetWindowTextLengthA(m_tip.m_hWnd), 6);
    EXPECT_EQ(title(), L"1000.5");
    EXPECT_GT(WindowRect(m_tip).Width(), rcBefore.Width());
    quiet(L"1000.5");

    // A tip made again after its window went sets its title at once.
    m_tip.SetText("16.5");
    m_tip.DestroyWindow();
    ASSERT_TRUE(m_tip.Create(nullptr, TRUE));
    m_tip.Show(150, 160, "17.5");
    EXPECT_EQ(title(), L"17.5");
}

TEST_F(InfoTipTest, HideForgetsTheTextButNotThePoint) {
    m_tip.Show(150, 160, "12.5");
    m_tip.Hide();
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_TRUE(m_tip.GetLastText().IsEmpty());
    EXPECT_EQ(m_tip.GetLastPos(), CPoint(150, 160));

    m_tip.Show(150, 160, "12.5");
    EXPECT_TRUE(m_tip.IsWindowVisible());

    m_tip.Hide();
    testsupport::MessageRecorder rec(m_tip);
    m_tip.Show(150, 160, ""); // empty text at the last point: nothing at all
    EXPECT_FALSE(m_tip.IsWindowVisible());
    EXPECT_EQ(CountOf(rec, WM_SETTEXT), 0);

    m_tip.Show(151, 160, "");
    EXPECT_TRUE(m_tip.IsWindowVisible());
}

TEST_F(InfoTipTest, ShowClampsAtTheRightAndBottomLimits) {
    const int cxLimit = ::GetSystemMetrics(SM_CXFULLSCREEN);
    const int cyLimit = ::GetSystemMetrics(SM_CYFULLSCREEN) - 20;
    m_tip.SetWindowText("12.5");
    const int w = WindowRect(m_tip).Width(), h = WindowRect(m_tip).Height();
    const std::string wide(200, 'W');
    const int wWide = 6 * ::GetSystemMetrics(SM_CXBORDER) + TextWidth(wide) + 15;
    ASSERT_GT(wWide, cxLimit);
    struct Row {
        const char* name;
        std::string text;
        CPoint requested;
        CPoint placed;
    };
    const Row rows[] = {
        {"inside", "12.5", {100, 100}, {100, 100}},
        {"exactly at both limits", "12.5", {cxLimit - w, cyLimit - h}, {cxLimit - w, cyLimit - h}},
        {"one past the right", "12.5", {cxLimit - w + 1, 100}, {cxLimit - w, 100}},
        {"one past the bottom", "12.5", {100, cyLimit - h + 1}, {100, cyLimit - h}},
        {"past both", "12.5", {cxLimit + 50, cyLimit + 50}, {cxLimit - w, cyLimit - h}},
        {"no limit at the left and top", "12.5", {-30, -40}, {-30, -40}},
        {"wider than the screen", wide, {10, 100}, {cxLimit - wWide, 100}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tip.Hide();
        m_tip.Show(row.requested.x, row.requested.y, row.text.c_str());
        EXPECT_EQ(WindowRect(m_tip).TopLeft(), row.placed);
        EXPECT_EQ(m_tip.GetLastPos(), row.placed);

        // The clamped point is remembered: the requested one works again.
        if (row.requested != row.placed) {
            EXPECT_TRUE(Redraws(
                m_tip, [&] { m_tip.Show(row.requested.x, row.requested.y, row.text.c_str()); }));
        }
        EXPECT_EQ(WindowRect(m_tip).TopLeft(), row.placed);
    }
}

TEST_F(InfoTipTest, NeverActivatesOrTakesTheFocus) {
    auto expectHostKeeps = [&](const char* step) {
        SCOPED_TRACE(step);
        testsupport::PumpPending();
        EXPECT_EQ(::GetForegroundWindow(), m_host.m_hWnd);
        EXPECT_EQ(::GetActiveWindow(), m_host.m_hWnd);
        EXPECT_EQ(::GetFocus(), m_host.m_hWnd);
    };
    m_tip.Show(150, 160, "12.5");
    expectHostKeeps("first show");
    m_tip.Show(300, 200, "12.5");
    expectHostKeeps("show at another point");
    m_tip.Show(300, 200, "1000.5\n\rA");
    expectHostKeeps("show with a new size");

    // The drag path: a text change in place, shown and painted by the owner.
    const CPoint ptBefore = WindowRect(m_tip).TopLeft();
    m_tip.SetWindowText("7.0");
    m_tip.ShowWindow(SW_SHOWNOACTIVATE);
    m_tip.InvalidateRect(NULL, TRUE);
    m_tip.UpdateWindow();
    expectHostKeeps("text changed in place");
    EXPECT_EQ(WindowRect(m_tip).TopLeft(), ptBefore);
    EXPECT_EQ(std::string(m_tip.GetLastText()), "1000.5\n\rA") << "left to Show";
}

// The pointer over the tip is over the window beneath it: the window system
// finds that window there (for a real pointer's messages and its leave
// watch as for WindowFromPoint), so a tip under the pointer never keeps it
// from leaving the window it lies over.
TEST_F(InfoTipTest, ThePointerPassesThroughTheTip) {
    m_tip.Show(150, 160, "12.5");
    ASSERT_TRUE(m_tip.IsWindowVisible());
    const CRect rcTip = WindowRect(m_tip);
    EXPECT_EQ(m_tip.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rcTip.left + 3, rcTip.top + 3)),
              HTTRANSPARENT);
    for (const CPoint pt :
         {rcTip.TopLeft(), rcTip.CenterPoint(), CPoint(rcTip.right - 1, rcTip.bottom - 1)})
        EXPECT_EQ(::WindowFromPoint(pt), m_host.m_hWnd) << pt.x << ", " << pt.y;
}

// ---- painting -------------------------------------------------------------

TEST_F(InfoTipTest, PaintsBodyFrameAndSeparator) {
    m_tip.Show(150, 160, "\rAB\nCD");
    const CRect rc = WindowRect(m_tip);
    const int r = rc.Width() - 5, b = rc.Height() - 5;
    const COLORREF clrBk = ::GetSysColor(COLOR_INFOBK);
    const COLORREF clrLight = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
    const int y = 3 * ::GetSystemMetrics(SM_CYBORDER);
    struct Probe {
        const char* name;
        int x, y;
        COLORREF clr;
    };
    const Probe probes[] = {
        {"body", 2, b - 2, clrBk},
        {"body right margin", r - 2, y + 8, clrBk},
        {"top row start", 0, 0, clrLight},
        {"top row end", r - 2, 0, clrLight},
        {"left column end", 0, b - 2, clrLight},
        {"right column top", r - 1, 0, clrDark},
        {"right column bottom", r - 1, b - 1, clrDark},
        {"bottom row start", 0, b - 1, clrDark},
        {"white rule start", 5, y, RGB(255, 255, 255)},
        {"white rule end", r - 6, y, RGB(255, 255, 255)},
        {"past the white rule", r - 5, y, clrBk},
        {"black rule start", 5, y + 1, RGB(0, 0, 0)},
        {"black rule end", r - 6, y + 1, RGB(0, 0, 0)},
        {"before the rules", 4, y, clrBk},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(WindowPixel(m_tip, p.x, p.y), p.clr) << p.name;
}

TEST_F(InfoTipTest, ShadowDarkensWhatLiesBeneath) {
    m_tip.Show(150, 160, "12.5");
    {
        SCOPED_TRACE("first show");
        ExpectShadowOver(m_tip, kHostColor);
    }

    // Moved while visible, overlapping its old place: the shadow must not
    // show the tip itself.
    m_tip.Show(153, 162, "12.5");
    {
        SCOPED_TRACE("moved while visible");
        ExpectShadowOver(m_tip, kHostColor);
    }

    // The drag path: the text and size change in place while visible.
    for (const char* text : {"1000.5", "7", "1000.5\nB"}) {
        SCOPED_TRACE(text);
        m_tip.SetWindowText(text);
        m_tip.ShowWindow(SW_SHOWNOACTIVATE);
        m_tip.InvalidateRect(NULL, TRUE);
        m_tip.UpdateWindow();
        ExpectShadowOver(m_tip, kHostColor);
    }

    // Hidden and shown again at once, before the host has repainted.
    m_tip.Hide();
    m_tip.Show(153, 162, "12.5");
    {
        SCOPED_TRACE("hidden and shown again");
        ExpectShadowOver(m_tip, kHostColor);
    }
}

// What lies beneath changed since the tip was last painted there, and the
// screen may not show it yet: every show, move and repaint takes the
// background as it is now, never the one saved before nor the tip itself.
TEST_F(InfoTipTest, ShadowShowsTheBackgroundOfNow) {
    const auto recolour = [&](COLORREF clr) {
        m_host.m_clr = clr;
        m_host.Invalidate(TRUE);
        m_host.UpdateWindow();
    };
    struct Row {
        const char* name;
        std::function<void()> steps; // from the tip shown at (150, 160)
    };
    const Row rows[] = {
        {"shown again at once over a host that repainted",
         [&] {
             m_tip.Hide();
             recolour(RGB(255, 255, 0));
             m_tip.Show(150, 160, "12.5");
         }},
        {"moved back over a changed background",
         [&] {
             m_tip.Show(300, 200, "12.5");
             recolour(RGB(0, 200, 0));
             m_tip.Show(150, 160, "12.5");
         }},
        {"moved onto part of its place over a changed background",
         [&] {
             recolour(RGB(200, 0, 200));
             m_tip.Show(153, 162, "12.5");
         }},
        {"repainted in place while up over a changed background",
         [&] {
             recolour(RGB(255, 128, 0));
             m_tip.SetText("13.5");
         }},
        {"a new text in place, twice, over a background that changed between",
         [&] {
             recolour(RGB(255, 128, 0));
             m_tip.Show(150, 160, "13.5");
             recolour(RGB(0, 128, 128));
             m_tip.Show(150, 160, "12.5");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tip.Hide();
        m_host.m_clr = kHostColor;
        ShowHost(m_host, CRect(100, 100, 500, 400));
        m_tip.Show(150, 160, "12.5");
        ExpectShadowOver(m_tip, kHostColor);
        row.steps();
        ExpectShadowOver(m_tip, m_host.m_clr);
    }
}

// Off this program's windows only the screen tells what lies beneath, and
// where the tip stands or just stood it shows the tip: there the content
// saved before stands in.
TEST_F(InfoTipTest, ShadowOffTheProgramsWindowsNeverShowsTheTip) {
    const CRect rcArea(560, 430, 640, 480); // the bare desktop, right of the host
    std::vector<COLORREF> desktop;
    for (int y = rcArea.top; y < rcArea.bottom; ++y)
        for (int x = rcArea.left; x < rcArea.right; ++x)
            desktop.push_back(ScreenPixel(x, y));
    const auto beneath = [&](int x, int y) {
        return desktop[static_cast<size_t>((y - rcArea.top) * rcArea.Width() + x - rcArea.left)];
    };
    m_tip.Show(570, 440, "12.5");
    EXPECT_EQ(testsupport::ShadowMismatch(m_tip, beneath), "") << "shown";
    m_tip.Show(573, 442, "12.5");
    EXPECT_EQ(testsupport::ShadowMismatch(m_tip, beneath), "") << "moved onto part of its place";
    m_tip.Hide();
    m_tip.Show(571, 441, "12.5");
    EXPECT_EQ(testsupport::ShadowMismatch(m_tip, beneath), "") << "hidden and shown again at once";
}

// A window beneath the tip goes while the tip stays up, and another window
// comes up elsewhere: the tip drawn in place shows what lies beneath now.
TEST_F(InfoTipTest, ShadowAfterAWindowBeneathWent) {
    const CRect rcProbe(140, 150, 260, 250); // the host around the tip
    {
        CSolidHost cover(RGB(255, 0, 0));
        ASSERT_TRUE(cover.Create(140, 150, 120, 100));
        ShowHost(cover, rcProbe);
        m_tip.Show(150, 160, "12.5");
        m_tip.SetText("13.5");
        ExpectShadowOver(m_tip, cover.m_clr);
        cover.DestroyWindow();
    }
    ShowHost(m_host, rcProbe);
    CSolidHost other(RGB(0, 255, 0));
    ASSERT_TRUE(other.Create(560, 430, 60, 40));
    ShowHost(other, CRect(560, 430, 620, 470));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    m_tip.SetText("12.5");
    ExpectShadowOver(m_tip, kHostColor);
    m_tip.Show(150, 160, "13.5");
    ExpectShadowOver(m_tip, kHostColor);
}

// The tip as it shows against a full paint of it: empty when they are the
// same, pixel for pixel, and the paint drew the shadow.
std::string AgainstAFullPaint(CInfoTip& tip) {
    const std::vector<COLORREF> drawn = TipPixels(tip);
    tip.InvalidateRect(NULL, FALSE);
    tip.UpdateWindow();
    if (!tip.ShadowDrawn())
        return "the paint drew no shadow";
    const std::vector<COLORREF> painted = TipPixels(tip);
    const size_t nDiffering =
        drawn.size() == painted.size()
            ? static_cast<size_t>(std::count_if(
                  drawn.begin(), drawn.end(),
                  [&, i = size_t{0}](COLORREF clr) mutable { return clr != painted[i++]; }))
            : drawn.size() + 1;
    return nDiffering == 0 ? "" : std::to_string(nDiffering) + " pixels differ from a paint";
}

// A new text in place (a drag step) draws the shadow again only when the
// pixels beneath its strips changed since it was drawn: here a window
// beneath draws two pixels side by side (one of each parity of the
// pattern) where the tip stands. Either way the tip shows what a full
// paint shows.
TEST_F(InfoTipTest, ADrawInPlaceRedrawsTheShadowOnlyWhenWhatIsBeneathChanged) {
    constexpr COLORREF kDrawn = RGB(255, 255, 0);
    CPoint ptDrawn(INT_MIN, INT_MIN); // screen, with the pixel right of it
    const auto beneath = [&](int x, int y) {
        return y == ptDrawn.y && (x == ptDrawn.x || x == ptDrawn.x + 1) ? kDrawn : kHostColor;
    };
    struct Row {
        const char* name;
        CPoint ptFromTopLeft;     // where the host draws; INT_MIN: nothing drawn
        CPoint ptFromBottomRight; // or from the tip's bottom-right corner
        bool bRedrawn;
    };
    const Row rows[] = {
        {"nothing changed", {INT_MIN, 0}, {INT_MIN, 0}, false},
        {"beneath the body", {4, 4}, {INT_MIN, 0}, false},
        {"beneath the bottom strip", {8, 0}, {INT_MIN, -2}, true},
        {"beneath the right strip", {0, 8}, {-3, INT_MIN}, true},
        {"beneath the bottom open corner", {1, 0}, {INT_MIN, -1}, true},
        {"beneath the right open corner", {0, 2}, {-2, INT_MIN}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tip.Hide();
        ShowHost(m_host, CRect(100, 100, 500, 400));
        m_tip.Show(150, 160, "12.5");
        testsupport::PumpPending();
        m_tip.SetText("13.5");
        ASSERT_FALSE(m_tip.ShadowDrawn()) << "nothing changed since the show";

        const CRect rc = WindowRect(m_tip);
        ptDrawn = CPoint(INT_MIN, INT_MIN);
        if (row.ptFromTopLeft.x != INT_MIN) {
            ptDrawn.x = row.ptFromBottomRight.x == INT_MIN ? rc.left + row.ptFromTopLeft.x
                                                           : rc.right + row.ptFromBottomRight.x;
            ptDrawn.y = row.ptFromBottomRight.y == INT_MIN ? rc.top + row.ptFromTopLeft.y
                                                           : rc.bottom + row.ptFromBottomRight.y;
            CClientDC dc(&m_host);
            for (int dx : {0, 1})
                dc.SetPixel(ptDrawn.x + dx - 100, ptDrawn.y - 100, kDrawn);
        }
        m_tip.SetText("12.5");
        EXPECT_EQ(m_tip.ShadowDrawn(), row.bRedrawn);
        EXPECT_EQ(testsupport::ShadowMismatch(m_tip, beneath), "");
        // The shadow kept for the next step is the one drawn now.
        m_tip.SetText("13.5");
        EXPECT_FALSE(m_tip.ShadowDrawn());
        EXPECT_EQ(testsupport::ShadowMismatch(m_tip, beneath), "");
        EXPECT_EQ(AgainstAFullPaint(m_tip), "");
    }
}

// What else the shadow is made from: the text colour its pattern takes,
// the tip's place, its being shown anew, and a body that DrawText draws
// (which may reach into the strips). The draw after each draws the shadow
// again, with the pixels of a full paint.
TEST_F(InfoTipTest, ADrawInPlaceRedrawsTheShadowAfterAChangeOfItsOtherInputs) {
    std::optional<testsupport::CSysColors> colors;
    struct Row {
        const char* name;
        std::function<void()> changeAndDraw;
    };
    const Row rows[] = {
        {"the text colour, then a new text in place",
         [&] {
             colors.emplace(std::vector<int>{COLOR_INFOTEXT},
                            std::vector<COLORREF>{RGB(0, 0, 128)});
             m_tip.SetText("13.5");
         }},
        {"moved one column", [&] { m_tip.Show(151, 160, "13.5"); }},
        {"hidden and shown again",
         [&] {
             m_tip.Hide();
             m_tip.Show(150, 160, "13.5");
         }},
        {"a body drawn by DrawText, in place after one drawn so",
         [&] {
             m_tip.SetText("A\nB");
             testsupport::PumpPending();
             m_tip.SetText("B\nA");
             m_tip.SetText("A\nB");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tip.Hide();
        m_tip.Show(150, 160, "13.5");
        m_tip.SetText("12.5");
        ASSERT_FALSE(m_tip.ShadowDrawn());
        row.changeAndDraw();
        EXPECT_TRUE(m_tip.ShadowDrawn());
        ExpectShadowOver(m_tip, kHostColor);
        EXPECT_EQ(AgainstAFullPaint(m_tip), "");
        colors.reset();
    }
}

TEST_F(InfoTipTest, ShadowFollowsABackgroundThatChangedWhileHidden) {
    m_tip.Show(150, 160, "12.5");
    const CRect rc = WindowRect(m_tip);
    testsupport::MessageRecorder rec(m_tip);
    m_tip.Hide();
    m_host.m_clr = RGB(255, 255, 0);
    ShowHost(m_host, rc);
    // Once the hidden tip has let go of what it saved (its timer), it shows
    // the new background.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(rec, WM_TIMER) > 0; }));
    m_tip.Show(150, 160, "12.5");
    ExpectShadowOver(m_tip, m_host.m_clr);
}

// The tip printed into a host's DC (PrintWindow, WM_PRINT, WM_PRINTCLIENT)
// is its picture on the screen, shadow and all, whether its text was
// composed or drawn; a print leaves the shadow on the screen as it stood,
// so that a draw in place after it still keeps it.
TEST_F(InfoTipTest, APrintOfTheTipIsItsPictureOnTheScreen) {
    const struct {
        const char* name;
        std::function<void(HDC)> print;
    } ways[] = {
        {"PrintWindow", [&](HDC hDC) { ::PrintWindow(m_tip, hDC, 0); }},
        {"WM_PRINT",
         [&](HDC hDC) {
             m_tip.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(hDC),
                               PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHECKVISIBLE);
         }},
        {"WM_PRINTCLIENT",
         [&](HDC hDC) {
             m_tip.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
         }},
    };
    for (const char* text : {"12.5", "1000.5\n\rB"}) {
        m_tip.Hide();
        m_tip.Show(150, 160, text);
        const bool bComposed = m_tip.TextComposed();
        EXPECT_EQ(bComposed, std::string(text) == "12.5");
        const CRect rc = WindowRect(m_tip);
        const std::vector<COLORREF> screen = TipPixels(m_tip);
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(text) + ", " + way.name);
            CMemorySurface surface(rc.Width(), rc.Height());
            ASSERT_TRUE(surface.IsValid());
            surface.FillSolidRect(0, 0, rc.Width(), rc.Height(), RGB(255, 0, 255));
            way.print(surface.GetSafeHdc());
            const DWORD* p = surface.Pixels();
            std::vector<COLORREF> printed;
            for (size_t i = 0; i < screen.size(); ++i)
                printed.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
            size_t nDiffering = 0;
            for (size_t i = 0; i < screen.size(); ++i)
                nDiffering += printed[i] != screen[i] ? 1 : 0;
            EXPECT_EQ(nDiffering, 0u) << "pixels differ of " << screen.size();
            EXPECT_EQ(m_tip.TextComposed(), bComposed);
        }
    }
    // Still the shadow it drew last: a draw in place keeps it.
    m_tip.Hide();
    m_tip.Show(150, 160, "12.5");
    testsupport::PumpPending();
    const CRect rc = WindowRect(m_tip);
    ::PrintWindow(m_tip, CMemorySurface(rc.Width(), rc.Height()).GetSafeHdc(), 0);
    m_tip.SetText("13.5");
    EXPECT_FALSE(m_tip.ShadowDrawn());
    ExpectShadowOver(m_tip, kHostColor);
}

} // namespace

#include "infotip/info_tip.h"

#include "framework/window/app.h"
#include "framework/core/exceptions.h"
#include "framework/core/per_thread.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kLineFeed = '\n';
constexpr char kSeparator = '\r';
constexpr char kImage = '\a';

// Destination AND pattern.
constexpr DWORD kRopAndPattern = 0x00A000C9;

int ClampToInt(long long n) {
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

// The visible top-level windows of this thread other than hExcept that
// meet rc (screen coordinates), from the bottom of the z-order to the top.
struct CWindowSearch {
    HWND hExcept;
    CRect rc;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindowMeeting(HWND hWnd, LPARAM lParam) {
    auto& search = *reinterpret_cast<CWindowSearch*>(lParam);
    CRect rcWindow;
    CRect rcCommon;
    if (hWnd != search.hExcept && ::IsWindowVisible(hWnd) && !::IsIconic(hWnd) &&
        ::GetWindowRect(hWnd, &rcWindow) && rcCommon.IntersectRect(&rcWindow, &search.rc))
        search.found.push_back(hWnd);
    return TRUE;
}

// Every place on the screen.
const CRect kEverywhere(INT_MIN, INT_MIN, INT_MAX, INT_MAX);

std::vector<HWND> ThreadWindowsMeeting(HWND hExcept, const CRect& rc) {
    CWindowSearch search{hExcept, rc, {}};
    // Listed from the top of the z-order down.
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteWindowMeeting,
                        reinterpret_cast<LPARAM>(&search));
    std::reverse(search.found.begin(), search.found.end());
    return search.found;
}

// Whether rc lies wholly inside rgn.
bool RegionHolds(HRGN rgn, const CRect& rc) {
    CRgn rgnRest;
    return rgn != NULL && rgnRest.CreateRectRgnIndirect(&rc) &&
           ::CombineRgn(rgnRest, rgnRest, rgn, RGN_DIFF) == NULLREGION;
}

// Whether the windows together cover rc.
bool WindowsCover(const std::vector<HWND>& windows, const CRect& rc) {
    CRgn rgnWindows;
    if (!rgnWindows.CreateRectRgn(0, 0, 0, 0))
        return false;
    for (HWND hWnd : windows) {
        CRect rcWindow;
        CRgn rgnWindow;
        if (::GetWindowRect(hWnd, &rcWindow) && rgnWindow.CreateRectRgnIndirect(&rcWindow))
            ::CombineRgn(rgnWindows, rgnWindows, rgnWindow, RGN_OR);
    }
    return RegionHolds(rgnWindows, rc);
}

// The tip's body: its background inside a frame, light at the top and
// left, dark at the right and bottom.
void DrawBody(CDC& dc, const CRect& rcBody, COLORREF clrBack, COLORREF clrLight, COLORREF clrDark) {
    dc.FillSolidRect(&rcBody, clrBack);
    dc.Draw3dRect(&rcBody, clrLight, clrDark);
}

// The tips' window class, registered for the process by the first Create
// that manages to (after a failure the next Create tries again); the class
// lives until the process ends. Empty when it cannot be registered.
CString TipClassName() {
    static std::mutex s_lock;
    static CString s_strName; // guarded by s_lock
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_strName.IsEmpty()) {
        // The background brush belongs to the class once it is registered.
        CBrush brBack;
        brBack.CreateSolidBrush(::GetSysColor(COLOR_INFOBK));
        try {
            s_strName = AfxRegisterWndClass(
                CS_VREDRAW | CS_HREDRAW | CS_SAVEBITS | CS_BYTEALIGNCLIENT, NULL, brBack, NULL);
        } catch (CResourceException* e) {
            e->Delete();
            return CString();
        }
        if (!s_strName.IsEmpty())
            brBack.Detach();
    }
    return s_strName;
}

// The shadow's checkerboard brush, one for each thread's tips (a GDI object
// is selected into one thread's DCs at a time); made by the thread's first
// tip and released when the thread ends. Members in this order: the brush
// goes before the bitmap it is made from.
struct CTipDither {
    CBitmap bmp;
    CBrush brush;
};

} // namespace

BEGIN_MESSAGE_MAP(CInfoTip, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETTEXT()
ON_WM_GETTEXT()
ON_WM_GETTEXTLENGTH()
ON_WM_WINDOWPOSCHANGING()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_MESSAGE(WM_DISPLAYCHANGE, OnLimitsChanged)
ON_MESSAGE(WM_SETTINGCHANGE, OnLimitsChanged)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
END_MESSAGE_MAP()

// No Show has placed the tip yet: a point no caller passes for real.
CInfoTip::CInfoTip() : m_Lines(10), m_nLastX(INT_MIN), m_nLastY(INT_MIN) {
    const int nDpi = GetSystemDpi();
    m_nShadow = ::MulDiv(kShadow, nDpi, 96);
    m_nTextRoom = ::MulDiv(10, nDpi, 96);
}

CInfoTip::~CInfoTip() {
    // The window first: its last messages still find a complete object.
    DestroyWindow();
    m_ShownDC.reset();
}

void CInfoTip::OnDestroy() {
    ForgetShadow();
    m_ShownDC.reset();
    m_windowsUnder.clear();
    Default();
}

BOOL CInfoTip::Create(CWnd* pParentWnd, BOOL bShadow) {
    m_bShadow = bShadow;

    const CString strClassName = TipClassName();
    if (strClassName.IsEmpty())
        return FALSE;

    if (!CreateEx(0, strClassName, "", WS_POPUP, 0, 0, 0, 0, AfxGetSafeHwnd(pParentWnd), NULL,
                  NULL))
        return FALSE;

    CTipDither& dither = AfxPerThread<CTipDither>();
    if (dither.bmp.GetSafeHandle() == NULL) {
        // A checkerboard; monochrome rows are padded to 16 bits.
        static const BYTE kDither[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                         0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
        dither.bmp.CreateBitmap(8, 8, 1, 1, kDither);
    }
    if (dither.brush.GetSafeHandle() == NULL && dither.bmp.GetSafeHandle() != NULL)
        dither.brush.CreatePatternBrush(&dither.bmp);
    return TRUE;
}

bool CInfoTip::Show(int x, int y, const CString& strText) {
    if (m_hWnd == NULL)
        return false;
    if (strText == m_strLastText && x == m_nLastX && y == m_nLastY)
        return false;

    // Laid out for the new text first, where the tip stands; then placed,
    // sized and shown in one move, kept inside the right and bottom limits.
    CRect rcNow;
    GetWindowRect(&rcNow);
    CSize size;
    if (!LayOut(strText, size))
        size = rcNow.Size();
    KeepText(strText);
    if (!m_bLimitsKnown) {
        m_sizeLimits =
            CSize(::GetSystemMetrics(SM_CXFULLSCREEN), ::GetSystemMetrics(SM_CYFULLSCREEN) - 20);
        m_bLimitsKnown = true;
    }
    const int cxLimit = m_sizeLimits.cx;
    const int cyLimit = m_sizeLimits.cy;
    if (static_cast<long long>(x) + size.cx > cxLimit)
        x = cxLimit - size.cx;
    if (static_cast<long long>(y) + size.cy > cyLimit)
        y = cyLimit - size.cy;

    // A tip that shows already where it belongs only draws its new text;
    // any other is moved with one SetWindowPos and drawn at once, so neither
    // takes a round of paint messages of its own. A visible tip that keeps
    // its size is only moved: its pixels go with it and nothing of it is
    // left invalid, so there is nothing to validate either.
    const CRect rcNew(x, y, x + size.cx, y + size.cy);
    const bool bVisible = IsWindowVisible() != FALSE;
    const bool bSameSize = rcNow.Size() == size;
    // Raised when it is shown, or when it moves and a visible window above
    // it lies over where it goes; a raise uncovers parts of the tip, to be
    // validated. One that stays where it is keeps its place in the z-order,
    // as for SetText (drawn through its DC, it shows what is not covered).
    const bool bInPlace = bVisible && rcNow == rcNew;
    const bool bRaise = !bVisible || (!bInPlace && Overlapped(rcNew));
    if (!bInPlace)
        SetWindowPos(&wndTop, x, y, size.cx, size.cy,
                     SWP_NOACTIVATE | (bRaise ? 0 : SWP_NOZORDER) |
                         (bVisible ? 0 : SWP_SHOWWINDOW) |
                         (bVisible && bSameSize ? SWP_NOSIZE : 0));
    DrawNow(!bInPlace && (bRaise || !bSameSize));
    m_bUnderFresh = false;

    m_strLastText = strText;
    m_nLastX = x;
    m_nLastY = y;
    return !bInPlace;
}

void CInfoTip::SetText(const CString& strText) {
    if (m_hWnd == NULL)
        return;
    const bool bVisible = IsWindowVisible() != FALSE;
    if (bVisible && strText == m_strLastText)
        return;
    if (bVisible) {
        // A visible tip of the same size: laid out and drawn at once, with
        // no round of invalidation and paint messages, and no round trip
        // for the window's title, which follows later.
        CRect rc;
        GetWindowRect(&rc);
        CSize size;
        if (LayOut(strText, size) && size == rc.Size()) {
            KeepText(strText);
            DrawNow(false);
            m_strLastText = strText;
            return;
        }
    }
    // The text handler lays out again and resizes the tip, which repaints it.
    SetWindowText(strText);
    if (!bVisible)
        ShowWindow(SW_SHOWNOACTIVATE);
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE))
        UpdateWindow();
    m_strLastText = strText;
}

void CInfoTip::KeepText(const CString& strText) {
    m_strText = strText;
    if (!m_bTitleLate) {
        m_bTitleLate = true;
        SetTimer(kTitleTimer, kTitleDelay);
    }
}

bool CInfoTip::Overlapped(const CRect& rcWindow) const {
    for (HWND h = ::GetWindow(m_hWnd, GW_HWNDPREV); h != NULL; h = ::GetWindow(h, GW_HWNDPREV)) {
        CRect rc;
        CRect rcBoth;
        if (::IsWindowVisible(h) && ::GetWindowRect(h, &rc) && rcBoth.IntersectRect(&rc, &rcWindow))
            return true;
    }
    return false;
}

void CInfoTip::DrawNow(bool bValidate) {
    try {
        // Kept while the tip shows: a DC taken anew after another window's
        // costs the window system's visible region again, at every step.
        if (!m_ShownDC)
            m_ShownDC.emplace(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        DrawTip(*m_ShownDC, rcClient, true);
        // All of it is drawn: nothing is left for a paint message.
        if (bValidate)
            ::RedrawWindow(m_hWnd, nullptr, NULL, RDW_VALIDATE | RDW_NOERASE | RDW_NOFRAME);
    } catch (CResourceException* e) {
        e->Delete();
        InvalidateRect(NULL, TRUE);
        UpdateWindow();
    }
}

void CInfoTip::Hide() {
    if (m_hWnd != NULL) {
        // A hidden tip has nothing to hide (and a screen reader's set, for
        // one, hides whatever tip there may be at every step).
        const bool bWasVisible = IsWindowVisible() != FALSE;
        if (bWasVisible)
            ShowWindow(SW_HIDE);
        // Until the windows beneath have repainted, the screen may still show
        // the tip there, so a Show soon after uses the saved content; later
        // the screen itself is right and may have changed.
        if (bWasVisible && !m_rcUnder.IsRectEmpty())
            SetTimer(kForgetTimer, kForgetDelay);
    }
    m_strLastText.Empty();
}

BOOL CInfoTip::OnSetText(LPCSTR lpszText) {
    // A NULL text is an empty one, as for the default procedure.
    const CString strText(lpszText);
    CSize size;
    if (LayOut(strText, size)) {
        // Resized in place with a repaint. A text of the same size only asks
        // for the repaint: moving a window to where it already is costs a
        // round of window-system work. (Show places, sizes and draws the
        // tip itself.)
        CRect rc;
        GetWindowRect(&rc);
        if (size != rc.Size())
            MoveWindow(rc.left, rc.top, size.cx, size.cy, TRUE);
        else
            InvalidateRect(NULL, TRUE);
    }
    m_strText = strText;
    m_bTitleLate = false;
    return static_cast<BOOL>(Default());
}

int CInfoTip::OnGetText(int nMaxChars, LPSTR lpszText) {
    if (nMaxChars <= 0 || lpszText == nullptr)
        return 0;
    const int nCopied = std::min(m_strText.GetLength(), nMaxChars - 1);
    std::memcpy(lpszText, static_cast<LPCSTR>(m_strText), static_cast<size_t>(nCopied));
    lpszText[nCopied] = '\0';
    return nCopied;
}

UINT CInfoTip::OnGetTextLength() {
    return static_cast<UINT>(m_strText.GetLength());
}

bool CInfoTip::LayOut(const CString& strText, CSize& size) {
    m_bSingleLine = TRUE;
    m_Lines.RemoveAll();

    try {
        // A memory DC measures as the screen does; without one, the window's.
        // It is needed only for what the kept measures of the font cannot
        // give: their first time, or a character outside them.
        std::optional<CClientDC> windowDC;
        CDC* pDC = nullptr;
        const auto measuringDC = [&]() -> CDC& {
            if (pDC == nullptr) {
                if (!MemoryDC())
                    windowDC.emplace(this);
                pDC = windowDC ? &*windowDC : static_cast<CDC*>(&m_Surface);
            }
            return *pDC;
        };
        const HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        if (!m_Glyphs.HasFont(hFont))
            m_Glyphs.PrepareFont(measuringDC(), hFont);
        const bool bKept = m_Glyphs.HasFont(hFont);
        std::optional<CDCObjectSelector> font;
        const auto fontDC = [&]() -> CDC& {
            CDC& dc = measuringDC();
            if (!font)
                font.emplace(dc, DEFAULT_GUI_FONT);
            return dc;
        };
        TEXTMETRIC tm = {};
        if (bKept)
            tm = m_Glyphs.Metrics();
        else
            fontDC().GetTextMetrics(&tm);
        m_nLineHeight =
            std::max(ClampToInt(static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading),
                     m_nMinLineHeight);

        // In 64 bits: no text, indent or minimum line height can overflow it.
        long long nHeight = 6LL * ::GetSystemMetrics(SM_CYBORDER);
        const long long nSeparators =
            static_cast<long long>(m_nShadow) *
            std::count(static_cast<LPCSTR>(strText),
                       static_cast<LPCSTR>(strText) + strText.GetLength(), kSeparator);
        long long nMaxWidth = 0;

        int nStart = 0;
        for (;;) {
            const int nEnd = strText.Find(kLineFeed, nStart);
            CString strLine = nEnd < 0 ? strText.Mid(nStart) : strText.Mid(nStart, nEnd - nStart);
            if (nEnd >= 0)
                m_bSingleLine = FALSE;
            if (strLine.IsEmpty())
                strLine = " ";
            m_Lines.AddTail(strLine);

            const CString strMeasured = strLine[0] == kImage ? strLine.Mid(3) : strLine;
            std::optional<int> nTextWidth;
            if (bKept)
                nTextWidth = m_Glyphs.Width(strMeasured, strMeasured.GetLength());
            if (!nTextWidth)
                nTextWidth = fontDC().GetTextExtent(strMeasured).cx;
            const long long nWidth = static_cast<long long>(m_nTextIndent) + *nTextWidth;
            nMaxWidth = std::max(nMaxWidth, nWidth);
            nHeight += m_nLineHeight;

            if (nEnd < 0)
                break;
            nStart = nEnd + 1;
        }

        long long nWidth = 6LL * ::GetSystemMetrics(SM_CXBORDER) + nMaxWidth + m_nTextRoom;
        nHeight += nSeparators;
        if (m_bShadow) {
            nWidth += m_nShadow;
            nHeight += m_nShadow;
        }
        size = CSize(ClampToInt(nWidth), ClampToInt(nHeight));
        return true;
    } catch (CResourceException* e) {
        // No DC: the tip keeps its size; the text is still stored.
        e->Delete();
        return false;
    }
}

BOOL CInfoTip::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CInfoTip::OnPaint() {
    m_bUnderFresh = false;
    // Whatever a paint finds invalid, the shadow is drawn again in full.
    ForgetShadow();
    try {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        // Straight onto the window: an off-screen buffer (CMemoryDC) costs
        // more to make under the window system than the small tip costs to
        // draw, and every drag step repaints the tip.
        DrawTip(dc, rcClient, false);
    } catch (CResourceException* e) {
        // Painting could not begin: validate, or WM_PAINT would come forever.
        e->Delete();
        ::ValidateRect(m_hWnd, NULL);
    }
}

void CInfoTip::DrawTip(CDC& dc, const CRect& rcClient, bool bMayKeepShadow) {
    CRect rcBody = rcClient;
    if (m_bShadow) {
        rcBody.right -= m_nShadow;
        rcBody.bottom -= m_nShadow;
    }
    const int nRight = rcBody.right;
    const int nBottom = rcBody.bottom;

    const COLORREF clrBack = ::GetSysColor(COLOR_INFOBK);
    const COLORREF clrText = ::GetSysColor(COLOR_INFOTEXT);
    m_bComposed = DrawComposed(dc, rcBody, clrBack, clrText);
    if (!m_bComposed) {
        DrawBody(dc, rcBody, clrBack, ::GetSysColor(COLOR_BTNSHADOW),
                 ::GetSysColor(COLOR_3DDKSHADOW));

        CDCObjectSelector font(dc, DEFAULT_GUI_FONT);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(clrText);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        const long long nTextHeight = static_cast<long long>(tm.tmHeight) + tm.tmExternalLeading;

        const int x = ClampToInt(static_cast<long long>(m_nTextIndent) + m_nTextRoom / 2);
        long long y = 3LL * ::GetSystemMetrics(SM_CYBORDER);
        const UINT nFormat = DT_SINGLELINE | DT_VCENTER | (m_bSingleLine ? DT_CENTER : 0);

        // Lines below the client area would not show; stopping there also
        // keeps y far from overflowing.
        POSITION pos = m_Lines.GetHeadPosition();
        while (pos != nullptr && y < rcClient.bottom) {
            CString strLine = m_Lines.GetNext(pos);
            int yLine = static_cast<int>(y);
            if (!strLine.IsEmpty() && strLine[0] == kSeparator) {
                {
                    CDCObjectSelector pen(dc, WHITE_PEN);
                    dc.MoveTo(x, yLine);
                    dc.LineTo(ClampToInt(static_cast<long long>(nRight) - x), yLine);
                }
                {
                    CDCObjectSelector pen(dc, BLACK_PEN);
                    dc.MoveTo(x, yLine + 1);
                    dc.LineTo(nRight - m_nTextRoom / 2, yLine + 1);
                }
                strLine = strLine.Mid(1);
                y += m_nShadow;
                yLine += m_nShadow;
            }
            if (!strLine.IsEmpty() && strLine[0] == kImage && m_ImageList.GetSafeHandle() != NULL) {
                // Only the two characters after BEL count, read as atol does.
                const long nImage = std::atol(strLine.Mid(1, 2));
                if (nImage >= 0 && nImage < m_ImageList.GetImageCount())
                    ::ImageList_Draw(m_ImageList, static_cast<int>(nImage), dc, 3, yLine,
                                     ILD_NORMAL);
                strLine = strLine.Mid(3);
            }
            CRect rcText(x, yLine, nRight, ClampToInt(y + nTextHeight));
            dc.DrawText(strLine, &rcText, nFormat);
            y += m_nLineHeight;
        }
    }

    m_bShadowDrawn = false;
    if (!m_bShadow)
        return;

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const bool bUnder = HasScreenUnder(rcWindow);
    if (bUnder && !m_bUnderFresh) {
        // What this thread's windows beneath show now, also when they
        // changed while the tip stayed up (just read, when the tip has just
        // been placed). They are the windows found when the tip was placed:
        // one shown since then comes above the tip, where it covers what it
        // meets of it.
        DrawWindowsUnder(m_Surface, m_rcUnder.TopLeft(), m_windowsUnder, rcWindow);
    }
    // Drawn through the kept DC from the saved screen, with a body that
    // stays inside its frame, the shadow is the same as the one on screen
    // when what it is made from is: then it is left as it stands.
    CBrush& brDither = AfxPerThread<CTipDither>().brush;
    const HBRUSH hBrush = static_cast<HBRUSH>(brDither.GetSafeHandle());
    const bool bKeepable = bMayKeepShadow && bUnder && m_bComposed &&
                           rcWindow.Size() == rcClient.Size() &&
                           ReadShadowSource(rcWindow, nRight, nBottom, m_shadowNow.pixels);
    if (bKeepable) {
        m_shadowNow.rcWindow = rcWindow;
        m_shadowNow.hDC = dc.GetSafeHdc();
        m_shadowNow.clrText = clrText;
        m_shadowNow.hBrush = hBrush;
        m_shadowNow.nShadow = m_nShadow;
        if (m_shadowNow.SameAs(m_shadowShown))
            return;
    }
    ForgetShadow();
    m_bShadowDrawn = true;
    if (m_bComposed) {
        // The shadow's pattern takes the text colour where it darkens (the
        // DrawText route has set it already).
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(clrText);
    }

    // The strips and the two open corners start as the screen beneath the
    // tip, which the pattern then darkens every other pixel of.
    if (bUnder) {
        const int dx = rcWindow.left - m_rcUnder.left;
        const int dy = rcWindow.top - m_rcUnder.top;
        dc.BitBlt(0, nBottom, rcClient.right, rcClient.bottom - nBottom, &m_Surface, dx,
                  dy + nBottom, SRCCOPY);
        dc.BitBlt(nRight, 0, rcClient.right - nRight, nBottom, &m_Surface, dx + nRight, dy,
                  SRCCOPY);
    }

    dc.SetBkColor(RGB(255, 255, 255));
    brDither.UnrealizeObject();
    CDCObjectSelector brush(dc, &brDither);
    if (brush.Succeeded()) {
        dc.PatBlt(m_nShadow, nBottom, nRight, m_nShadow, kRopAndPattern);
        dc.PatBlt(nRight, m_nShadow, m_nShadow, nBottom, kRopAndPattern);
        if (bKeepable)
            std::swap(m_shadowShown, m_shadowNow);
    }
}

bool CInfoTip::CShadowSource::SameAs(const CShadowSource& other) const {
    return !rcWindow.IsRectEmpty() && rcWindow == other.rcWindow && hDC == other.hDC &&
           clrText == other.clrText && hBrush == other.hBrush && nShadow == other.nShadow &&
           pixels == other.pixels;
}

void CInfoTip::ForgetShadow() {
    m_shadowShown.rcWindow.SetRectEmpty();
}

bool CInfoTip::ReadShadowSource(const CRect& rcWindow, int nRight, int nBottom,
                                std::vector<DWORD>& pixels) {
    const int dx = rcWindow.left - m_rcUnder.left;
    const int dy = rcWindow.top - m_rcUnder.top;
    const int cx = rcWindow.Width();
    const int cy = rcWindow.Height();
    if (dx < 0 || dy < 0 || nRight < 0 || nRight > cx || nBottom < 0 || nBottom > cy ||
        static_cast<long long>(dx) + cx > m_Surface.Width() ||
        static_cast<long long>(dy) + cy > m_Surface.Height())
        return false;
    const DWORD* pSurface = m_Surface.Pixels();
    const size_t nStride = static_cast<size_t>(m_Surface.Width());
    const auto row = [&](int y, int x) {
        return pSurface + static_cast<size_t>(dy + y) * nStride + static_cast<size_t>(dx + x);
    };
    pixels.clear();
    for (int y = nBottom; y < cy; ++y)
        pixels.insert(pixels.end(), row(y, 0), row(y, cx));
    for (int y = 0; y < nBottom; ++y)
        pixels.insert(pixels.end(), row(y, nRight), row(y, cx));
    return true;
}

bool CInfoTip::DrawComposed(CDC& dc, const CRect& rcBody, COLORREF clrBack, COLORREF clrText) {
    // One line, neither a separator nor an image, in the font as measured.
    if (!m_bComposing || !m_bSingleLine || m_Lines.GetCount() != 1 ||
        !m_Glyphs.HasFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))))
        return false;
    const CString& strLine = m_Lines.GetHead();
    const int nLength = strLine.GetLength();
    const std::optional<int> nWidth = m_Glyphs.Width(strLine, nLength);
    if (!nWidth || !m_Glyphs.PrepareText(strLine, nLength, clrBack, clrText))
        return false;

    // Where DrawText puts the line: centred across its box, which starts
    // at the top of the text area; all of it inside the frame.
    const long long xBox = static_cast<long long>(m_nTextIndent) + m_nTextRoom / 2;
    const long long y = 3LL * ::GetSystemMetrics(SM_CYBORDER);
    const long long xText = (xBox + rcBody.right - *nWidth) / 2;
    if (rcBody.left != 0 || rcBody.top != 0 || xText < xBox || xText < 1 ||
        xText + *nWidth > rcBody.right - 1 || y < 1 ||
        y + m_Glyphs.LineBoxHeight() > rcBody.bottom - 1)
        return false;

    const COLORREF clrLight = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrDark = ::GetSysColor(COLOR_3DDKSHADOW);
    const int cx = rcBody.Width();
    const int cy = rcBody.Height();
    if (m_Body.Width() != cx || m_Body.Height() != cy || m_clrBody[0] != clrBack ||
        m_clrBody[1] != clrLight || m_clrBody[2] != clrDark) {
        m_clrBody[0] = CLR_INVALID;
        if (!m_Body.Create(cx, cy))
            return false;
        DrawBody(m_Body, rcBody, clrBack, clrLight, clrDark);
        m_clrBody[0] = clrBack;
        m_clrBody[1] = clrLight;
        m_clrBody[2] = clrDark;
    }

    // The rows of the line are background inside the frame but for the
    // text composed last: background again, then the new text.
    DWORD* pPixels = m_Body.Pixels();
    const DWORD back = CMemorySurface::PixelOf(clrBack);
    const int yText = static_cast<int>(y);
    for (int row = yText; row < yText + m_Glyphs.LineBoxHeight(); ++row)
        std::fill_n(pPixels + static_cast<size_t>(row) * static_cast<size_t>(cx) + 1, cx - 2, back);
    m_Glyphs.Compose(pPixels, cx, cy, static_cast<int>(xText), yText, strLine, nLength);
    dc.BitBlt(0, 0, cx, cy, &m_Body, 0, 0, SRCCOPY);
    return true;
}

void CInfoTip::DropRenderings() {
    m_Glyphs.Drop();
    m_Body.Release();
    m_clrBody[0] = CLR_INVALID;
}

void CInfoTip::UnderChanged() {
    if (m_hWnd != NULL && m_bShadow && IsWindowVisible())
        DrawNow(false);
}

LRESULT CInfoTip::OnNcHitTest(WPARAM, LPARAM) {
    return HTTRANSPARENT;
}

void CInfoTip::CoversChanged(HWND hWnd, const CRect& rcStale) {
    if (m_hWndStale != NULL && m_hWndStale != hWnd && ::IsWindow(m_hWndStale))
        ::InvalidateRect(m_hWndStale, &m_rcStale, FALSE);
    if (m_hWndStale != hWnd)
        m_rcStale.SetRectEmpty();
    m_hWndStale = hWnd;
    m_rcStale.UnionRect(&m_rcStale, &rcStale);
}

void CInfoTip::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    Default();
    const WINDOWPOS* pPos = lpwndpos;
    // Shown, hidden, moved or resized: the shadow on screen is no longer
    // known to be the one drawn last.
    if (pPos == nullptr || (pPos->flags & (SWP_HIDEWINDOW | SWP_SHOWWINDOW)) != 0 ||
        (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        ForgetShadow();
    // Leaving what changed beneath it: that area is repainted.
    if (pPos != nullptr && m_hWndStale != NULL &&
        ((pPos->flags & (SWP_HIDEWINDOW | SWP_SHOWWINDOW)) != 0 ||
         (pPos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))) {
        if (::IsWindow(m_hWndStale))
            ::InvalidateRect(m_hWndStale, &m_rcStale, FALSE);
        m_hWndStale = NULL;
        m_rcStale.SetRectEmpty();
    }
    if (pPos != nullptr && (pPos->flags & SWP_HIDEWINDOW) != 0) {
        m_ShownDC.reset();
        m_windowsUnder.clear();
    }
    if (!m_bShadow || pPos == nullptr || (pPos->flags & SWP_HIDEWINDOW) != 0)
        return;

    // Only a tip that is or becomes visible needs what lies beneath it; a
    // hidden one is captured when it is shown.
    const bool bVisible = IsWindowVisible() != FALSE;
    if (!bVisible && (pPos->flags & SWP_SHOWWINDOW) == 0)
        return;

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcNew = rcWindow;
    if ((pPos->flags & SWP_NOMOVE) == 0)
        rcNew = CRect(pPos->x, pPos->y, pPos->x + rcWindow.Width(), pPos->y + rcWindow.Height());
    if ((pPos->flags & SWP_NOSIZE) == 0) {
        rcNew.right = rcNew.left + pPos->cx;
        rcNew.bottom = rcNew.top + pPos->cy;
    }
    // Taken again at every show, move and resize: what lies beneath may have
    // changed since the tip was last there. A visible tip that keeps its
    // place (a change of z-order) only refreshes its windows when it paints.
    if (!bVisible || rcNew != rcWindow)
        SaveScreenUnder(rcNew);
}

LRESULT CInfoTip::OnLimitsChanged(WPARAM, LPARAM) {
    m_bLimitsKnown = false;
    // A change of settings may bring another font or DPI.
    DropRenderings();
    ForgetShadow();
    return Default();
}

LRESULT CInfoTip::OnSysColorChange(WPARAM, LPARAM) {
    DropRenderings();
    ForgetShadow();
    return Default();
}

void CInfoTip::OnTimer(UINT nIDEvent) {
    if (nIDEvent == kTitleTimer) {
        KillTimer(kTitleTimer);
        // The title only: the tip shows the text already.
        if (std::exchange(m_bTitleLate, false))
            DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(m_strText)));
        return;
    }
    if (nIDEvent != kForgetTimer)
        return;
    KillTimer(kForgetTimer);
    // Timer messages come only when no paint of this thread is pending.
    if (!IsWindowVisible()) {
        m_Surface.Release();
        m_rcUnder.SetRectEmpty();
        m_rgnPlaces.DeleteObject();
        m_windowsUnder.clear();
    }
}

bool CInfoTip::MemoryDC() {
    return m_Surface.IsValid() || m_Surface.Create(1, 1);
}

bool CInfoTip::HasScreenUnder(const CRect& rc) const {
    return m_Surface.IsValid() && !m_rcUnder.IsRectEmpty() && !rc.IsRectEmpty() &&
           RegionHolds(m_rgnPlaces, rc);
}

void CInfoTip::SaveScreenUnder(const CRect& rcNew) {
    if (rcNew.IsRectEmpty())
        return;
    // The saved content grows to cover every place the tip has been since it
    // was last forgotten: there the screen may still show the tip, or parts
    // of it the window system has not yet repainted, so the content saved
    // before stands in for the screen. This thread's windows are read from
    // their own pixels, and the screen (a round trip to the window system)
    // only where they leave some of the new place uncovered.
    const bool bSaved = !m_rcUnder.IsRectEmpty() && m_Surface.IsValid();
    CRect rcBounds = rcNew;
    if (bSaved)
        rcBounds.UnionRect(&rcNew, &m_rcUnder);
    // All of them, bottom first, not only those that meet the new place:
    // the tip's later draws read them again as they stand then.
    const std::vector<HWND> found = ThreadWindowsMeeting(m_hWnd, kEverywhere);
    std::vector<CWindowUnder> windows;
    windows.reserve(found.size());
    for (HWND hWnd : found)
        windows.emplace_back(hWnd);
    try {
        CMemorySurface surface(rcBounds.Width(), rcBounds.Height());
        CRgn rgnPlaces;
        if (!surface.IsValid() || !rgnPlaces.CreateRectRgnIndirect(&rcNew))
            return;
        if (!WindowsCover(found, rcNew)) {
            CClientDC dcScreen(nullptr);
            surface.BitBlt(rcNew.left - rcBounds.left, rcNew.top - rcBounds.top, rcNew.Width(),
                           rcNew.Height(), &dcScreen, rcNew.left, rcNew.top, SRCCOPY);
        }
        if (bSaved) {
            // Only the places themselves: the rest of the old bounds holds nothing.
            ::OffsetRgn(m_rgnPlaces, -rcBounds.left, -rcBounds.top);
            ::SelectClipRgn(surface, m_rgnPlaces);
            surface.BitBlt(m_rcUnder.left - rcBounds.left, m_rcUnder.top - rcBounds.top,
                           m_rcUnder.Width(), m_rcUnder.Height(), &m_Surface, 0, 0, SRCCOPY);
            ::SelectClipRgn(surface, NULL);
            ::OffsetRgn(m_rgnPlaces, rcBounds.left, rcBounds.top);
            ::CombineRgn(rgnPlaces, rgnPlaces, m_rgnPlaces, RGN_OR);
        }
        DrawWindowsUnder(surface, rcBounds.TopLeft(), windows, rcNew);
        m_Surface.Swap(surface);
        m_rgnPlaces.DeleteObject();
        m_rgnPlaces.Attach(rgnPlaces.Detach());
        m_rcUnder = rcBounds;
        m_windowsUnder = std::move(windows);
        m_bUnderFresh = true;
    } catch (CResourceException* e) {
        e->Delete();
    }
}

void CInfoTip::DrawWindowsUnder(CDC& dcUnder, CPoint ptOrigin, std::vector<CWindowUnder>& windows,
                                const CRect& rc) {
    // The window system keeps each window's own pixels, whatever lies over
    // it (this tip among them): read from there, they are up to date and
    // hold nothing of the tip.
    for (CWindowUnder& window : windows) {
        const HWND hWnd = window.Window();
        CRect rcWindow;
        CRect rcCommon;
        if (!::IsWindowVisible(hWnd) || ::IsIconic(hWnd) || !::GetWindowRect(hWnd, &rcWindow) ||
            !rcCommon.IntersectRect(&rcWindow, &rc))
            continue;
        const HDC hDC = window.DC();
        if (hDC == NULL)
            continue;
        ::BitBlt(dcUnder.GetSafeHdc(), rcCommon.left - ptOrigin.x, rcCommon.top - ptOrigin.y,
                 rcCommon.Width(), rcCommon.Height(), hDC, rcCommon.left - rcWindow.left,
                 rcCommon.top - rcWindow.top, SRCCOPY);
    }
}

CInfoTip::CWindowUnder::CWindowUnder(CWindowUnder&& other) noexcept
    : m_hWnd(other.m_hWnd), m_hDC(std::exchange(other.m_hDC, HDC(NULL))) {}

CInfoTip::CWindowUnder::~CWindowUnder() {
    if (m_hDC != NULL && ::IsWindow(m_hWnd))
        ::ReleaseDC(m_hWnd, m_hDC);
}

HDC CInfoTip::CWindowUnder::DC() {
    // A window that has gone took its DC with it.
    if (!::IsWindow(m_hWnd))
        m_hDC = NULL;
    else if (m_hDC == NULL)
        m_hDC = ::GetWindowDC(m_hWnd);
    return m_hDC;
}

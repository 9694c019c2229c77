#include "tests/robustness/stream_runner.h"

#include "slider/slider_resource.h"

#include "tests/support/picture_check.h"
#include "tests/support/pump.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace robustness {

namespace {

const bool s_bCommonControls = [] {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    return ::InitCommonControlsEx(&icc) != FALSE;
}();

// TAVRELO_STREAM_TRACE=1 prints every event before it is played.
const bool s_bTrace = [] {
    const char* text = std::getenv("TAVRELO_STREAM_TRACE");
    return text && *text == '1';
}();

LPARAM Point(int x, int y) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(x)),
                                        static_cast<WORD>(static_cast<SHORT>(y))));
}

int ChildCount(HWND hWnd) {
    int n = 0;
    for (HWND h = ::GetWindow(hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        ++n;
    return n;
}

const char* KindName(EventKind kind) {
    switch (kind) {
    case EventKind::Press:
        return "press";
    case EventKind::Move:
        return "move";
    case EventKind::Release:
        return "release";
    case EventKind::RightClick:
        return "right click";
    case EventKind::Timer:
        return "timer";
    case EventKind::Focus:
        return "focus";
    case EventKind::UpdateSlider:
        return "Update Slider";
    case EventKind::Paint:
        return "paint";
    }
    return "?";
}

} // namespace

std::string Describe(const Event& e) {
    char text[160];
    switch (e.kind) {
    case EventKind::Press:
    case EventKind::Release:
        std::snprintf(text, sizeof text, "%s at (%d, %d)", KindName(e.kind), e.x, e.y);
        break;
    case EventKind::Move:
        std::snprintf(text, sizeof text, "move at (%d, %d)%s", e.x, e.y,
                      e.nChoice == 1 ? ", no button" : "");
        break;
    case EventKind::RightClick:
        std::snprintf(text, sizeof text, "right click at (%d, %d), answer %d", e.x, e.y, e.nChoice);
        break;
    case EventKind::Timer:
        std::snprintf(text, sizeof text, "timer id %d", e.nChoice);
        break;
    case EventKind::Focus:
        std::snprintf(text, sizeof text, "focus to %s",
                      e.nChoice == 0   ? "the slider"
                      : e.nChoice == 1 ? "Min"
                                       : "Update Slider");
        break;
    case EventKind::UpdateSlider:
        std::snprintf(text, sizeof text,
                      "Update Slider: Min %g, Max %g, # Markers %d, Integers %d, Colors %d",
                      static_cast<double>(e.fLo), static_cast<double>(e.fHi), e.nChoice, e.x & 1,
                      (e.x >> 1) & 1);
        break;
    case EventKind::Paint:
        std::snprintf(text, sizeof text, "paint");
        break;
    }
    return text;
}

std::string CheckInvariants(CMarkerSliderCtrl& slider, bool bAfterLayout) {
    using I = MarkerSliderProbe;
    const CMarkerList& list = I::Markers(slider);
    std::set<const CSliderMarker*> members;
    int nWalked = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSliderMarker* p = list.GetNext(pos);
        if (p == nullptr)
            return "the list holds a null marker";
        if (!members.insert(p).second)
            return "the list holds a marker twice";
        if (++nWalked > list.GetCount())
            return "the list walks past its count";
    }
    if (nWalked != list.GetCount())
        return "the list's count differs from its markers";
    const auto isMember = [&](const CSliderMarker* p) { return p == nullptr || members.count(p); };
    if (!isMember(I::TrackMarker(slider)))
        return "the grabbed marker is not in the list";
    if (!isMember(I::HoverMarker(slider)))
        return "the hovered marker is not in the list";
    if (!isMember(I::EditMarker(slider)))
        return "the edited marker is not in the list";
    if (I::NewMarker(slider) && members.count(I::NewMarker(slider)))
        return "the pending marker is in the list";
    if (I::NewMarker(slider) && I::TrackMarker(slider))
        return "both a pending and a grabbed marker";
    if (I::EditMarker(slider))
        return "an edited marker outside the value dialog";
    if (bAfterLayout && slider.m_bLayoutValid) {
        const float fMin = I::Min(slider);
        const float fMax = I::Max(slider);
        for (const CSliderMarker* p : members) {
            const float v = p->m_fValue;
            if (!(v >= fMin && v <= fMax))
                return "a marker outside the range after a layout";
        }
    }
    const CRect rc = I::Client(slider);
    if (slider.m_bLayoutValid && slider.GetSafeHwnd() && !rc.IsRectEmpty()) {
        const std::string what = testsupport::PictureMismatch(
            I::KeptPicture(slider), [&slider](CDC& dc) { I::Compose(slider, dc); }, rc.Width(),
            rc.Height());
        if (!what.empty())
            return "the kept picture: " + what;
    }
    return std::string();
}

bool PaintWithin(CMarkerSliderCtrl& slider, double fSeconds) {
    const auto start = std::chrono::steady_clock::now();
    slider.InvalidateRect(NULL, TRUE);
    slider.UpdateWindow();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
           fSeconds;
}

StreamRunner::StreamRunner() = default;

StreamRunner::~StreamRunner() {
    Close();
}

bool StreamRunner::Open() {
    if (!s_bCommonControls)
        return false;
    m_pDlg = std::make_unique<CTavreloDlg>();
    if (!m_pDlg->Create(IDD_TAVRELO_DIALOG))
        return false;
    ::SetWindowPos(m_pDlg->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    testsupport::PumpPending();
    m_pDlg->m_Slider.UpdateWindow();

    // Every dialog of the stream answered at once: the value dialog with a
    // text chosen by the event, its message box with OK, the colour chooser
    // with OK or Cancel.
    m_pAnswerer = std::make_unique<testsupport::DialogAnswerer>([this](HWND hDlg) {
        const int nChoice = m_nChoice;
        if (ChildCount(hDlg) > 4 ||
            (::GetDlgItem(hDlg, IDC_VALUE) != NULL && ChildCount(hDlg) == 3))
            CheckUnderDialog();
        if (::GetDlgItem(hDlg, IDC_VALUE) != NULL && ChildCount(hDlg) == 3) {
            if (nChoice < 40) {
                testsupport::PressButton(hDlg, IDCANCEL);
                return;
            }
            const CMarkerSliderCtrl& s = m_pDlg->m_Slider;
            char text[64];
            if (nChoice < 70) {
                const double lo = MarkerSliderProbe::Min(s);
                const double hi = MarkerSliderProbe::Max(s);
                std::snprintf(text, sizeof text, "%.6g", lo + (hi - lo) * (nChoice - 40) / 29.0);
            } else if (nChoice < 85) {
                std::snprintf(text, sizeof text, "1e9");
            } else if (nChoice < 95) {
                std::snprintf(text, sizeof text, "abc");
            } else {
                text[0] = '\0';
            }
            testsupport::SetControlText(hDlg, IDC_VALUE, text);
            // Posted, so that a message box the OK brings up is answered
            // in its turn; a text refused leaves the dialog open for the
            // Cancel that follows.
            ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        } else if (ChildCount(hDlg) <= 4) {
            testsupport::PressButton(hDlg, IDOK); // a message box
        } else {
            testsupport::PressButton(hDlg, nChoice < 50 ? IDOK : IDCANCEL);
        }
    });
    return true;
}

void StreamRunner::Close() {
    m_pAnswerer.reset();
    if (m_pDlg && m_pDlg->m_hWnd)
        m_pDlg->DestroyWindow();
    m_pDlg.reset();
    testsupport::PumpPending();
}

void StreamRunner::CheckUnderDialog() {
    const CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    for (WPARAM nID : {1u, 2u})
        ::SendMessageA(slider.m_hWnd, WM_TIMER, nID, 0);
    if (!m_strUnderDialog.empty())
        return;
    if (::IsWindowVisible(MarkerSliderProbe::Tip(slider).m_hWnd))
        m_strUnderDialog = "the tip is visible while a dialog of the slider is open";
    else if (::GetCapture() == slider.m_hWnd)
        m_strUnderDialog = "the slider holds the capture while its dialog is open";
}

int StreamRunner::ClientWidth() const {
    return MarkerSliderProbe::Client(m_pDlg->m_Slider).Width();
}
int StreamRunner::ClientHeight() const {
    return MarkerSliderProbe::Client(m_pDlg->m_Slider).Height();
}
int StreamRunner::ChannelRow() const {
    const CRect rc = MarkerSliderProbe::Channel(m_pDlg->m_Slider);
    return (rc.top + rc.bottom) / 2;
}

void StreamRunner::Play(const Event& e) {
    CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    HWND hSlider = slider.m_hWnd;
    HWND hDlg = m_pDlg->m_hWnd;
    m_nChoice = e.nChoice;
    switch (e.kind) {
    case EventKind::Press:
        ::SendMessageA(hSlider, WM_LBUTTONDOWN, MK_LBUTTON, Point(e.x, e.y));
        break;
    case EventKind::Move:
        ::SendMessageA(hSlider, WM_MOUSEMOVE, e.nChoice == 1 ? 0 : MK_LBUTTON, Point(e.x, e.y));
        break;
    case EventKind::Release:
        ::SendMessageA(hSlider, WM_LBUTTONUP, 0, Point(e.x, e.y));
        break;
    case EventKind::RightClick:
        ::SendMessageA(hSlider, WM_RBUTTONDOWN, MK_RBUTTON, Point(e.x, e.y));
        ::SendMessageA(hSlider, WM_RBUTTONUP, 0, Point(e.x, e.y));
        break;
    case EventKind::Timer:
        ::SendMessageA(hSlider, WM_TIMER, static_cast<WPARAM>(e.nChoice), 0);
        break;
    case EventKind::Focus: {
        const int ids[] = {IDC_SLIDER, IDC_MIN, IDC_UPDATE_SLIDER};
        ::SetFocus(::GetDlgItem(hDlg, ids[e.nChoice % 3]));
        break;
    }
    case EventKind::UpdateSlider: {
        char text[64];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(e.fLo));
        ::SetDlgItemTextA(hDlg, IDC_MIN, text);
        std::snprintf(text, sizeof text, "%g", static_cast<double>(e.fHi));
        ::SetDlgItemTextA(hDlg, IDC_MAX, text);
        if (e.nChoice < 0)
            ::SetDlgItemTextA(hDlg, IDC_NUM_MARKERS, "x"); // refused, answered
        else
            ::SetDlgItemInt(hDlg, IDC_NUM_MARKERS, static_cast<UINT>(e.nChoice), FALSE);
        ::CheckDlgButton(hDlg, IDC_INTEGERS, (e.x & 1) ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(hDlg, IDC_COLORS, (e.x & 2) ? BST_CHECKED : BST_UNCHECKED);
        ::SendMessageA(::GetDlgItem(hDlg, IDC_UPDATE_SLIDER), BM_CLICK, 0, 0);
        break;
    }
    case EventKind::Paint:
        testsupport::PumpPending();
        break;
    }
}

Outcome StreamRunner::Run(const std::vector<Event>& events) {
    Outcome outcome;
    CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    const int nAnsweredBefore = m_pAnswerer->Count();
    // Whether the last press found room for one more marker: the limit in
    // force at the press is the one a placement answers to.
    bool bRoomAtPress = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const int nBefore = slider.GetMarkerCount();
        if (e.kind == EventKind::Press)
            bRoomAtPress = nBefore < slider.m_nMaxMarkers;
        const bool bStale = !slider.m_bLayoutValid; // the next paint lays out
        // A stale layout may remove markers in any paint, a move's too.
        const bool bNoButtonMove = e.kind == EventKind::Move && e.nChoice == 1 && !bStale;
        const std::vector<float> valuesBefore =
            bNoButtonMove ? slider.GetMarkerValues() : std::vector<float>();
        if (s_bTrace)
            std::fprintf(stderr, "%zu: %s\n", i, Describe(e).c_str());
        Play(e);
        std::string what = CheckInvariants(slider, false);
        if (what.empty() && !m_strUnderDialog.empty())
            what = m_strUnderDialog;
        if (what.empty() && e.kind == EventKind::Release && ::GetCapture() == slider.m_hWnd)
            what = "the slider holds the capture after a release";
        if (what.empty() && bNoButtonMove && slider.GetMarkerValues() != valuesBefore)
            what = "a movement with no button down changed a marker";
        const int nAfter = slider.GetMarkerCount();
        if (what.empty() && nAfter > nBefore) {
            if (e.kind != EventKind::Release && e.kind != EventKind::RightClick)
                what = "a marker appeared without a release";
            else if (!bRoomAtPress || nAfter != nBefore + 1)
                what = "the user placed more markers than allowed";
            else
                ++outcome.nPlaced;
            bRoomAtPress = false; // one placement per press
        }
        if (what.empty() && e.kind == EventKind::Paint) {
            if (!PaintWithin(slider, 2.0))
                what = "a paint did not end within 2 s";
            else
                what = CheckInvariants(slider, bStale);
        }
        if (!what.empty()) {
            outcome.bFailed = true;
            outcome.nFailedAt = static_cast<int>(i);
            outcome.strWhat = what;
            break;
        }
    }
    m_strUnderDialog.clear();
    outcome.nAnswered = m_pAnswerer->Count() - nAnsweredBefore;
    return outcome;
}

std::vector<Event> Shrink(const std::vector<Event>& events, const Outcome& outcome) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto fails = [&](const std::vector<Event>& candidate) {
        StreamRunner runner;
        if (!runner.Open())
            return false;
        const Outcome o = runner.Run(candidate);
        return o.bFailed && o.strWhat == outcome.strWhat;
    };
    std::vector<Event> best(events.begin(), events.begin() + outcome.nFailedAt + 1);
    if (!fails(best))
        return best; // not reproduced alone: the failing prefix as it stands
    // Chunks taken out, halving their size, while the sequence still fails.
    for (size_t chunk = best.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start + chunk <= best.size();) {
            if (std::chrono::steady_clock::now() > deadline)
                return best;
            std::vector<Event> candidate(best.begin(), best.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(), best.begin() + static_cast<long>(start + chunk),
                             best.end());
            if (!candidate.empty() && fails(candidate))
                best = candidate;
            else
                start += chunk;
        }
        if (chunk == 1)
            break;
    }
    return best;
}

} // namespace robustness

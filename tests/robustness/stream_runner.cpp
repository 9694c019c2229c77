/*
 * Plays a list of events against the slider in a real dialog and stops at the first broken rule.
 * For each event Run notes the state before, lets Play turn the event into window messages, and
 * then compares list, notifications, tip, capture and picture with what the event allows. A hook
 * on the thread records the slider's notifications and lets a simulated owner act inside them,
 * while a callback answers dialogs that open in the middle of an event. What the owner hides or
 * disables lasts into later events and is counted down there. Shrink replays shorter sequences,
 * each on a fresh runner.
 */
#include "tests/robustness/stream_runner.h"

#include "slider/slider_resource.h"

#include "tests/support/picture_check.h"
#include "tests/support/cpu_time.h"
#include "tests/support/pump.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace robustness {

namespace {

// Runs once at program start, since the common control classes must be registered before a dialog
// that uses them is created. Open refuses to start when it failed.
const bool s_bCommonControls = [] {
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES};
    return ::InitCommonControlsEx(&icc) != FALSE;
}();

// TAVRELO_STREAM_TRACE=1 prints every event before it is played.
const bool s_bTrace = [] {
    const char* text = std::getenv("TAVRELO_STREAM_TRACE");
    return text && *text == '1';
}();

// Packs client coordinates as a mouse message carries them, 16 bits each. Negative positions
// survive: (-1, 5) becomes 0x0005FFFF, whose low word reads back as -1 when taken as signed.
LPARAM Point(int x, int y) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(x)),
                                        static_cast<WORD>(static_cast<SHORT>(y))));
}

// Counts direct children only, not their own children. The dialog answerer in Open tells the kinds
// of dialog apart by this number.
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
    case EventKind::Key:
        return "key";
    case EventKind::ScreenReader:
        return "screen reader";
    case EventKind::HostArm:
        return "the owner arms";
    case EventKind::HostMessage:
        return "the owner sends";
    }
    return "?";
}

} // namespace

// The text is for traces and failure reports. Its readings of nChoice and x must stay in step with
// those in Play, or a report would name another event than the one played.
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
        // x carries both check boxes: bit 0 is Integers, bit 1 is Colors, so x = 2 prints Integers
        // 0, Colors 1.
        std::snprintf(text, sizeof text,
                      "Update Slider: Min %g, Max %g, # Markers %d, Integers %d, Colors %d",
                      static_cast<double>(e.fLo), static_cast<double>(e.fHi), e.nChoice, e.x & 1,
                      (e.x >> 1) & 1);
        break;
    case EventKind::Paint:
        std::snprintf(text, sizeof text, "paint");
        break;
    case EventKind::Key:
        std::snprintf(text, sizeof text, "key 0x%X%s", static_cast<unsigned>(e.nChoice),
                      e.x ? " with Ctrl" : "");
        break;
    case EventKind::ScreenReader:
        std::snprintf(text, sizeof text, "screen reader sets marker %d to %g", e.nChoice,
                      static_cast<double>(e.fLo));
        break;
    case EventKind::HostArm: {
        // Indexed by nChoice, so the order must follow the values that TakeHostAction switches on.
        // A choice outside the table prints "?".
        const char* names[] = {"disable by style", "hide the slider",   "hide the dialog",
                               "lower the most",   "clear the markers", "set the range"};
        std::snprintf(text, sizeof text, "the owner will %s (%g to %g) at the next notification",
                      e.nChoice >= 0 && e.nChoice < kHostActionCount ? names[e.nChoice] : "?",
                      static_cast<double>(e.fLo), static_cast<double>(e.fHi));
        break;
    }
    case EventKind::HostMessage: {
        // Indexed by nChoice as well, in the order of the values that SendHostMessage switches on.
        const char* names[] = {"MSM_SETMARKERS, no table",
                               "MSM_SETMARKERS, count -1",
                               "TBM_SETRANGE",
                               "TBM_SETRANGEMAX",
                               "TBM_CLEARTICS",
                               "TBM_SETTIC"};
        std::snprintf(text, sizeof text, "the owner sends %s (%d)",
                      e.nChoice >= 0 && e.nChoice < kHostMessageCount ? names[e.nChoice] : "?",
                      e.x);
        break;
    }
    }
    return text;
}

// Returns the first broken rule as text, or an empty string when all hold. The list is walked
// first because the later checks rely on the set of members built there. bAfterLayout adds the
// rule that markers lie inside the range, which need not hold while a new range still waits for
// its layout.
std::string CheckInvariants(CMarkerSliderCtrl& slider, bool bAfterLayout) {
    using I = MarkerSliderProbe;
    const CMarkerList& list = I::Markers(slider);
    std::set<const CSliderMarker*> members;
    int nWalked = 0;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const CSliderMarker* p = list.GetNext(pos);
        if (p == nullptr)
            return "the list holds a null marker";
        // A repeated pointer fails the insertion, which also ends the walk of a list whose links
        // run in a circle.
        if (!members.insert(p).second)
            return "the list holds a marker twice";
        if (++nWalked > list.GetCount())
            return "the list walks past its count";
    }
    if (nWalked != list.GetCount())
        return "the list's count differs from its markers";
    // Null passes, because having no grabbed, hovered or edited marker is a normal state. A
    // non-null pointer must be in the list, or it could refer to a marker that has been removed.
    const auto isMember = [&](const CSliderMarker* p) { return p == nullptr || members.count(p); };
    if (!isMember(I::TrackMarker(slider)))
        return "the grabbed marker is not in the list";
    if (!isMember(I::HoverMarker(slider)))
        return "the hovered marker is not in the list";
    if (!isMember(I::EditMarker(slider)))
        return "the edited marker is not in the list";
    // A pending marker belongs to a press on free space and stays outside the list until it is
    // placed, so it is tested the other way round.
    if (I::NewMarker(slider) && members.count(I::NewMarker(slider)))
        return "the pending marker is in the list";
    if (I::NewMarker(slider) && I::TrackMarker(slider))
        return "both a pending and a grabbed marker";
    if (I::EditMarker(slider))
        return "an edited marker outside the value dialog";
    if (!I::TrackMarker(slider)) {
        const std::vector<float> values = slider.GetMarkerValues();
        // Written as !(a <= b) so that a NaN fails too, which a > b would let through. Equal
        // neighbours are in order.
        for (size_t i = 1; i < values.size(); ++i)
            if (!(values[i - 1] <= values[i]))
                return "the list is out of value order outside a drag";
    }
    // The rectangles are compared only under a valid layout; a stale one is computed anew at the
    // next paint, so until then they may belong to the old range or size.
    if (slider.m_bLayoutValid) {
        for (const CSliderMarker* p : members)
            if (!I::PlacedByValue(slider, p))
                return "a marker's rectangles are not those of its value in the layout";
        if (I::NewMarker(slider) && !I::PlacedByValue(slider, I::NewMarker(slider)))
            return "the pending marker's rectangles are not those of its value in the layout";
    }
    if (bAfterLayout && slider.m_bLayoutValid) {
        const float fMin = I::Min(slider);
        const float fMax = I::Max(slider);
        for (const CSliderMarker* p : members) {
            const float v = p->m_fValue;
            // The negated form catches a NaN as well, since both of its comparisons are false.
            if (!(v >= fMin && v <= fMax))
                return "a marker outside the range after a layout";
        }
    }
    const CRect rc = I::Client(slider);
    // An empty client area or a missing window leaves no picture to compare. Otherwise the picture
    // the slider keeps must equal one composed afresh from its present state.
    if (slider.m_bLayoutValid && slider.GetSafeHwnd() && !rc.IsRectEmpty()) {
        const std::string what = testsupport::PictureMismatch(
            I::KeptPicture(slider), [&slider](CDC& dc) { I::Compose(slider, dc); }, rc.Width(),
            rc.Height());
        if (!what.empty())
            return "the kept picture: " + what;
    }
    return std::string();
}

// Compares what the window shows with a full paint composed in memory, which finds areas that a
// change forgot to invalidate. Pending painting is carried out first, as it would otherwise count
// as a difference. A stale layout or an empty client area gives an empty string, meaning nothing
// to compare.
std::string ScreenMismatch(CMarkerSliderCtrl& slider) {
    using I = MarkerSliderProbe;
    slider.UpdateWindow();
    const CRect rc = I::Client(slider);
    if (!slider.m_bLayoutValid || rc.IsRectEmpty())
        return std::string();
    CMemorySurface shot;
    CMemorySurface fresh;
    if (!shot.Create(rc.Width(), rc.Height()) || !fresh.Create(rc.Width(), rc.Height()))
        return "no surface for the comparison";
    {
        // The block limits the life of the window's device context, so it is released before the
        // full paint is composed.
        CClientDC wnd(&slider);
        shot.BitBlt(0, 0, rc.Width(), rc.Height(), &wnd, 0, 0, SRCCOPY);
    }
    I::Compose(slider, fresh);
    CRect rcTip;
    const CInfoTip& tip = I::Tip(slider);
    // A visible tip can cover part of the slider, and its pixels would then be in the screen copy.
    // Its rectangle is brought into the slider's client coordinates so the loop can leave those
    // pixels out.
    if (::IsWindowVisible(tip.m_hWnd)) {
        ::GetWindowRect(tip.m_hWnd, &rcTip);
        ::MapWindowPoints(NULL, slider.m_hWnd, reinterpret_cast<POINT*>(&rcTip), 2);
    }
    const DWORD* pShot = shot.Pixels();
    const DWORD* pFresh = fresh.Pixels();
    int nDiffering = 0;
    CPoint ptFirst;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x) {
            // Rows lie one after another without padding: at a width of 100, pixel (3, 2) is
            // number 203.
            const int i = y * rc.Width() + x;
            // The mask drops the top byte, which carries no colour in a 32-bit GDI pixel. The
            // increment stands last in the condition, so only pixels that differ outside the tip
            // are counted, and the first of them is remembered.
            if ((pShot[i] & 0xFFFFFF) != (pFresh[i] & 0xFFFFFF) && !rcTip.PtInRect(CPoint(x, y)) &&
                nDiffering++ == 0)
                ptFirst = CPoint(x, y);
        }
    if (nDiffering == 0)
        return std::string();
    char text[128];
    std::snprintf(text, sizeof text,
                  "the window shows %d pixels other than a full paint, the first at (%d, %d)",
                  nDiffering, static_cast<int>(ptFirst.x), static_cast<int>(ptFirst.y));
    return text;
}

// InvalidateRect only marks the client area; UpdateWindow has the paint carried out before it
// returns, so the paint falls between the two time readings. A slow paint is therefore reported,
// but one that never ends cannot be broken off here.
bool PaintWithin(CMarkerSliderCtrl& slider, double fSeconds) {
    const double fStartMs = testsupport::ThreadCpuMs();
    slider.InvalidateRect(NULL, TRUE);
    slider.UpdateWindow();
    return testsupport::ThreadCpuMs() - fStartMs < fSeconds * 1000.0;
}

StreamRunner::StreamRunner() = default;

// Close can follow an Open that failed, an earlier Close or no Open at all, since it tests the
// dialog before using it.
StreamRunner::~StreamRunner() {
    Close();
}

// After a false answer the dialog object may still exist without a window; Close clears it. The
// answerer's callback keeps a pointer to this runner, so the runner must stay where it is until
// Close has dropped the answerer.
bool StreamRunner::Open() {
    if (!s_bCommonControls)
        return false;
    m_pDlg = std::make_unique<CTavreloDlg>();
    if (!m_pDlg->Create(IDD_TAVRELO_DIALOG))
        return false;
    ::SetWindowPos(m_pDlg->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    // Start-up messages are handled and the slider painted here, so the first event meets a
    // settled window and not leftovers of its creation.
    testsupport::PumpPending();
    m_pDlg->m_Slider.UpdateWindow();

    // Every dialog of the stream answered at once: the value dialog with a
    // text chosen by the event, its message box with OK, the colour chooser
    // with OK or Cancel.
    m_pAnswerer = std::make_unique<testsupport::DialogAnswerer>([this](HWND hDlg) {
        // Play stores the event's choice before it sends a message, because this callback runs
        // while that message is still being handled. A right click brings 0 to 99. For a key the
        // virtual-key code is used in the same way, so F2, which is 113, would take the empty
        // text.
        const int nChoice = m_nChoice;
        // The owner's moment while a dialog of the slider is up.
        if (ChildCount(hDlg) > 4 ||
            (::GetDlgItem(hDlg, IDC_VALUE) != NULL && ChildCount(hDlg) == 3))
            TakeHostAction();
        // Checked after the owner has acted, so that the effect of the act on tip and capture is
        // seen too. Message boxes, with four children at most, are passed over in both conditions.
        if (ChildCount(hDlg) > 4 ||
            (::GetDlgItem(hDlg, IDC_VALUE) != NULL && ChildCount(hDlg) == 3))
            CheckUnderDialog();
        // Three children with an IDC_VALUE among them mean the value dialog. Of the rest, up to
        // four children mean a message box and more mean the colour chooser.
        if (::GetDlgItem(hDlg, IDC_VALUE) != NULL && ChildCount(hDlg) == 3) {
            // The choice is split into bands: below 40 cancels, 40 to 69 gives a number within the
            // range, 70 to 84 a very large one, 85 to 94 letters, and 95 upwards no text.
            if (nChoice < 40) {
                testsupport::PressButton(hDlg, IDCANCEL);
                return;
            }
            const CMarkerSliderCtrl& s = m_pDlg->m_Slider;
            char text[64];
            if (nChoice < 70) {
                const double lo = MarkerSliderProbe::Min(s);
                const double hi = MarkerSliderProbe::Max(s);
                // Choice 40 gives the lower end and 69 the upper, as (69 - 40) / 29 is 1. In a
                // range of 0 to 100, choice 50 gives 34.4828.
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

// The order counts: a hidden or disabled state is undone while the windows still exist, then the
// answerer goes, then the window, and the dialog object last, since it serves the window until
// that is destroyed. The final pump clears messages still queued, so they don't reach a runner
// opened later.
void StreamRunner::Close() {
    RestoreAfterHostAction(true);
    m_pAnswerer.reset();
    if (m_pDlg && m_pDlg->m_hWnd)
        m_pDlg->DestroyWindow();
    m_pDlg.reset();
    testsupport::PumpPending();
}

// Timer messages 1 and 2 are sent first, as they could also arrive while a dialog runs its own
// message loop, and must not bring up the tip or the capture there. Only the first fault is kept;
// Run reads it once the event is over, because a callback inside the dialog cannot end the run
// itself.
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

// This and the two methods below read the slider of the open dialog, so they need a successful
// Open with no Close since.
int StreamRunner::ClientWidth() const {
    return MarkerSliderProbe::Client(m_pDlg->m_Slider).Width();
}
int StreamRunner::ClientHeight() const {
    return MarkerSliderProbe::Client(m_pDlg->m_Slider).Height();
}
// The middle row of the channel, rounded down: top 10 and bottom 15 give 12. The random stream
// aims most of its pointer events near it.
int StreamRunner::ChannelRow() const {
    const CRect rc = MarkerSliderProbe::Channel(m_pDlg->m_Slider);
    return (rc.top + rc.bottom) / 2;
}

// Messages are sent, not posted, so their handlers have finished on return, including dialogs that
// opened and were answered on the way. The choice is stored first because the answerer reads it
// during those calls.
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
        // The order matches the names in Describe: 0 is the slider, 1 is Min, 2 is Update Slider.
        const int ids[] = {IDC_SLIDER, IDC_MIN, IDC_UPDATE_SLIDER};
        ::SetFocus(::GetDlgItem(hDlg, ids[e.nChoice % 3]));
        break;
    }
    case EventKind::UpdateSlider: {
        char text[64];
        // %g writes six significant digits, so 0.3f is typed as "0.3" and not as the longer
        // decimal form of the nearest float.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(e.fLo));
        ::SetDlgItemTextA(hDlg, IDC_MIN, text);
        std::snprintf(text, sizeof text, "%g", static_cast<double>(e.fHi));
        ::SetDlgItemTextA(hDlg, IDC_MAX, text);
        // A negative choice stands for text that is no number. SetDlgItemInt writes unsigned here,
        // so -1 would otherwise appear as 4294967295.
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
        // Handles whatever is queued, waiting paints included; the full, timed paint follows in
        // Run.
        testsupport::PumpPending();
        break;
    case EventKind::Key: {
        // As the keyboard sends it, with Ctrl held or not.
        BYTE state[256];
        ::GetKeyboardState(state);
        const BYTE old = state[VK_CONTROL];
        // A key message does not say whether Ctrl is held, so the thread's key state table has to.
        // The high bit, 0x80, means down.
        state[VK_CONTROL] = e.x ? 0x80 : 0;
        ::SetKeyboardState(state);
        ::SendMessageA(hSlider, WM_KEYDOWN, static_cast<WPARAM>(e.nChoice), 1);
        ::SendMessageA(hSlider, WM_KEYUP, static_cast<WPARAM>(e.nChoice),
                       static_cast<LPARAM>(0xC0000001u));
        // The table as it was before the key is written back, so Ctrl does not seem held in the
        // events that follow.
        state[VK_CONTROL] = old;
        ::SetKeyboardState(state);
        break;
    }
    case EventKind::ScreenReader: {
        char text[64];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(e.fLo));
        // The index may be -1 or beyond the last marker and the value outside the range, since the
        // stream produces both.
        MarkerSliderProbe::SetMarkerText(slider, e.nChoice, text);
        break;
    }
    case EventKind::HostArm:
        // Arming changes nothing in the slider. The act waits for the next notification or dialog,
        // and a later arming replaces one still waiting.
        m_nArmed = e.nChoice;
        m_fArmedLo = e.fLo;
        m_fArmedHi = e.fHi;
        break;
    case EventKind::HostMessage:
        // The fault is stored and not returned because Play has no result; Run clears the text
        // before each event and reads it after.
        m_strHostMessage = SendHostMessage(hSlider, e);
        break;
    }
}

// Returns a fault, or an empty string. The two marker tables must be refused with -1 and leave the
// values as they were, while the trackbar messages may change the layout and are judged by the
// picture they leave on the screen.
std::string StreamRunner::SendHostMessage(HWND hSlider, const Event& e) {
    CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    const std::vector<float> before = slider.GetMarkerValues();
    switch (e.nChoice) {
    case kNullTable:
        // A count of 3 with a null table. Both the answer and the unchanged list are tested, since
        // a refusal might still have cleared the markers.
        if (::SendMessageA(hSlider, MSM_SETMARKERS, 3, 0) != -1 ||
            slider.GetMarkerValues() != before)
            return "MSM_SETMARKERS with a count and no table was taken";
        return std::string();
    case kHugeCount: {
        // Three values and, behind them, more in the range that the count
        // does not give: none of those may be read.
        const double lo = MarkerSliderProbe::Min(slider);
        const double hi = MarkerSliderProbe::Max(slider);
        // The values behind the first three lie inside the range on purpose, so that none would be
        // dropped for its value if it were read. In a range of 0 to 100 they are 12.3457.
        std::vector<float> table(256, static_cast<float>(lo + (hi - lo) * 0.123457));
        const float fBehind = table[3];
        // The first three sit at a quarter, a half and three quarters: 25, 50 and 75 in a range of
        // 0 to 100.
        for (int i = 0; i < 3; ++i)
            table[static_cast<size_t>(i)] = static_cast<float>(lo + (hi - lo) * (i + 1) / 4.0);
        if (::SendMessageA(hSlider, MSM_SETMARKERS, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(table.data())) != -1 ||
            slider.GetMarkerValues() != before)
            return "MSM_SETMARKERS with a count beyond its table was taken";
        for (float v : slider.GetMarkerValues())
            if (v == fBehind && std::find(before.begin(), before.end(), v) == before.end())
                return "MSM_SETMARKERS read values past the caller's table";
        return std::string();
    }
    // The low word is the minimum, 0, and the high word the maximum, 0 to 199 for the stream's
    // values: x = 1234 gives 34. A maximum of 0 makes a range without width.
    case kTbmSetRange:
        ::SendMessageA(hSlider, TBM_SETRANGE, TRUE, MAKELONG(0, e.x % 200));
        break;
    // An odd x gives 1000, an even one gives itself, so 1235 sets 1000 and 1234 sets 1234.
    case kTbmRangeMax:
        ::SendMessageA(hSlider, TBM_SETRANGEMAX, TRUE, e.x % 2 ? 1000 : e.x);
        break;
    case kTbmClearTics:
        ::SendMessageA(hSlider, TBM_CLEARTICS, TRUE, 0);
        break;
    case kTbmSetTic:
        ::SendMessageA(hSlider, TBM_SETTIC, 0, e.x % 100);
        break;
    default:
        return std::string();
    }
    // Laid out again (or refused): the window shows a full paint, when it
    // shows at all (its paint may lay out, and the owner hide it there).
    slider.UpdateWindow();
    if (!::IsWindowVisible(hSlider))
        return std::string();
    const std::string what = ScreenMismatch(slider);
    return what.empty() ? what : "after a trackbar message: " + what;
}

// Carries out the armed act from inside a notification or an open dialog. The messages sent here
// can cause notifications that lead back through NoteProc, which is what m_bInAction stops. The
// comparison with kHideDialog needs the three acts that must be undone to have the lowest values.
// One of these that comes while another is still in force stays armed for a later moment.
void StreamRunner::TakeHostAction() {
    const int nAction = m_nArmed;
    // Once per arming, not nested, and one hidden or disabled state at a time.
    if (nAction < 0 || m_bInAction || (nAction <= kHideDialog && m_nRestoreIn > 0))
        return;
    m_nArmed = -1;
    m_bInAction = true;
    CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    const HWND hSlider = slider.m_hWnd;
    switch (nAction) {
    // The style bit is set directly, so the slider gets no WM_ENABLE as it would from
    // EnableWindow, and must notice the state by itself.
    case kDisableByStyle:
        ::SetWindowLongPtrA(hSlider, GWL_STYLE,
                            ::GetWindowLongPtrA(hSlider, GWL_STYLE) | WS_DISABLED);
        break;
    case kHideSlider:
        ::ShowWindow(hSlider, SW_HIDE);
        break;
    case kHideDialog:
        ::ShowWindow(m_pDlg->m_hWnd, SW_HIDE);
        break;
    // The armed numbers serve only to choose the limit: 0 and 100 give a limit of 0, below the
    // markers present, while 100 and 5 give the present count, which leaves no room for one more.
    case kLowerMost:
        ::SendMessageA(hSlider, MSM_SETMAXMARKERS,
                       m_fArmedLo < m_fArmedHi ? 0 : static_cast<WPARAM>(slider.GetMarkerCount()),
                       0);
        break;
    case kClearMarkers: {
        // The pointer is valid even for a count of zero, which keeps this apart from a call
        // without a table.
        float none[1] = {0.0f};
        ::SendMessageA(hSlider, MSM_SETMARKERS, 0, reinterpret_cast<LPARAM>(none));
        break;
    }
    case kSetRange: {
        // The stream picks both ends freely, so they are put in order: 50 and -5 give -5 to 50.
        // Equal ends stay as they are.
        const float range[2] = {std::min(m_fArmedLo, m_fArmedHi), std::max(m_fArmedLo, m_fArmedHi)};
        ::SendMessageA(hSlider, MSM_SETRANGE, 0, reinterpret_cast<LPARAM>(range));
        break;
    }
    default:
        break;
    }
    // Tells Run which act fell into this event, so that changes made by the owner are not held
    // against the slider.
    m_nTaken = nAction;
    if (nAction <= kHideDialog) {
        m_nRestoring = nAction;
        // Counted in event starts. With 1 the state ends just before the next event; with 3 the
        // dialog stays hidden through two more events and returns before the third.
        m_nRestoreIn = nAction == kHideDialog ? 3 : 1;
    }
    m_bInAction = false;
}

// Run calls this at the start of an event to count down, and at its end, as Close does, with bNow
// to undo the state at once. It does nothing when no state is in force or the dialog has no
// window.
void StreamRunner::RestoreAfterHostAction(bool bNow) {
    if (m_nRestoreIn == 0 || !m_pDlg || !m_pDlg->m_hWnd)
        return;
    if (!bNow && --m_nRestoreIn > 0)
        return;
    m_nRestoreIn = 0;
    const HWND hSlider = m_pDlg->m_Slider.m_hWnd;
    switch (m_nRestoring) {
    case kDisableByStyle:
        ::SetWindowLongPtrA(hSlider, GWL_STYLE,
                            ::GetWindowLongPtrA(hSlider, GWL_STYLE) & ~WS_DISABLED);
        break;
    // SW_SHOWNA shows the window without activating it, so the return does not disturb the focus
    // the events have set.
    case kHideSlider:
        ::ShowWindow(hSlider, SW_SHOWNA);
        break;
    case kHideDialog:
        ::ShowWindow(m_pDlg->m_hWnd, SW_SHOWNA);
        break;
    default:
        break;
    }
    // Cleared because Run takes this value as the sign that the dialog is still hidden.
    m_nRestoring = -1;
    m_pDlg->m_Slider.UpdateWindow();
}

namespace {

// The slider's notifications, recorded as they reach the dialog.
struct Note {
    // Only codes from MSN_MARKERADDED to MSN_MARKEREDITED are recorded; NoteProc sorts out the
    // rest.
    UINT code;
    // The place at the moment of the notification. For a drop or an edit it counts in the list
    // with the marker already taken out.
    int iItem;
    float fNew;
    float fOld;
};
// A hook procedure gets no context of its own, so Run hands it over through these statics. The
// pointer leads to a local vector of Run and must be null again before Run returns; it also means
// one Run at a time.
std::vector<Note>* s_pNotes = nullptr;
HWND s_hNotesFrom = NULL;
StreamRunner* s_pRunner = nullptr; // whose owner re-enters at a notification
// Kept apart from the other faults because it is found inside the slider's handler, where the run
// cannot stop. Run picks it up after the event.
std::string s_strToldFault;        // what a notification found wrong when it came

} // namespace

// Runs before the dialog's own procedure, so the owner acts inside the
// slider's handler, as a host's notification handler does.
LRESULT CALLBACK NoteProc(int nCode, WPARAM wParam, LPARAM lParam) {
    const auto* pcw = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // For HC_ACTION lParam points to the message about to be delivered, and for WM_NOTIFY that
    // message's own lParam points to the notification.
    if (nCode == HC_ACTION && s_pNotes && pcw->message == WM_NOTIFY) {
        // The cast fits only the slider's own notifications. Others share just the header, so the
        // sender is compared before a further field is read.
        const auto* rec = reinterpret_cast<const NMMARKERSLIDER*>(pcw->lParam);
        if (rec->hdr.hwndFrom == s_hNotesFrom && rec->hdr.code >= MSN_MARKERADDED &&
            rec->hdr.code <= MSN_MARKEREDITED)
            s_pNotes->push_back({rec->hdr.code, rec->iItem, rec->fNewValue, rec->fOldValue});
        const CMarkerSliderCtrl* pSlider = s_pRunner ? &s_pRunner->m_pDlg->m_Slider : nullptr;
        if (rec->hdr.hwndFrom == s_hNotesFrom && pSlider && s_strToldFault.empty()) {
            // There is one band more than there are markers, so an index equal to the count is
            // still valid: three markers have bands 0 to 3.
            if (rec->hdr.code == MSN_BANDCOLORCHANGED &&
                (rec->iItem < 0 || rec->iItem > pSlider->GetMarkerCount()))
                s_strToldFault = "a band's new colour told for a band there is not";
            // Placed under the most of that moment (the owner may lower it
            // here, after the placement).
            if (rec->hdr.code == MSN_MARKERADDED &&
                pSlider->GetMarkerCount() > pSlider->m_nMaxMarkers)
                s_strToldFault = "a marker placed beyond the most of its moment";
        }
        // The owner acts last, after the note is recorded and the slider's state examined, since
        // the act may change the count, the limit or the range. This also covers codes that are
        // not recorded, such as a band's colour.
        if (rec->hdr.hwndFrom == s_hNotesFrom && rec->hdr.code >= MSN_FIRST &&
            rec->hdr.code <= MSN_BANDCOLORCHANGED && s_pRunner)
            s_pRunner->TakeHostAction();
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

namespace {

// The notifications of one event played on the list before it must give the
// list after it, each old value the one before its gesture. nGrab: the
// grabbed marker's index before the event (a pointer drop's origin), -1 if
// none; fGrab its value at the grab.
std::string CheckNotes(const std::vector<float>& before, const std::vector<float>& after,
                       const std::vector<Note>& notes, int nGrab, float fGrab) {
    // The notes are replayed on a copy of the earlier list. For example, 0, 50, 100 with a removal
    // of 50 told at index 1 must leave 0, 100.
    std::vector<float> list = before;
    for (const Note& n : notes) {
        const int count = static_cast<int>(list.size());
        const auto at = [&](int i) { return list.begin() + i; };
        switch (n.code) {
        case MSN_MARKERADDED:
            // The index may equal the count, which appends. A new marker has no earlier value, so
            // old and new must agree.
            if (n.iItem < 0 || n.iItem > count || n.fNew != n.fOld)
                return "an addition told at no place, or with two values";
            list.insert(at(n.iItem), n.fNew);
            break;
        case MSN_MARKERREMOVED:
            if (n.iItem < 0 || n.iItem >= count || list[static_cast<size_t>(n.iItem)] != n.fNew)
                return "a removal told of a marker that was not there";
            // A grabbed marker may have moved before it was removed, so its old value is compared
            // with the one at the grab. Other markers must report the same value twice.
            if (n.iItem == nGrab) {
                if (n.fOld != fGrab)
                    return "a removed grab's old value is not the one at the grab";
                nGrab = -1;
            } else if (n.fOld != n.fNew) {
                return "a removal's old value is not the marker's";
            }
            list.erase(at(n.iItem));
            // The grabbed marker moves down when one before it goes: grabbed at 2, it is at 1
            // after index 0 is removed.
            if (nGrab > n.iItem)
                --nGrab;
            break;
        case MSN_MARKERDRAGGED:
            // A drag step changes the value in place, so the copy may be out of order until the
            // drop puts the marker where it belongs.
            if (n.iItem < 0 || n.iItem >= count || list[static_cast<size_t>(n.iItem)] != n.fOld)
                return "a drag step's old value is not the marker's";
            list[static_cast<size_t>(n.iItem)] = n.fNew;
            break;
        case MSN_MARKERDROPPED:
        case MSN_MARKEREDITED: {
            int nFrom = -1;
            // The grabbed marker is found by index, because drag steps have overwritten its old
            // value in the copy. Otherwise the first marker with the old value is taken; which of
            // several equal ones it is makes no difference to the result.
            if (n.code == MSN_MARKERDROPPED && nGrab >= 0) {
                if (n.fOld != fGrab)
                    return "a drop's old value is not the one at the grab";
                nFrom = nGrab;
                nGrab = -1;
            } else {
                for (int i = 0; i < count && nFrom < 0; ++i)
                    if (list[static_cast<size_t>(i)] == n.fOld)
                        nFrom = i;
            }
            if (nFrom < 0 || nFrom >= count)
                return "a drop or an edit told with an old value no marker had";
            // Taken out before it is put back, so the told index counts without it. With 0, 50,
            // 100 and a drop of 0 at 70, the list shrinks to 50, 100, and index 1 gives 50, 70,
            // 100.
            list.erase(at(nFrom));
            if (n.iItem < 0 || n.iItem > count - 1)
                return "a drop or an edit told at no place";
            list.insert(at(n.iItem), n.fNew);
            break;
        }
        default:
            break;
        }
    }
    // An exact comparison of values and order: a change that was not told fails here just like one
    // told wrongly.
    if (list != after)
        return "the notifications do not give the list after the event";
    return std::string();
}

// A visible tip shows the value text of a marker of the list (or nothing,
// for a press on free space).
std::string CheckTip(const CMarkerSliderCtrl& slider) {
    const CInfoTip& tip = MarkerSliderProbe::Tip(slider);
    if (!::IsWindowVisible(tip.m_hWnd))
        return std::string();
    char text[64] = {};
    ::GetWindowTextA(tip.m_hWnd, text, sizeof text);
    if (text[0] == '\0')
        return std::string();
    // The text of either mode: a tip on show keeps it when the owner
    // switches integer mode.
    for (float v : slider.GetMarkerValues())
        if (scale::FormatValue(v, FALSE) == text || scale::FormatValue(v, TRUE) == text)
            return std::string();
    // No marker matched, so the message lists all present values beside the tip's text.
    std::string what = std::string("the tip shows \"") + text + "\", the value of no marker of";
    for (float v : slider.GetMarkerValues())
        what += " " + std::string(slider.FormatValue(v));
    return what;
}

} // namespace

// Needs an open runner. What the events do to the dialog stays in place afterwards, so a sequence
// is repeated from the same start only on a new runner. The checks run in a fixed order and the
// first fault is the one reported, since each later check is skipped once a fault is set.
Outcome StreamRunner::Run(const std::vector<Event>& events) {
    Outcome outcome;
    CMarkerSliderCtrl& slider = m_pDlg->m_Slider;
    // The answerer counts over the runner's whole life, so the dialogs of this run are the
    // difference at the end.
    const int nAnsweredBefore = m_pAnswerer->Count();
    // Whether the last press found room for one more marker: the limit in
    // force at the press is the one a placement answers to.
    bool bRoomAtPress = false;
    std::vector<Note> notes;
    float fGrab = 0.0f; // the value the last press grabbed
    s_pNotes = &notes;
    s_hNotesFrom = slider.m_hWnd;
    s_pRunner = this;
    s_strToldFault.clear();
    // Limited to this thread, whose windows are the ones under test. The hook sees sent messages
    // before the window's procedure does.
    const HHOOK hNotes =
        ::SetWindowsHookExA(WH_CALLWNDPROC, &NoteProc, NULL, ::GetCurrentThreadId());
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        // What the owner hid or disabled comes back once its time is up.
        RestoreAfterHostAction(false);
        // Read after the countdown, so it is true only if the dialog stays hidden during this
        // event.
        const bool bDialogHidden = m_nRestoring == kHideDialog && m_nRestoreIn > 0;
        m_nTaken = -1;
        m_strHostMessage.clear();
        const int nBefore = slider.GetMarkerCount();
        const std::vector<float> listBefore = slider.GetMarkerValues();
        // Taken before the event, because a release clears the grab and CheckNotes needs to know
        // which marker was dropped.
        const int nGrab = MarkerSliderProbe::GrabIndex(slider);
        notes.clear();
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
        // The range rule is left out here: a new range may be set while its layout still waits for
        // a paint.
        std::string what = CheckInvariants(slider, false);
        // The owner's own changes are not told.
        const bool bOwnerChanged =
            m_nTaken == kClearMarkers || m_nTaken == kSetRange || e.kind == EventKind::HostMessage;
        if (what.empty())
            what = m_strHostMessage;
        if (what.empty() && !bOwnerChanged)
            what = CheckNotes(listBefore, slider.GetMarkerValues(), notes, nGrab, fGrab);
        if (what.empty())
            what = s_strToldFault;
        // Disabled or hidden by its owner in the middle of a gesture, or in a
        // hidden window at a pointer or timer message: no press goes on.
        const bool bWithdrawn =
            m_nTaken == kDisableByStyle || m_nTaken == kHideSlider ||
            (bDialogHidden && (e.kind == EventKind::Move || e.kind == EventKind::Release ||
                               e.kind == EventKind::Timer));
        if (what.empty() && bWithdrawn && ::GetCapture() == slider.m_hWnd)
            what = "the slider holds the capture once disabled or hidden";
        if (what.empty() && bWithdrawn && ::IsWindowVisible(MarkerSliderProbe::Tip(slider).m_hWnd))
            what = "the slider's tip is up once it is disabled or hidden";
        if (what.empty() && e.kind == EventKind::RightClick) {
            // An edit stores a value of the range of the moment it is applied.
            const float fMin = MarkerSliderProbe::Min(slider);
            // Read after the event, so if the owner changed the range while the value dialog was
            // open, the edited value is judged by the new one.
            const float fMax = MarkerSliderProbe::Max(slider);
            for (const Note& n : notes)
                if (n.code == MSN_MARKEREDITED && !(n.fNew >= fMin && n.fNew <= fMax))
                    what = "an edit stored a value outside the range";
        }
        // The grabbed marker's value at its press: the old value of its drop.
        if (e.kind == EventKind::Press && MarkerSliderProbe::TrackMarker(slider))
            fGrab = MarkerSliderProbe::TrackMarker(slider)->m_fValue;
        if (what.empty())
            what = CheckTip(slider);
        // Outside a press: a press that grabs a marker leaves its label on
        // the screen until the first drag step repaints.
        const bool bPressFree =
            !MarkerSliderProbe::TrackMarker(slider) && !MarkerSliderProbe::NewMarker(slider);
        if (what.empty() && bPressFree &&
            (e.kind == EventKind::Key || e.kind == EventKind::ScreenReader)) {
            // The paint may lay out, and the owner hide the slider there.
            slider.UpdateWindow();
            if (::IsWindowVisible(slider.m_hWnd))
                what = ScreenMismatch(slider);
        }
        if (what.empty() && !m_strUnderDialog.empty())
            what = m_strUnderDialog;
        if (what.empty() && e.kind == EventKind::Release && ::GetCapture() == slider.m_hWnd)
            what = "the slider holds the capture after a release";
        // It may end a grab as a drop, which only puts the marker in its place.
        const auto sorted = [](std::vector<float> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        if (what.empty() && bNoButtonMove &&
            sorted(slider.GetMarkerValues()) != sorted(valuesBefore))
            what = "a movement with no button down changed a marker";
        // The limit is judged by what the user's event added. A press or a move must add nothing,
        // a release or right click at most one and only with room at the press, and an inserting
        // key exactly one.
        const int nAfter = slider.GetMarkerCount();
        if (what.empty() && nAfter > nBefore && e.kind == EventKind::Key) {
            // Insert places at once, under the count of that moment (told
            // when it came: the owner may lower it in the notification).
            if (nAfter != nBefore + 1)
                what = "Insert placed more markers than allowed";
        } else if (what.empty() && nAfter > nBefore) {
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
        // The run ends at the first fault, but through the loop's end and not a return, so the
        // hook and the statics below are still cleared.
        if (!what.empty()) {
            outcome.bFailed = true;
            outcome.nFailedAt = static_cast<int>(i);
            outcome.strWhat = what;
            break;
        }
    }
    ::UnhookWindowsHookEx(hNotes);
    // Comes after the hook is gone, so notifications caused by the restoring are neither recorded
    // nor answered by the owner.
    RestoreAfterHostAction(true);
    s_pNotes = nullptr;
    s_pRunner = nullptr;
    // An act that never found its moment is dropped, so it cannot fire in a later run.
    m_nArmed = -1;
    m_strUnderDialog.clear();
    outcome.nAnswered = m_pAnswerer->Count() - nAnsweredBefore;
    return outcome;
}

// Expects the outcome of a failed run, as its index marks where the sequence is cut. The result
// still fails with the same text, unless the cut sequence did not fail when played alone.
std::vector<Event> Shrink(const std::vector<Event>& events, const Outcome& outcome) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Each candidate starts in a new dialog, so nothing is left over from the one before. The
    // fault's text must match too, or the search could drift to a different fault.
    const auto fails = [&](const std::vector<Event>& candidate) {
        StreamRunner runner;
        if (!runner.Open())
            return false;
        const Outcome o = runner.Run(candidate);
        return o.bFailed && o.strWhat == outcome.strWhat;
    };
    // Events after the failing one had no part in it: a failure at index 4 leaves the first five.
    std::vector<Event> best(events.begin(), events.begin() + outcome.nFailedAt + 1);
    if (!fails(best))
        return best; // not reproduced alone: the failing prefix as it stands
    // Chunks taken out, halving their size, while the sequence still fails.
    for (size_t chunk = best.size() / 2; chunk >= 1; chunk /= 2) {
        for (size_t start = 0; start + chunk <= best.size();) {
            // Looked at between candidates only, so one that is being played can run past the
            // limit. The best sequence so far is returned.
            if (std::chrono::steady_clock::now() > deadline)
                return best;
            // The candidate is the best sequence without the events from start to start + chunk.
            // With eight events the first tries drop 0 to 3, then 4 to 7, and later rounds drop
            // two and then one at a time.
            std::vector<Event> candidate(best.begin(), best.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(), best.begin() + static_cast<long>(start + chunk),
                             best.end());
            // When the shorter sequence still fails, start stays put, because the next events have
            // moved up to that place. Otherwise the chunk is needed and is stepped over.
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

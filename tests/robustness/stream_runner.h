// Robustness harness: the main dialog opened modeless, events replayed
// against its slider with both of the slider's dialogs answered at once,
// and the slider's invariants read through its test-only probe.
#pragma once

#include "app/tavrelo_dlg.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/slider_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Reads the slider's state through the tests' view of it.
struct MarkerSliderProbe {
    static const CMarkerList& Markers(const CMarkerSliderCtrl& s) { return GetState(s).m_Markers; }
    static CSliderMarker* NewMarker(const CMarkerSliderCtrl& s) {
        return GetState(s).m_pNewMarker.get();
    }
    static CSliderMarker* TrackMarker(const CMarkerSliderCtrl& s) {
        return GetState(s).m_pTrackMarker;
    }
    static CSliderMarker* EditMarker(const CMarkerSliderCtrl& s) {
        return GetState(s).m_pEditMarker;
    }
    static CSliderMarker* HoverMarker(const CMarkerSliderCtrl& s) {
        return GetState(s).m_pHoverMarker;
    }
    static float Min(const CMarkerSliderCtrl& s) { return s.GetMinRange(); }
    static float Max(const CMarkerSliderCtrl& s) { return s.GetMaxRange(); }
    static CRect Client(const CMarkerSliderCtrl& s) { return GetState(s).m_rcClient; }
    static CRect Channel(const CMarkerSliderCtrl& s) { return GetState(s).m_rcChannel; }
    // The kept picture brought up to date, as the next paint would.
    static const CMemorySurface* KeptPicture(CMarkerSliderCtrl& s) {
        return slider_state::KeptPicture(s);
    }
    static void Compose(CMarkerSliderCtrl& s, CDC& dc) {
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        slider_state::Compose(s, dc, pen);
    }
    static const CInfoTip& Tip(const CMarkerSliderCtrl& s) { return GetState(s).m_Tip; }
    static int GrabIndex(const CMarkerSliderCtrl& s) {
        return GetState(s).core.IndexOf(GetState(s).m_pTrackMarker);
    }
    // A screen reader's set of marker nIndex to the text.
    static bool SetMarkerText(CMarkerSliderCtrl& s, int nIndex, const char* pszText) {
        return slider_state::SetMarkerText(s, nIndex, pszText);
    }
    // Whether the marker's rectangles are those of its value in the layout.
    static bool PlacedByValue(const CMarkerSliderCtrl& s, const CSliderMarker* p) {
        CSliderMarker placed;
        placed.m_fValue = p->m_fValue;
        GetState(s).core.CalcMarkerRects(&placed);
        return CRect(placed.m_rcBody) == CRect(p->m_rcBody) &&
               CRect(placed.m_rcLeftPoint) == CRect(p->m_rcLeftPoint) &&
               CRect(placed.m_rcRightPoint) == CRect(p->m_rcRightPoint);
    }
};

namespace robustness {

enum class EventKind {
    Press,
    Move,
    Release,
    RightClick,
    Timer,
    Focus,
    UpdateSlider,
    Paint,
    Key,          // nChoice: the virtual key; x: 1 with Ctrl held
    ScreenReader, // nChoice: the child's list index; fLo: the value set
    HostArm,      // nChoice: the HostAction the owner takes at the slider's next
                  // notification or dialog; fLo, fHi: a range it may apply
    HostMessage   // nChoice: the HostMessageCase the owner sends now; x its number
};

// What the re-entering owner does in the middle of a gesture.
enum HostAction {
    kDisableByStyle, // WS_DISABLED set with SetWindowLong
    kHideSlider,     // ShowWindow(SW_HIDE)
    kHideDialog,     // the window the slider lies in hidden
    kLowerMost,      // MSM_SETMAXMARKERS to the markers there are, or 0
    kClearMarkers,   // MSM_SETMARKERS with none
    kSetRange,       // MSM_SETRANGE fLo, fHi
    kHostActionCount
};

// A message a host sends between gestures: a marker table refused or read
// only as far as its count, and trackbar messages that change the layout.
enum HostMessageCase {
    kNullTable,    // MSM_SETMARKERS with a count and no table
    kHugeCount,    // MSM_SETMARKERS with a count of (WPARAM)-1 and a table of 3
    kTbmSetRange,  // TBM_SETRANGE 0 to x
    kTbmRangeMax,  // TBM_SETRANGEMAX x
    kTbmClearTics, // TBM_CLEARTICS
    kTbmSetTic,    // TBM_SETTIC x
    kHostMessageCount
};

struct Event {
    EventKind kind = EventKind::Paint;
    int x = 0;
    int y = 0;
    int nChoice = 0; // timer id, focus target, marker count, dialog answer,
                     // key, marker index; for a move 1 when no button is down
    float fLo = 0.0f;
    float fHi = 0.0f;
};

std::string Describe(const Event& e);

struct Outcome {
    bool bFailed = false;
    int nFailedAt = -1;
    std::string strWhat;
    int nPlaced = 0;
    int nAnswered = 0;
};

// The slider's invariants now; empty when they hold. bAfterLayout adds the
// one that holds once a layout has run: every marker in the range. With a
// valid layout the picture the slider keeps between paints must be, pixel
// for pixel, a full composition of its state.
std::string CheckInvariants(CMarkerSliderCtrl& slider, bool bAfterLayout);

// Where the window's pixels (but under the tip) differ from a full
// composition of the slider's state once every pending paint is done;
// empty when they agree.
std::string ScreenMismatch(CMarkerSliderCtrl& slider);

// Paints the slider at once and says whether the paint used less than
// fSeconds of this thread's processor time.
bool PaintWithin(CMarkerSliderCtrl& slider, double fSeconds);

LRESULT CALLBACK NoteProc(int nCode, WPARAM wParam, LPARAM lParam);

class StreamRunner {
public:
    StreamRunner();
    ~StreamRunner();
    bool Open();
    void Close();
    // Plays events in order, checking after each; stops at the first failure.
    Outcome Run(const std::vector<Event>& events);

    int ClientWidth() const;
    int ClientHeight() const;
    int ChannelRow() const;
    CTavreloDlg& Dialog() { return *m_pDlg; }
    const testsupport::DialogAnswerer& Answerer() const { return *m_pAnswerer; }

private:
    void Play(const Event& e);
    // While a dialog of the slider is open: the slider's timers fire, and
    // neither may show the tip or take the pointer.
    void CheckUnderDialog();

    std::unique_ptr<CTavreloDlg> m_pDlg;
    std::unique_ptr<testsupport::DialogAnswerer> m_pAnswerer;
    // The owner's armed action, taken at the slider's next notification or
    // when a dialog of the slider comes up (then before it is answered).
    void TakeHostAction();
    // A host message of the stream sent, with what it must leave; what it
    // found wrong, or empty.
    std::string SendHostMessage(HWND hSlider, const Event& e);
    // Puts back what an action of the owner hid or disabled, once its time is up.
    void RestoreAfterHostAction(bool bNow);

    int m_nChoice = 0;            // the answer of the dialog the current event opens
    std::string m_strUnderDialog; // what CheckUnderDialog found, if anything
    int m_nArmed = -1;            // the HostAction waiting for its moment, or -1
    float m_fArmedLo = 0.0f, m_fArmedHi = 0.0f;
    int m_nTaken = -1;     // the HostAction taken during the current event
    int m_nRestoreIn = 0;  // events until what it changed is put back (0: nothing)
    int m_nRestoring = -1; // the HostAction to put back
    bool m_bInAction = false;
    std::string m_strHostMessage; // what the last host message found

    friend LRESULT CALLBACK NoteProc(int nCode, WPARAM wParam, LPARAM lParam);
};

// The shortest sequence found that fails like outcome: the failing prefix,
// then events taken out one by one while it still fails (bounded tries).
std::vector<Event> Shrink(const std::vector<Event>& events, const Outcome& outcome);

} // namespace robustness

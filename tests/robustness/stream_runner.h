// Robustness harness: the main dialog opened modeless, events replayed
// against its slider with both of the slider's dialogs answered at once,
// and the slider's invariants read through its test-only probe.
#pragma once

#include "app/tavrelo_dlg.h"
#include "tests/support/dialog_answerer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Reads the slider's state through its view; declared a friend by the
// slider only to run its kept picture and its composition.
struct MarkerSliderProbe {
    static const CMarkerList& Markers(const CMarkerSliderCtrl& s) { return s.GetState().m_Markers; }
    static CSliderMarker* NewMarker(const CMarkerSliderCtrl& s) {
        return s.GetState().m_pNewMarker.get();
    }
    static CSliderMarker* TrackMarker(const CMarkerSliderCtrl& s) {
        return s.GetState().m_pTrackMarker;
    }
    static CSliderMarker* EditMarker(const CMarkerSliderCtrl& s) {
        return s.GetState().m_pEditMarker;
    }
    static CSliderMarker* HoverMarker(const CMarkerSliderCtrl& s) {
        return s.GetState().m_pHoverMarker;
    }
    static float Min(const CMarkerSliderCtrl& s) { return s.GetState().m_fMin; }
    static float Max(const CMarkerSliderCtrl& s) { return s.GetState().m_fMax; }
    static CRect Client(const CMarkerSliderCtrl& s) { return s.GetState().m_rcClient; }
    static CRect Channel(const CMarkerSliderCtrl& s) { return s.GetState().m_rcChannel; }
    // The kept picture brought up to date, as the next paint would.
    static const CMemorySurface* KeptPicture(CMarkerSliderCtrl& s) {
        return s.m_PaintCache.Update(s);
    }
    static void Compose(CMarkerSliderCtrl& s, CDC& dc) {
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
        s.DrawSlider(dc, pen);
    }
    static const CInfoTip& Tip(const CMarkerSliderCtrl& s) { return s.GetState().m_Tip; }
    static int GrabIndex(const CMarkerSliderCtrl& s) {
        return s.GetState().core.IndexOf(s.GetState().m_pTrackMarker);
    }
    // A screen reader's set of marker nIndex to the text.
    static bool SetMarkerText(CMarkerSliderCtrl& s, int nIndex, const char* pszText) {
        return s.SetMarkerText(nIndex, pszText);
    }
    // Whether the marker's rectangles are those of its value in the layout.
    static bool PlacedByValue(const CMarkerSliderCtrl& s, const CSliderMarker* p) {
        CSliderMarker placed;
        placed.m_fValue = p->m_fValue;
        s.GetState().core.CalcMarkerRects(&placed);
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
    Key,         // nChoice: the virtual key; x: 1 with Ctrl held
    ScreenReader // nChoice: the child's list index; fLo: the value set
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
    int m_nChoice = 0;            // the answer of the dialog the current event opens
    std::string m_strUnderDialog; // what CheckUnderDialog found, if anything
};

// The shortest sequence found that fails like outcome: the failing prefix,
// then events taken out one by one while it still fails (bounded tries).
std::vector<Event> Shrink(const std::vector<Event>& events, const Outcome& outcome);

} // namespace robustness

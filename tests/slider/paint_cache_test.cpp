// The picture the slider keeps between paints: after every kind of change
// (markers, range, modes, colours, focus, a drag step by step, the layout)
// and after an expose, each of its pixels is the one a full composition of
// the state gives; a step shows it on the screen at once, without a paint
// message; and what is copied from one drawing equals what GDI draws.
#include "tests/slider/report_recorder.h"
#include "tests/slider/slider_harness.h"
#include "tests/support/message_recorder.h"
#include "tests/support/picture_check.h"

#include <functional>
#include <string>
#include <vector>

using slidertest::MouseOnSlider;
using slidertest::TestSlider;

namespace {

class KeptPicture : public MouseOnSlider {
protected:
    // The kept picture after the next paint set against a full composition.
    std::string Mismatch() {
        slider->UpdateWindow();
        const CRect& rc = GetState(*slider).m_rcClient;
        return testsupport::PictureMismatch(
            slider->KeptPicture(),
            [this](CDC& dc) {
                CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
                slider->DrawSlider(dc, pen);
            },
            rc.Width(), rc.Height());
    }

    void SetColors(int nSeed) {
        slider->m_Colors.RemoveAll();
        for (int i = 0; i < 12; ++i)
            slider->m_Colors.Add(RGB(30 * ((i + nSeed) % 8), 255 - 20 * i, 40 * (nSeed % 6)));
    }
};

struct Change {
    const char* name;
    std::function<void()> apply;
};

} // namespace

TEST_F(KeptPicture, EveryChangeGivesTheFullComposition) {
    AddMarkers({10.0f, 30.0f, 50.0f, 70.0f, 90.0f});
    slider->m_bShowColors = TRUE;
    SetColors(0);
    slider->Invalidate();
    ASSERT_EQ(Mismatch(), "") << "the first paint";

    TestSlider& s = *slider;
    const auto repaint = [&s] { s.Invalidate(); };
    const int y = TrackRow();
    const int x50 = MarkerColumn(50.0f);
    const Change changes[] = {
        {"an expose: nothing changed", repaint},
        {"a marker added", [&] { s.Add(40.0f); }},
        {"a marker removed", [&] { s.RemoveMarker(GetState(s).core.GetMarkerAt(0)); }},
        {"a marker's value edited past its neighbour",
         [&] {
             CSliderMarker* p = GetState(s).core.GetMarkerAt(1);
             p->m_fValue = 62.5f;
             s.CalcMarkerRects(p);
         }},
        {"the range", [&] { s.SetRanges(-20.0f, 180.0f); }},
        {"integer mode", [&] { s.m_bIntegers = TRUE; }},
        {"bands off", [&] { s.m_bShowColors = FALSE; }},
        {"bands on", [&] { s.m_bShowColors = TRUE; }},
        {"a band colour", [&] { s.m_Colors.SetAt(2, RGB(0, 0, 255)); }},
        {"fewer colours than bands", [&] { s.m_Colors.SetSize(2); }},
        {"the whole colour table", [&] { SetColors(3); }},
        {"focus", [&] { s.SetFocus(); }},
        {"focus lost", [&] { ::SetFocus(NULL); }},
        {"the range back", [&] { s.SetRanges(0.0f, 100.0f); }},
        {"a press on a marker", [&] { Press(OnMarker(50.0f)); }},
        {"a drag step", [&] { Move(CPoint(x50 + 2, y)); }},
        {"a second drag step", [&] { Move(CPoint(x50 + 4, y)); }},
        {"a step back", [&] { Move(CPoint(x50 + 1, y)); }},
        {"a long step past two neighbours", [&] { Move(CPoint(x50 + 60, y)); }},
        {"a long step back past them", [&] { Move(CPoint(x50 - 70, y)); }},
        {"dragged below the client", [&] { Move(BelowClient(x50)); }},
        {"dragged back in", [&] { Move(CPoint(x50 + 10, y)); }},
        {"an expose during the drag", repaint},
        {"a marker added during the drag", [&] { s.Add(95.0f); }},
        {"a step after it", [&] { Move(CPoint(x50 + 12, y)); }},
        {"the release", [&] { Release(CPoint(x50 + 12, y)); }},
        {"a drag that removes the marker",
         [&] {
             Press(OnMarker(30.0f));
             Move(CPoint(MarkerColumn(30.0f) + 3, y));
             Release(BelowClient(MarkerColumn(30.0f)));
         }},
        {"the layout: a narrower window",
         [&] {
             CRect rc;
             s.GetWindowRect(&rc);
             s.SetWindowPos(nullptr, 0, 0, rc.Width() - 50, rc.Height() + 6,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             s.m_bLayoutValid = false;
         }},
        {"every marker gone", [&] { s.ResetMarkers(); }},
    };
    for (const Change& change : changes) {
        change.apply();
        slider->Invalidate(); // what is on screen is not what is checked
        EXPECT_EQ(Mismatch(), "") << "after " << change.name;
    }
}

// Many markers on few columns: drag steps through a crowd, where every step
// meets other markers' shapes, lines and labels.
TEST_F(KeptPicture, DragThroughACrowd) {
    std::vector<float> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(static_cast<float>(i) / 3.0f);
    AddMarkers(values);
    slider->m_bShowColors = TRUE;
    SetColors(1);
    slider->m_Colors.SetSize(301);
    for (int i = 0; i < 301; ++i)
        slider->m_Colors.SetAt(i, RGB(i % 256, (7 * i) % 256, (13 * i) % 256));
    slider->Invalidate();
    ASSERT_EQ(Mismatch(), "");
    const int y = TrackRow();
    const int x = MarkerColumn(values[150]);
    Press(CPoint(x, y));
    ASSERT_NE(GetState(*slider).m_pTrackMarker, nullptr);
    for (int dx : {1, 2, 3, 5, 8, 13, -4, -30, 25}) {
        Move(CPoint(x + dx, y));
        EXPECT_EQ(Mismatch(), "") << "after a step to " << dx;
    }
    Release(CPoint(x + 25, y));
    EXPECT_EQ(Mismatch(), "") << "after the release";
}

// A drag step reads only what a step changes while nothing else did: after
// any other change during a drag, the next steps still give the picture of
// a full composition. Two steps after each change: the first finds the
// change, the second steps on what it left (a list out of value order
// among them, where every band is filled).
TEST_F(KeptPicture, StepsAfterAnyOtherChangeDuringADragGiveTheFullComposition) {
    TestSlider& s = *slider;
    const int y = TrackRow();
    const int x50 = MarkerColumn(50.0f);
    const auto marker = [&s](int nIndex) { return GetState(s).core.GetMarkerAt(nIndex); };
    const Change changes[] = {
        {"an expose", [&] { s.Invalidate(); }},
        {"the kept picture dropped", [&] { s.DropKeptPicture(); }},
        {"a marker added by the host", [&] { ASSERT_TRUE(s.AddMarker(45.0f)); }},
        {"a marker added to the list", [&] { s.Add(60.0f); }},
        {"a marker removed by the host", [&] { ASSERT_TRUE(s.RemoveMarkerAt(0)); }},
        {"a marker removed from the list", [&] { s.RemoveMarker(marker(4)); }},
        {"markers out of value order: one moved in place past its neighbours",
         [&] {
             s.Add(95.0f);
             s.Add(97.0f);
             // 10 30 50 70 90 40 97: the band from 40 to 97 lies under the drag.
             marker(5)->m_fValue = 40.0f;
             s.CalcMarkerRects(marker(5));
         }},
        {"every marker set by the host",
         [&] {
             s.SetMarkerValues({20.0f, 45.0f, 52.0f, 80.0f});
         }},
        {"the range", [&] { ASSERT_TRUE(s.SetRange(-20.0f, 180.0f)); }},
        {"the tick step", [&] { s.SetTicFreq(25); }},
        {"integer mode", [&] { s.m_bIntegers = TRUE; }},
        {"bands off", [&] { s.m_bShowColors = FALSE; }},
        {"a band colour", [&] { s.m_Colors.SetAt(2, RGB(0, 0, 255)); }},
        // GDI fills it, clipped to the step's columns.
        {"a palette colour beside the dragged marker",
         [&] { s.m_Colors.SetAt(2, PALETTEINDEX(3)); }},
        {"fewer colours than bands", [&] { s.m_Colors.SetSize(2); }},
        {"focus", [&] { s.SetFocus(); }},
        {"focus lost after a step with it",
         [&] {
             s.SetFocus();
             Move(CPoint(x50 + 3, y));
             ::SetFocus(NULL);
         }},
        {"disabled and enabled again",
         [&] {
             s.EnableWindow(FALSE);
             s.EnableWindow(TRUE);
         }},
        {"the window narrower",
         [&] {
             CRect rc;
             s.GetWindowRect(&rc);
             s.SetWindowPos(nullptr, 0, 0, rc.Width() - 40, rc.Height(),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
             s.m_bLayoutValid = false;
         }},
        {"a key", [&] { slidertest::SendKey(s, VK_RIGHT); }},
        {"a screen reader's set", [&] { s.SetMarkerText(0, "65.5"); }},
        {"a drop and a press on another marker",
         [&] {
             Release(CPoint(x50 + 2, y));
             Press(OnMarker(70.0f));
         }},
    };
    CRect rcWindow;
    s.GetWindowRect(&rcWindow);
    s.m_nMaxMarkers = 10;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        s.SetWindowPos(nullptr, 0, 0, rcWindow.Width(), rcWindow.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s.m_bLayoutValid = false;
        ::SetFocus(NULL);
        s.SetRange(0.0f, 100.0f);
        s.SetTicFreq(10);
        s.SetMarkerValues({10.0f, 30.0f, 50.0f, 70.0f, 90.0f});
        s.m_bIntegers = FALSE;
        s.m_bShowColors = TRUE;
        SetColors(0);
        ASSERT_EQ(Mismatch(), "") << "before the drag";
        Press(OnMarker(50.0f));
        Move(CPoint(x50 + 2, y));
        ASSERT_NE(GetState(s).m_pTrackMarker, nullptr);
        ASSERT_EQ(Mismatch(), "") << "the first step";

        change.apply();
        Move(CPoint(x50 + 5, y));
        EXPECT_EQ(Mismatch(), "") << "the step after it";
        Move(CPoint(x50 + 9, y));
        EXPECT_EQ(Mismatch(), "") << "a step more";
        Release(CPoint(x50 + 9, y));
    }
}

// ---- steps shown at once ----------------------------------------------------

namespace {

struct Step {
    const char* name;
    std::function<void()> apply;
};

// The slider's own paint messages while fn runs.
int PaintsDuring(CWnd& wnd, const std::function<void()>& fn) {
    testsupport::MessageRecorder recorder(wnd.m_hWnd);
    fn();
    return static_cast<int>(recorder.Messages({WM_PAINT, WM_NCPAINT}).size());
}

} // namespace

// A drag step, a key step and a screen reader's set compose what they change
// into the kept picture and copy it to the window: no paint message of the
// slider's own, nothing left to repaint, and the screen shows a full paint
// (but where the tip stands over it).
TEST_F(KeptPicture, StepsAreShownWithoutAPaint) {
    AddMarkers({20.0f, 50.0f, 80.0f});
    slider->m_nMaxMarkers = 4;
    slider->m_bShowColors = TRUE;
    SetColors(2);
    slider->SetFocus();
    slider->Invalidate();
    slider->UpdateWindow();
    testsupport::PumpPending();
    TestSlider& s = *slider;
    const int y = TrackRow();
    const int x50 = MarkerColumn(50.0f);
    const Step steps[] = {
        {"a drag step", [&] { Move(CPoint(x50 + 3, y)); }},
        {"a drag step past a neighbour", [&] { Move(CPoint(MarkerColumn(85.0f), y)); }},
        {"a drag step back", [&] { Move(CPoint(x50 - 1, y)); }},
        {"Right", [&] { slidertest::SendKey(s, VK_RIGHT); }},
        {"Right again", [&] { slidertest::SendKey(s, VK_RIGHT); }},
        {"End, past two neighbours", [&] { slidertest::SendKey(s, VK_END); }},
        {"Home", [&] { slidertest::SendKey(s, VK_HOME); }},
        {"Page Down", [&] { slidertest::SendKey(s, VK_NEXT); }},
        {"a screen reader's set past a neighbour",
         [&] { ASSERT_TRUE(s.SetMarkerText(0, "65.5")); }},
        {"a screen reader's set to the range end", [&] { ASSERT_TRUE(s.SetMarkerText(2, "100")); }},
    };
    bool bPressed = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const bool bDrag = std::string(step.name).find("drag") != std::string::npos;
        if (bDrag && !bPressed) {
            Press(OnMarker(50.0f));
            testsupport::PumpPending();
            bPressed = true;
        } else if (!bDrag && bPressed) {
            Release(CPoint(x50 - 1, y));
            slider->SetFocus();
            testsupport::PumpPending();
            bPressed = false;
        }
        ASSERT_FALSE(::GetUpdateRect(slider->m_hWnd, nullptr, FALSE)) << "painted before";
        EXPECT_EQ(PaintsDuring(s, step.apply), 0);
        EXPECT_FALSE(::GetUpdateRect(slider->m_hWnd, nullptr, FALSE)) << "left to repaint";
        EXPECT_EQ(ScreenMismatch(), "");
        EXPECT_EQ(Mismatch(), "") << "the kept picture";
    }
    // What the tip covered is repainted once it goes.
    EditState(*slider).m_Tip.Hide();
    testsupport::PumpPending();
    EXPECT_EQ(ScreenMismatch(), "") << "after the tip went";
}

// A step composed over the kept background after something under the markers
// changed (here the focus frame went) shows the new background, not the one
// kept at an earlier step.
TEST_F(KeptPicture, AStepAfterTheBackgroundChangedShowsTheNewOne) {
    AddMarkers({20.0f, 50.0f, 80.0f});
    slider->SetFocus();
    slider->Invalidate();
    slider->UpdateWindow();
    testsupport::PumpPending();
    slidertest::SendKey(*slider, VK_RIGHT);
    testsupport::PumpPending();
    ASSERT_EQ(Mismatch(), "") << "a key step with the focus";
    ::SetFocus(NULL);
    testsupport::PumpPending();
    ASSERT_EQ(Mismatch(), "") << "the focus lost";
    ASSERT_TRUE(slider->SetMarkerText(1, "42"));
    testsupport::PumpPending();
    EXPECT_EQ(Mismatch(), "") << "a screen reader's set without the focus";
    EXPECT_EQ(ScreenMismatch(), "");
}

// Step after step a clipped composition copies each label from a rendering
// kept for its text: more texts than it keeps, a label moving through its
// neighbours' and cut by the step's columns, all as TextOut draws them.
TEST_F(KeptPicture, LabelsOfManyStepsEqualTheFullComposition) {
    AddMarkers({20.0f, 50.0f, 52.0f, 80.0f});
    for (int i = 0; i < 40; ++i) {
        const CString strText = scale::FormatValue(30.5f + static_cast<float>(i), FALSE);
        ASSERT_TRUE(slider->SetMarkerText(1, strText));
        testsupport::PumpPending();
        ASSERT_EQ(Mismatch(), "") << static_cast<const char*>(strText);
    }
}

// Crowds of markers, where a step's columns hold many labels, many of them
// on one column and of one text: the picture composed with its kept labels,
// and after each key step and screen reader's set, equals the full
// composition by TextOut; and the
// composition of a marker's move makes no DC, nor any other GDI object
// beyond what it makes with three markers.
TEST_F(KeptPicture, KeyStepsThroughCrowdsEqualTheFullComposition) {
    struct Crowd {
        const char* name;
        float fMin, fMax;
        float fFirst, fStep;
        int nCount;
        BOOL bIntegers;
        bool bReversed; // the list in falling value order
    };
    const Crowd crowds[] = {
        {"three markers", 0.0f, 100.0f, 20.0f, 30.0f, 3, FALSE, false},
        {"ten texts a column", 0.0f, 100.0f, 30.0f, 0.01f, 2000, FALSE, false},
        {"one text over many columns", 0.0f, 1000.0f, 480.0f, 0.02f, 400, TRUE, false},
        {"both sides of zero", -10.0f, 10.0f, -0.3f, 0.001f, 600, FALSE, false},
        {"out of value order", 0.0f, 100.0f, 30.0f, 0.01f, 2000, FALSE, true},
        {"more texts than are kept", 0.0f, 10000.0f, 1.0f, 2.0f, 4999, TRUE, false},
    };
    slider->m_nMaxMarkers = 100000;
    slider->m_bShowColors = TRUE;
    SetColors(4);
    TestSlider& s = *slider;
    const auto steps = [&] {
        for (const WPARAM vk : {VK_RIGHT, VK_RIGHT, VK_LEFT, VK_NEXT, VK_PRIOR, VK_LEFT}) {
            slidertest::SendKey(s, vk);
            testsupport::PumpPending();
            ASSERT_EQ(Mismatch(), "") << "after key " << vk;
        }
        const int nCurrent = GetState(s).core.GetCurrentIndex();
        ASSERT_GE(nCurrent, 0);
        const float fValue = GetState(s).core.GetMarkerAt(nCurrent)->m_fValue;
        for (const float fTo : {fValue + 0.05f, fValue - 0.1f, fValue}) {
            ASSERT_TRUE(s.SetMarkerText(GetState(s).core.GetCurrentIndex(),
                                        scale::FormatValue(fTo, FALSE)));
            testsupport::PumpPending();
            ASSERT_EQ(Mismatch(), "") << "after a screen reader's set to " << fTo;
        }
    };
    long nMadeWithFew = -1;
    for (const Crowd& c : crowds) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        for (int i = 0; i < c.nCount; ++i)
            values.push_back(c.fFirst + c.fStep * static_cast<float>(i));
        ASSERT_TRUE(s.SetRange(c.fMin, c.fMax));
        s.SetIntegerMode(c.bIntegers);
        ASSERT_EQ(s.SetMarkerValues(values), c.nCount);
        if (c.bReversed) {
            // Values written in place, against the list's order.
            for (int i = 0; i < c.nCount; ++i) {
                CSliderMarker* p = GetState(s).core.GetMarkerAt(i);
                p->m_fValue = values[static_cast<size_t>(c.nCount - 1 - i)];
                s.CalcMarkerRects(p);
            }
            s.Invalidate();
        }
        ASSERT_TRUE(s.SetCurrentMarker(c.nCount / 2));
        s.UpdateWindow();
        ASSERT_EQ(Mismatch(), "") << "composed with texts new to the slider";
        s.DropKeptPicture();
        ASSERT_EQ(Mismatch(), "") << "composed again with every text kept";
        steps();
        if (HasFatalFailure())
            return;
        // The composition of a marker's move, as a step composes it, once
        // with texts new to it and then with the same texts: GDI objects
        // made by the second round, which finds every text kept.
        EditState(s).m_Tip.Hide();
        CSliderMarker* pMoved = GetState(s).core.GetMarkerAt(c.nCount / 2);
        const float fFrom = pMoved->m_fValue;
        long nMade[2] = {};
        for (int nRound = 0; nRound < 2; ++nRound) {
            const long nDCs = CDC::GetMadeCount();
            const long nObjects = CGdiObject::GetMadeCount();
            for (const float fTo : {fFrom + 0.3f, fFrom - 0.2f, fFrom}) {
                pMoved->m_fValue = fTo;
                s.CalcMarkerRects(pMoved);
                ASSERT_NE(s.KeptPicture(), nullptr);
            }
            nMade[0] = CDC::GetMadeCount() - nDCs;
            nMade[1] = CGdiObject::GetMadeCount() - nObjects;
        }
        EXPECT_EQ(Mismatch(), "") << "after the moves";
        EXPECT_EQ(nMade[0], 0) << "DCs made";
        if (nMadeWithFew < 0)
            nMadeWithFew = nMade[1];
        EXPECT_LE(nMade[1], nMadeWithFew) << "GDI objects made, beyond those with three markers";
        EditState(s).m_Tip.Hide();
    }
}

// A step the picture cannot show at once (here the host changed the range
// during a drag, so the layout is stale) is painted as before; and a step
// under a window of another kind shows a full paint once that window goes.
TEST_F(KeptPicture, StepsThePictureCannotShowArePaintedAsBefore) {
    AddMarkers({30.0f, 50.0f, 70.0f});
    slider->Invalidate();
    slider->UpdateWindow();
    Press(OnMarker(50.0f));
    testsupport::PumpPending();
    slider->m_bLayoutValid = false;
    EXPECT_GE(PaintsDuring(*slider, [&] { Move(CPoint(MarkerColumn(50.0f) + 4, TrackRow())); }), 1);
    EXPECT_TRUE(slider->m_bLayoutValid);
    testsupport::PumpPending();
    EXPECT_EQ(ScreenMismatch(), "");

    CRect rcCover(MarkerColumn(50.0f), 0, MarkerColumn(50.0f) + 8,
                  GetState(*slider).m_rcClient.bottom);
    slider->ClientToScreen(&rcCover);
    HWND hCover = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, "STATIC",
                                    "", WS_POPUP, rcCover.left, rcCover.top, rcCover.Width(),
                                    rcCover.Height(), NULL, NULL, NULL, NULL);
    ASSERT_NE(hCover, nullptr);
    ::ShowWindow(hCover, SW_SHOWNOACTIVATE);
    testsupport::PumpPending();
    Move(CPoint(MarkerColumn(50.0f) + 9, TrackRow()));
    ::DestroyWindow(hCover);
    testsupport::PumpPending();
    EXPECT_EQ(ScreenMismatch(), "");
    EXPECT_EQ(Mismatch(), "");
    Release(CPoint(MarkerColumn(50.0f) + 9, TrackRow()));
}

// The slider keeps the DC its steps show through: a step after its window
// moved, or was hidden and shown again, shows its columns where the window
// stands now, still without a paint.
TEST_F(KeptPicture, StepsAfterTheWindowMovedShowWhereItStandsNow) {
    AddMarkers({30.0f, 50.0f, 70.0f});
    slider->Invalidate();
    slider->UpdateWindow();
    Press(OnMarker(50.0f));
    testsupport::PumpPending();
    const int y = TrackRow();
    Move(CPoint(MarkerColumn(50.0f) + 4, y));
    testsupport::PumpPending();
    ASSERT_EQ(ScreenMismatch(), "");
    const Step changes[] = {
        {"the dialog moved",
         [&] {
             CRect rc;
             dialog->GetWindowRect(&rc);
             dialog->SetWindowPos(nullptr, rc.left + 37, rc.top + 23, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"the slider moved in the dialog",
         [&] {
             CRect rc;
             slider->GetWindowRect(&rc);
             dialog->ScreenToClient(&rc);
             slider->SetWindowPos(nullptr, rc.left + 5, rc.top + 3, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"the slider hidden and shown",
         [&] {
             slider->ShowWindow(SW_HIDE);
             slider->ShowWindow(SW_SHOWNA);
         }},
    };
    int nOffset = 4;
    for (const Step& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        testsupport::PumpPending();
        nOffset = nOffset == 4 ? 9 : 4;
        EXPECT_EQ(PaintsDuring(*slider, [&] { Move(CPoint(MarkerColumn(50.0f) + nOffset, y)); }),
                  0);
        EXPECT_EQ(ScreenMismatch(), "");
    }
    Release(CPoint(MarkerColumn(50.0f) + nOffset, y));
}

// ---- shapes and bands on the picture's own pixels ---------------------------

// The picture copies every marker shape from one drawing and fills bands on
// its pixels; the same composition through a plain DC, where GDI draws each
// shape and band, gives the same pixels: for a crowd, for shapes cut by the
// client's edges and by a clip, for a band colour given as a palette index
// (which only GDI resolves), and for the flat shapes of a disabled slider.
TEST_F(KeptPicture, CopiedShapesAndBandsEqualGdiDrawing) {
    const CRect& rc = GetState(*slider).m_rcClient;
    const auto compare = [&](const char* name, const CRect* pClip) {
        SCOPED_TRACE(name);
        CMemorySurface pixels(rc.Width(), rc.Height());
        CMemorySurface gdi(rc.Width(), rc.Height());
        ASSERT_TRUE(pixels.IsValid() && gdi.IsValid());
        CDCView gdiView(gdi.GetSafeHdc()); // not a surface: GDI draws everything
        for (CDC* pDC : {static_cast<CDC*>(&pixels), static_cast<CDC*>(&gdiView)}) {
            pDC->FillSolidRect(&rc, RGB(1, 2, 3));
            if (pClip)
                pDC->IntersectClipRect(pClip);
            CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
            slider->DrawSlider(*pDC, pen);
        }
        const DWORD* a = pixels.Pixels();
        const DWORD* b = gdi.Pixels();
        int nDiffering = 0;
        for (int i = 0; i < rc.Width() * rc.Height(); ++i)
            nDiffering += a[i] != b[i] ? 1 : 0;
        EXPECT_EQ(nDiffering, 0);
    };
    slider->m_bShowColors = TRUE;
    SetColors(4);
    slider->SetRanges(0.0f, 100.0f);
    slider->RecalcLayout();
    AddMarkers({0.0f, 0.3f, 12.5f, 50.0f, 50.0f, 99.0f, 100.0f});
    compare("markers at both ends, two alike", nullptr);
    const CRect rcClip(MarkerColumn(12.5f) - 3, 4, MarkerColumn(50.0f) + 2, rc.bottom - 3);
    compare("clipped through shapes", &rcClip);
    slider->m_Colors.SetAt(1, PALETTEINDEX(3));
    compare("a palette colour", nullptr);
    slider->EnableWindow(FALSE);
    compare("disabled: flat shapes, washed-out bands", nullptr);
    slider->EnableWindow(TRUE);
    slider->ResetMarkers();
    std::vector<float> crowd;
    for (int i = 0; i < 200; ++i)
        crowd.push_back(static_cast<float>(i) / 2.0f);
    AddMarkers(crowd);
    compare("a crowd", nullptr);
}

namespace {

// The pixels of hdc's cx x cy from (0, 0), or of what print draws into a
// fresh surface of that size.
std::vector<DWORD> PixelsOf(int cx, int cy, const std::function<void(HDC)>& draw) {
    CMemorySurface surface(cx, cy);
    if (!surface.IsValid())
        return {};
    draw(surface.GetSafeHdc());
    ::GdiFlush();
    return std::vector<DWORD>(surface.Pixels(), surface.Pixels() + static_cast<size_t>(cx) * cy);
}

std::string Difference(const std::vector<DWORD>& printed, const std::vector<DWORD>& shown, int cx) {
    if (printed.empty() || printed.size() != shown.size())
        return "no pixels";
    int nDiffering = 0;
    size_t nFirst = 0;
    for (size_t i = 0; i < printed.size(); ++i)
        if (printed[i] != shown[i] && nDiffering++ == 0)
            nFirst = i;
    if (nDiffering == 0)
        return std::string();
    return std::to_string(nDiffering) + " pixels differ, the first at (" +
           std::to_string(nFirst % cx) + ", " + std::to_string(nFirst / cx) + ")";
}

} // namespace

// A host that prints the slider (PrintWindow, WM_PRINT, WM_PRINTCLIENT into
// a memory DC) gets the screen's pixels, markers, labels and bands, not the
// trackbar's own drawing; also when the layout was stale before the print,
// and while a marker is dragged. (Wine's window system draws no frame in a
// print: of a whole window's print the client is compared.)
TEST_F(KeptPicture, PrintsEqualTheScreen) {
    AddMarkers({10.0f, 35.5f, 50.0f, 90.0f});
    slider->m_bShowColors = TRUE;
    SetColors(1);
    slider->Invalidate();
    slider->UpdateWindow();
    testsupport::PumpPending();
    TestSlider& s = *slider;
    const HWND hWnd = s.m_hWnd;
    const Change states[] = {
        {"as painted", [] {}},
        {"a range laid out by the print", [&] { s.SetRanges(0.0f, 120.0f); }},
        {"a marker dragged",
         [&] {
             Press(OnMarker(50.0f));
             Move(CPoint(MarkerColumn(60.0f), TrackRow()));
             EditState(s).m_Tip.Hide(); // not over the window's pixels
         }},
    };
    for (const Change& state : states) {
        SCOPED_TRACE(state.name);
        state.apply();
        CRect rcClient;
        s.GetClientRect(&rcClient);
        CRect rcWindow;
        s.GetWindowRect(&rcWindow);
        CPoint ptClient(0, 0);
        s.ClientToScreen(&ptClient);
        const int cx = rcClient.Width();
        const int cy = rcClient.Height();
        const int cxWindow = rcWindow.Width();
        const int cyWindow = rcWindow.Height();
        const CPoint org(ptClient.x - rcWindow.left, ptClient.y - rcWindow.top);
        // Printed first: a print with the layout stale makes it, and the
        // screen then shows the same layout.
        const auto printClient = PixelsOf(cx, cy, [&](HDC hdc) {
            ::SendMessageA(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), PRF_CLIENT);
        });
        const auto clientOnly = PixelsOf(
            cx, cy, [&](HDC hdc) { ASSERT_TRUE(::PrintWindow(hWnd, hdc, PW_CLIENTONLY)); });
        // The client of a whole window's print, copied out where it lies.
        const auto clientOf = [&](const std::function<void(HDC)>& print) {
            return PixelsOf(cx, cy, [&](HDC hdc) {
                CMemorySurface whole(cxWindow, cyWindow);
                ASSERT_TRUE(whole.IsValid());
                print(whole.GetSafeHdc());
                ::BitBlt(hdc, 0, 0, cx, cy, whole.GetSafeHdc(), org.x, org.y, SRCCOPY);
            });
        };
        const auto printWindow =
            clientOf([&](HDC hdc) { ASSERT_TRUE(::PrintWindow(hWnd, hdc, 0)); });
        const auto print = clientOf([&](HDC hdc) {
            ::SendMessageA(hWnd, WM_PRINT, reinterpret_cast<WPARAM>(hdc),
                           PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
        });
        s.UpdateWindow();
        testsupport::PumpPending();
        ASSERT_FALSE(TipVisible());
        const auto shown = PixelsOf(cx, cy, [&](HDC hdc) {
            const HDC hdcScreen = ::GetDC(hWnd);
            ::BitBlt(hdc, 0, 0, cx, cy, hdcScreen, 0, 0, SRCCOPY);
            ::ReleaseDC(hWnd, hdcScreen);
        });
        EXPECT_EQ(Difference(printClient, shown, cx), "") << "WM_PRINTCLIENT";
        EXPECT_EQ(Difference(clientOnly, shown, cx), "") << "PrintWindow, the client";
        EXPECT_EQ(Difference(printWindow, shown, cx), "") << "PrintWindow";
        EXPECT_EQ(Difference(print, shown, cx), "") << "WM_PRINT";
        EXPECT_EQ(ScreenMismatch(), "") << "the screen after the prints";
    }
}

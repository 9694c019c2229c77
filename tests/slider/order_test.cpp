// The order in which the slider's focus handlers and the trackbar's own
// processing run: the focus flag changes after the trackbar has had the
// focus message. (The pointer's order around the trackbar is part of the
// pointer scenarios, mouse_test.cpp.)
#include "tests/slider/slider_harness.h"
#include "tests/support/message_sequence.h"

#include <string>
#include <vector>

using slidertest::SliderOnDialog;
using slidertest::TrackbarWitness;
using testsupport::MessageRecorder;
using testsupport::SequenceIs;
using testsupport::SequenceOf;

namespace {

TEST_F(SliderOnDialog, FocusHandlersRunAfterTheTrackbar) {
    MessageRecorder recorder;
    {
        TrackbarWitness witness(*slider,
                                [&] { return GetState(*slider).m_bFocus ? "focus" : "no-focus"; });
        slider->SetFocus();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return GetState(*slider).m_bFocus; }));
        dialog->GetDlgItem(IDC_HOST_FIELD)->SetFocus();
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !GetState(*slider).m_bFocus; }));
    }
    EXPECT_TRUE(SequenceIs(SequenceOf(recorder, {{slider->m_hWnd, "slider"}}),
                           {
                               "slider WM_SETFOCUS",
                               "trackbar WM_SETFOCUS no-focus",
                               "slider WM_KILLFOCUS",
                               "trackbar WM_KILLFOCUS focus",
                           }));
}

} // namespace

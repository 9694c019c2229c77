// A seeded random stream of pointer, timer, focus, key, screen-reader and
// "Update Slider" events against the slider in the real main dialog, and of
// an owner that acts at the slider's next notification or dialog (disables
// or hides the slider or its dialog, lowers the most markers, clears the
// markers, sets the range), with
// the slider's invariants checked after every event: the list in value
// order outside a drag, every marker placed by its value, the notifications
// matching the list before and after, the tip showing a marker's value, and
// after a key or a screen reader's set the window showing a full paint. A failure prints the seed
// and the shortest event sequence found that still shows it.
//
//   TAVRELO_STREAM_SEED=n and TAVRELO_STREAM_EVENTS=n override the defaults;
//   A host's messages come between gestures; TAVRELO_STREAM_MESSAGES=0 leaves
//   them out, =2 sends only its trackbar messages.
#include "tests/robustness/stream_runner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

using robustness::Event;
using robustness::EventKind;
using robustness::StreamRunner;

namespace {

int FromEnv(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// A position inside, outside or on an edge of the control.
int Coordinate(std::mt19937& rng, int extent) {
    std::uniform_int_distribution<int> pick(0, 9);
    switch (pick(rng)) {
    case 0:
        return std::uniform_int_distribution<int>(-40, -1)(rng);
    case 1:
        return std::uniform_int_distribution<int>(extent, extent + 40)(rng);
    case 2: {
        const int edges[] = {-1,         0,          1,          2,      3,
                             extent - 3, extent - 2, extent - 1, extent, extent + 1};
        return edges[std::uniform_int_distribution<int>(0, 9)(rng)];
    }
    default:
        return std::uniform_int_distribution<int>(0, extent - 1)(rng);
    }
}

std::vector<Event> MakeStream(unsigned seed, int nEvents, int cx, int cy, int channelY) {
    // Messages of a host between gestures (marker tables, trackbar messages
    // that change the layout); TAVRELO_STREAM_MESSAGES=0: none, =2: the
    // trackbar messages only.
    const int nHostMessages = FromEnv("TAVRELO_STREAM_MESSAGES", 1);
    const bool bHostMessages = nHostMessages == 1 || nHostMessages == 2;
    const int nFirstMessage = nHostMessages == 2 ? robustness::kTbmSetRange : 0;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> percent(0, 999);
    std::vector<Event> events;
    events.reserve(static_cast<size_t>(nEvents));
    const auto point = [&](Event& e) {
        e.x = Coordinate(rng, cx);
        // Mostly on the channel rows, where markers are pressed.
        e.y = percent(rng) < 600 ? channelY + std::uniform_int_distribution<int>(-4, 4)(rng)
                                 : Coordinate(rng, cy);
    };
    for (int i = 0; i < nEvents; ++i) {
        Event e;
        const int p = percent(rng);
        if (p < 200) {
            e.kind = EventKind::Press;
            point(e);
        } else if (p < 620) {
            e.kind = EventKind::Move;
            point(e);
            e.nChoice = percent(rng) < 250 ? 1 : 0; // no button down
        } else if (p < 800) {
            e.kind = EventKind::Release;
            point(e);
        } else if (p < 806) {
            e.kind = EventKind::RightClick;
            point(e);
            e.nChoice = std::uniform_int_distribution<int>(0, 99)(rng);
        } else if (p < 880) {
            e.kind = EventKind::Timer;
            e.nChoice = percent(rng) < 700 ? 2 : std::uniform_int_distribution<int>(0, 5)(rng);
        } else if (p < 930) {
            e.kind = EventKind::Focus;
            e.nChoice = std::uniform_int_distribution<int>(0, 2)(rng);
        } else if (p < 960) {
            // The slider's keys, Insert, Delete and F2 included, some with Ctrl.
            e.kind = EventKind::Key;
            const int vks[] = {VK_LEFT, VK_RIGHT,  VK_PRIOR,  VK_NEXT, VK_HOME,
                               VK_END,  VK_DELETE, VK_INSERT, VK_F2};
            e.nChoice = vks[std::uniform_int_distribution<int>(0, 8)(rng)];
            e.x = percent(rng) < 300 ? 1 : 0;
        } else if (p < 968) {
            // A screen reader's value, in the range and beyond it.
            e.kind = EventKind::ScreenReader;
            e.nChoice = std::uniform_int_distribution<int>(-1, 7)(rng);
            e.fLo =
                static_cast<float>(std::uniform_int_distribution<int>(-600, 11000)(rng)) / 10.0f;
        } else if (p >= 976 && p < 986) {
            // The owner's act at the slider's next notification or dialog.
            e.kind = EventKind::HostArm;
            e.nChoice =
                std::uniform_int_distribution<int>(0, robustness::kHostActionCount - 1)(rng);
            const float ends[] = {-5.0f, 0.0f, 5.0f, 50.0f, 100.0f, 1000.0f};
            e.fLo = ends[std::uniform_int_distribution<int>(0, 5)(rng)];
            e.fHi = ends[std::uniform_int_distribution<int>(0, 5)(rng)];
        } else if (p >= 986 && p < 990 && bHostMessages) {
            e.kind = EventKind::HostMessage;
            e.nChoice = std::uniform_int_distribution<int>(nFirstMessage,
                                                           robustness::kHostMessageCount - 1)(rng);
            e.x = std::uniform_int_distribution<int>(0, 2000)(rng);
        } else if (p < 976) {
            e.kind = EventKind::UpdateSlider;
            const float ends[] = {0.0f, 1.0f, 10.0f, 100.0f, -50.0f, 7.5f, 0.3f, 1000.0f};
            e.fLo = ends[std::uniform_int_distribution<int>(0, 7)(rng)];
            e.fHi = ends[std::uniform_int_distribution<int>(0, 7)(rng)];
            const int counts[] = {0, 1, 2, 3, 7, 8, 12, -1};
            e.nChoice = counts[std::uniform_int_distribution<int>(0, 7)(rng)];
            e.x = std::uniform_int_distribution<int>(0, 3)(rng); // the two check boxes
        } else {
            e.kind = EventKind::Paint;
        }
        events.push_back(e);
    }
    return events;
}

std::string Describe(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const Event& e : events)
        out << "  " << robustness::Describe(e) << "\n";
    return out.str();
}

} // namespace

TEST(RandomStream, InvariantsHoldAfterEveryEvent) {
    const unsigned seed = static_cast<unsigned>(FromEnv("TAVRELO_STREAM_SEED", 20261222));
    const int nEvents = FromEnv("TAVRELO_STREAM_EVENTS", 100000);

    StreamRunner probe;
    ASSERT_TRUE(probe.Open());
    const std::vector<Event> events =
        MakeStream(seed, nEvents, probe.ClientWidth(), probe.ClientHeight(), probe.ChannelRow());
    probe.Close();

    const auto start = std::chrono::steady_clock::now();
    StreamRunner runner;
    ASSERT_TRUE(runner.Open());
    const robustness::Outcome outcome = runner.Run(events);
    runner.Close();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d events, seed %u, %.1f s, %d markers placed, %d dialogs answered\n", nEvents,
                seed, seconds, outcome.nPlaced, outcome.nAnswered);
    if (outcome.bFailed) {
        const std::vector<Event> shortest = robustness::Shrink(events, outcome);
        FAIL() << "seed " << seed << ": " << outcome.strWhat << " after event " << outcome.nFailedAt
               << "; the shortest sequence that shows it (" << shortest.size() << " events):\n"
               << Describe(shortest);
    }
    EXPECT_GT(outcome.nPlaced, 0) << "the stream placed no marker at all";
}

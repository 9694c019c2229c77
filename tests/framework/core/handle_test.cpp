// The owner/view handle idiom on a handle kind of its own: owners release
// exactly what they hold, views never do, the live count follows owners,
// temporary views of handles that are gone are dropped once their table is
// due, and each thread has views of its own.
#include "framework/core/handle.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace {

std::vector<int*> g_destroyed;

BOOL DestroyFake(int* h) {
    g_destroyed.push_back(h);
    return TRUE;
}

struct FakeFields {
    int* m_hFake = nullptr;
};
using FakeTraits = CHandleTraits<FakeFields, &FakeFields::m_hFake, &DestroyFake>;

class CFake : public CHandleT<FakeTraits> {};
using CFakeView = CHandleView<CFake>;

int g_handles[3];
int g_handles2[100];

class HandleIdiom : public ::testing::Test {
protected:
    void SetUp() override { g_destroyed.clear(); }
};

TEST_F(HandleIdiom, OwnerReleasesWhatItHoldsAndCounts) {
    const long nLive = CFake::GetLiveCount();
    {
        CFake a;
        CFake b;
        EXPECT_FALSE(a.Attach(nullptr));
        ASSERT_TRUE(a.Attach(&g_handles[0]));
        EXPECT_FALSE(a.Attach(&g_handles[1])) << "one handle at a time";
        ASSERT_TRUE(b.Attach(&g_handles[1]));
        EXPECT_EQ(a.m_hFake, &g_handles[0]);
        EXPECT_EQ(CFake::GetLiveCount(), nLive + 2);

        EXPECT_EQ(b.Detach(), &g_handles[1]);
        EXPECT_EQ(b.m_hFake, nullptr);
        EXPECT_EQ(CFake::GetLiveCount(), nLive + 1);
        EXPECT_TRUE(g_destroyed.empty()) << "Detach gives the handle up unreleased";

        EXPECT_TRUE(a.DestroyHandle());
        EXPECT_FALSE(a.DestroyHandle()) << "nothing left to release";
        EXPECT_EQ(g_destroyed, std::vector<int*>{&g_handles[0]});
        ASSERT_TRUE(a.Attach(&g_handles[2]));
    }
    EXPECT_EQ(g_destroyed, (std::vector<int*>{&g_handles[0], &g_handles[2]}))
        << "the destructor releases the handle still held, once";
    EXPECT_EQ(CFake::GetLiveCount(), nLive);
}

TEST_F(HandleIdiom, ViewsNeverReleaseNorCount) {
    const long nLive = CFake::GetLiveCount();
    {
        CFakeView view(&g_handles[0]);
        EXPECT_EQ(static_cast<int*>(view), &g_handles[0]);
        EXPECT_EQ(CFake::GetLiveCount(), nLive);
        EXPECT_TRUE(view.DestroyHandle()) << "a view only forgets its handle";
        EXPECT_EQ(view.m_hFake, nullptr);
        CFakeView kept(&g_handles[1]);
    }
    CFake* pTemp = CFakeView::Temporary(&g_handles[2]);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CFakeView::Temporary(&g_handles[2]), pTemp) << "one shared view per handle";
    EXPECT_EQ(CFakeView::Temporary(nullptr), nullptr);
    EXPECT_TRUE(g_destroyed.empty());
    EXPECT_EQ(CFake::GetLiveCount(), nLive);
}

// A kind that can tell whether a handle still exists.
bool g_alive[100];
BOOL IsFakeAlive(int* h) {
    return g_alive[h - g_handles2] ? TRUE : FALSE;
}
struct MortalFields {
    int* m_hMortal = nullptr;
};
using MortalTraits =
    CHandleTraits<MortalFields, &MortalFields::m_hMortal, &DestroyFake, &IsFakeAlive>;
class CMortal : public CHandleT<MortalTraits> {};
using CMortalView = CHandleView<CMortal>;

// Views of handles [nFirst, nEnd), which exist.
void Take(int nFirst, int nEnd) {
    for (int i = nFirst; i < nEnd; ++i) {
        g_alive[i] = true;
        CMortalView::Temporary(&g_handles2[i]);
    }
}
void Kill(int nFirst, int nEnd) {
    for (int i = nFirst; i < nEnd; ++i)
        g_alive[i] = false;
}

// A table is looked through once it holds more than 32 views, or more than
// twice what it kept at the last look; only the views of handles that are
// gone are dropped, and a kind that cannot tell keeps its views.
TEST_F(HandleIdiom, DeadTemporaryViewsGoOnceTheirTableIsDue) {
    CFake* pFake = CFakeView::Temporary(&g_handles[0]);
    const std::size_t nFakes = CFakeView::GetTemporaryCount();
    ASSERT_EQ(CMortalView::GetTemporaryCount(), 0u);

    Take(0, 32);
    Kill(0, 31);
    DropDeadTemporaries();
    EXPECT_EQ(CMortalView::GetTemporaryCount(), 32u) << "32 views: not due";

    CMortal* pKept = CMortalView::Temporary(&g_handles2[31]);
    Take(32, 33);
    DropDeadTemporaries();
    EXPECT_EQ(CMortalView::GetTemporaryCount(), 2u) << "33 views: the 31 dead ones go";
    EXPECT_EQ(CMortalView::Temporary(&g_handles2[31]), pKept);
    EXPECT_EQ(pKept->m_hMortal, &g_handles2[31]);

    Take(33, 64); // 33 views, all alive: looked through, all kept
    DropDeadTemporaries();
    EXPECT_EQ(CMortalView::GetTemporaryCount(), 33u);
    Kill(32, 64);
    Take(64, 97); // 66 views: not more than twice the 33 kept
    DropDeadTemporaries();
    EXPECT_EQ(CMortalView::GetTemporaryCount(), 66u);
    Take(97, 98);
    DropDeadTemporaries();
    EXPECT_EQ(CMortalView::GetTemporaryCount(), 35u) << "67 views: the 32 dead ones go";
    EXPECT_EQ(pKept->m_hMortal, &g_handles2[31]);

    EXPECT_EQ(CFakeView::GetTemporaryCount(), nFakes);
    EXPECT_EQ(CFakeView::Temporary(&g_handles[0]), pFake);
    EXPECT_TRUE(g_destroyed.empty()) << "dropping a view releases no handle";
}

// Another thread starts with no views, gets its own for the same handle and
// sweeps only its own; its table goes when it ends (the sanitizer build
// reports one that stays).
TEST_F(HandleIdiom, TemporaryViewsAreEachThreadsOwn) {
    CFake* pMine = CFakeView::Temporary(&g_handles[1]);
    const std::size_t nMine = CFakeView::GetTemporaryCount();
    std::size_t nTheirsAtStart = 99;
    std::size_t nTheirs = 0;
    bool bShared = true;
    std::thread([&] {
        nTheirsAtStart = CFakeView::GetTemporaryCount();
        CFake* pTheirs = CFakeView::Temporary(&g_handles[1]);
        bShared = pTheirs == pMine;
        DropDeadTemporaries();
        nTheirs = CFakeView::GetTemporaryCount();
        if (CFakeView::Temporary(&g_handles[1]) != pTheirs)
            nTheirs = 0;
    }).join();
    EXPECT_EQ(nTheirsAtStart, 0u);
    EXPECT_FALSE(bShared) << "one view of a handle per thread";
    EXPECT_EQ(nTheirs, 1u);
    EXPECT_EQ(CFakeView::GetTemporaryCount(), nMine);
    EXPECT_EQ(CFakeView::Temporary(&g_handles[1]), pMine);
}

} // namespace

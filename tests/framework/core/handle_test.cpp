// The owner/view handle idiom on a handle kind of its own: owners release
// exactly what they hold, views never do, and the live count follows owners.
#include "framework/core/handle.h"

#include <gtest/gtest.h>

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

} // namespace

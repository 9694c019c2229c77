/*
 * Checks the object list, string list and unsigned array against small hand-worked sequences. Each
 * test builds its own container, changes it step by step and compares the contents after a step,
 * so later expectations depend on the earlier calls in that test. List positions are the cursors:
 * lookups return them, insertions and removals take them, and null marks both "not found" and the
 * end of a walk. Misuse that must stop the program is kept in a death test of its own.
 */
#include "framework/core/collections.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// List payload. Tests compare its address as well as its value, because the list holds pointers to
// these stack objects and not copies.
class Item : public CObject {
public:
    explicit Item(int v) : value(v) {}
    int value;
};

// GetNext returns the element at pos and moves pos on, leaving null after the tail, which ends the
// loop. The downcast is unchecked, so the list must hold only Item objects.
std::vector<int> Values(const CObList& list) {
    std::vector<int> out;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out.push_back(static_cast<const Item*>(list.GetNext(pos))->value);
    return out;
}

TEST(CObList, OrderedInsertionAndRemoval) {
    Item a(1), b(2), c(3), d(4);
    CObList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.Find(&a), nullptr);

    list.AddTail(&b);
    list.AddHead(&a);
    list.AddTail(&d);
    POSITION at = list.Find(&d);
    ASSERT_NE(at, nullptr);
    list.InsertBefore(at, &c);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetHead(), &a);
    EXPECT_EQ(list.GetTail(), &d);

    // Walking backwards.
    std::vector<int> back;
    for (POSITION pos = list.GetTailPosition(); pos;)
        back.push_back(static_cast<Item*>(list.GetPrev(pos))->value);
    EXPECT_EQ(back, (std::vector<int>{4, 3, 2, 1}));

    // Indexes count from zero: with four elements, 2 is the third one, and 4 is already past the
    // end.
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), &c);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    list.RemoveAt(list.Find(&b));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.RemoveTail(), &d);
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
    // From {3} this gives {3, 1}; the null position below then puts 2 in front.
    list.InsertAfter(list.GetHeadPosition(), &a);
    list.InsertBefore(nullptr, &b); // NULL: at the head
    EXPECT_EQ(Values(list), (std::vector<int>{2, 3, 1}));
    list.SetAt(list.GetHeadPosition(), &d);
    EXPECT_EQ(Values(list), (std::vector<int>{4, 3, 1}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CObList, FindStartsAfterAPosition) {
    Item a(1);
    CObList list;
    POSITION first = list.AddTail(&a);
    // The same pointer is added twice, so only the positions tell the entries apart. Passing the
    // last hit back to Find continues the search behind it.
    POSITION second = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), first);
    EXPECT_EQ(list.Find(&a, first), second);
    EXPECT_EQ(list.Find(&a, second), nullptr);
}

TEST(CStringList, SameOperationsOnStrings) {
    CStringList list(4);
    list.AddTail("b");
    list.AddHead(CString("a"));
    list.AddTail("c");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(list.Find("b")), "b");
    EXPECT_EQ(list.Find("z"), nullptr);
    POSITION pos = list.GetHeadPosition();
    CString joined;
    while (pos)
        joined += list.GetNext(pos);
    EXPECT_EQ(joined, "abc");
    EXPECT_EQ(list.RemoveHead(), "a");
}

TEST(CUIntArray, GrowAndShrink) {
    CUIntArray a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_EQ(a.GetData(), nullptr);
    a.InsertAt(0, 0xFFFFFFu);
    EXPECT_EQ(a.Add(7u), 1);
    // Two copies of 5 go in before the 7: {0xFFFFFF, 7} becomes {0xFFFFFF, 5, 5, 7}.
    a.InsertAt(1, 5u, 2);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[0], 0xFFFFFFu);
    EXPECT_EQ(a[1], 5u);
    EXPECT_EQ(a[2], 5u);
    EXPECT_EQ(a.GetAt(3), 7u);
    a[2] = 9u;
    a.ElementAt(1) = 8u;
    a.SetAt(0, 1u);
    EXPECT_EQ(a.GetData()[1], 8u);
    EXPECT_EQ(a.GetData()[2], 9u);
    // The array is {1, 8, 9, 7} here, so dropping two from the front leaves {9, 7}.
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], 9u);

    a.SetSize(5);
    EXPECT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[4], 0u); // new elements are zero
    a.InsertAt(7, 3u);   // past the end: grows with zeros first
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a[6], 0u);
    EXPECT_EQ(a[7], 3u);
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CUIntArray, UnsoundSizesAreRefused) {
    CUIntArray a;
    a.SetSize(3);
    a.SetSize(CUIntArray::kMaxSize + 1); // refused, unchanged
    EXPECT_EQ(a.GetSize(), 3);
    a.SetSize(0x7FFFFFFF);
    EXPECT_EQ(a.GetSize(), 3);
    // Three elements plus this count would exceed the range of a signed int.
    a.InsertAt(1, 1u, 0x7FFFFFFF);
    EXPECT_EQ(a.GetSize(), 3);
    a.InsertAt(1, 1u, -4); // nothing to insert
    EXPECT_EQ(a.GetSize(), 3);
    a.SetSize(-1); // negative: empty
    EXPECT_EQ(a.GetSize(), 0);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
TEST(CollectionsDeathTest, BadIndexOrPositionTraps) {
    CUIntArray a;
    a.Add(1u);
    EXPECT_DEATH(a.GetAt(1), "bad index");
    EXPECT_DEATH(a[-1] = 2u, "bad index");
    EXPECT_DEATH(a.RemoveAt(0, 2), "bad index");
    EXPECT_DEATH(a.InsertAt(-1, 0u), "bad index");
    CObList list;
    EXPECT_DEATH(list.GetHead(), "bad index");
    EXPECT_DEATH(list.RemoveTail(), "bad index");
    // GetNext advances its argument, so it needs a variable and not a bare nullptr.
    POSITION none = nullptr;
    EXPECT_DEATH(list.GetNext(none), "bad index");
}
#endif

} // namespace

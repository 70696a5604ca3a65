/*
 * Checks a vector that keeps a small number of items inside itself, here one, and moves to the
 * heap when it outgrows that. Each test crosses that border, comparing with std::vector or with
 * the original list.
 */
#include "common/small_vector.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

using Strings = qo::SmallVector<std::string, 1>;

// Long texts, so that a lost or doubled item shows as a heap fault under the sanitizers.
std::string item(int i) { return "an item long enough to live on the heap, number " + std::to_string(i); }

std::vector<std::string> as_vector(const Strings& list) { return {list.begin(), list.end()}; }

TEST(SmallVector, HoldsOneItemInPlaceAndMovesToTheHeapBeyondIt) {
  Strings list;
  list.push_back(item(0));
  EXPECT_EQ(list.capacity(), 1u);
  for (int i = 1; i < 5; ++i) list.emplace_back(item(i));
  EXPECT_EQ(as_vector(list), (std::vector<std::string>{item(0), item(1), item(2), item(3), item(4)}));
  EXPECT_GE(list.capacity(), 5u);
  // An item built from one of its own survives the growth it causes.
  Strings one{item(7)};
  // The argument refers to an item in the storage that this call has to replace, so the new item
  // must be built before the old ones are gone.
  one.push_back(one.front());
  EXPECT_EQ(as_vector(one), (std::vector<std::string>{item(7), item(7)}));
}

TEST(SmallVector, InsertsAndErasesInPlaceAndOnTheHeap) {
  // The sizes start from an empty list, a full in-place one and one already on the heap.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(size);
    Strings list;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < size; ++i) {
      list.push_back(item(static_cast<int>(i)));
      expected.push_back(item(static_cast<int>(i)));
    }
    list.insert(list.begin(), item(10));
    expected.insert(expected.begin(), item(10));
    const std::vector<std::string> more{item(11), item(12)};
    // Inserts a range behind the first item, so size 3 now holds items 10, 11, 12, 0, 1, 2. The
    // erases below leave only item 11, whatever the starting size.
    list.insert(list.begin() + 1, more.begin(), more.end());
    expected.insert(expected.begin() + 1, more.begin(), more.end());
    EXPECT_EQ(as_vector(list), expected);
    list.erase(list.begin());
    expected.erase(expected.begin());
    list.erase(list.begin() + 1, list.end());
    expected.erase(expected.begin() + 1, expected.end());
    EXPECT_EQ(as_vector(list), expected);
    list.clear();
    EXPECT_TRUE(list.empty());
  }
}

TEST(SmallVector, CopiesAreDeepAndMovesLeaveTheSourceEmpty) {
  // Size 1 stays in place, where items must be moved one by one; size 3 lives on the heap.
  for (const int size : {1, 3}) {
    SCOPED_TRACE(size);
    Strings original;
    for (int i = 0; i < size; ++i) original.push_back(item(i));
    Strings copy = original;
    EXPECT_EQ(copy, original);
    copy.front() = item(9);
    EXPECT_NE(copy, original);
    EXPECT_EQ(original.front(), item(0));

    Strings moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    EXPECT_EQ(moved.size(), static_cast<std::size_t>(size));
    // The moved-from list must be usable again as the target of an assignment.
    copy = original;
    moved = std::move(copy);
    EXPECT_EQ(moved, original);
    // Going through a reference makes the self-assignment below less obvious to the compiler,
    // which might otherwise warn about it.
    const Strings& same = moved;
    moved = same;  // assigning a list to itself keeps its items
    EXPECT_EQ(moved, original);
    const std::span<const std::string> view = moved;
    EXPECT_EQ(view.size(), static_cast<std::size_t>(size));
  }
}

}  // namespace

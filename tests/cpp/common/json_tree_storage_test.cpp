/*
 * Checks the storage beneath the JSON trees: strings that hold their text inline, own it or borrow
 * it from an arena, lists that own or borrow their elements, and the arenas that hand out the
 * memory. Borrowed strings and lists point into an arena, so each test declares the arena first
 * and it outlives them. The arena tests also depend on a spare block the thread keeps between
 * arenas, which makes the order in which arenas are built and destroyed part of what is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/arena.h"
#include "common/json/tree_list.h"
#include "common/json/tree_string.h"

namespace {

using qo::json::Arena;
using qo::json::List;
using qo::json::String;

TEST(JsonTreeString, KeepsTextAcrossTheInlineLimit) {
  for (std::size_t length : {0, 1, 14, 15, 16, 17, 100}) {
    const std::string text(length, 'k');
    String s(text);
    String copy(s);
    String moved(std::move(copy));
    String assigned;
    assigned = s;
    // The view points into the buffer being replaced, so assignment must read it before letting
    // that buffer go. Length 17 also shrinks a long text to 9 bytes.
    assigned = assigned.view().substr(length / 2);  // from its own text
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(moved.view(), text);
    EXPECT_EQ(assigned.view(), text.substr(length / 2));
    EXPECT_TRUE(copy.empty());
  }
}

TEST(JsonTreeString, ArenaTextIsBorrowedAndCopiesAreOwned) {
  Arena arena;
  const std::string long_text(40, 'x');
  String borrowed = String::in_arena(arena, long_text);
  String owned(borrowed);
  EXPECT_EQ(borrowed.view(), long_text);
  EXPECT_NE(owned.data(), borrowed.data());
  EXPECT_EQ(owned, borrowed);
  EXPECT_EQ(String::in_arena(arena, "short").view(), "short");
  EXPECT_LT(String("a"), String("b"));
  // As signed chars these would be 127 and -128, and the order would flip.
  EXPECT_LT(String("\x7f"), String("\x80"));  // unsigned byte order
}

TEST(JsonTreeList, GrowsInsertsErasesAndCopies) {
  List<String> list;
  for (int i = 0; i < 100; ++i) list.emplace_back(std::to_string(i) + std::string(20, '.'));
  // Growth that released the old elements before copying the argument would read a dead string.
  list.push_back(list[0]);  // refers into the list while it grows
  EXPECT_EQ(list.size(), 101u);
  EXPECT_EQ(list.back(), list.front());
  list.insert(list.begin() + 1, String("inserted"));
  // After the insert, "1" sits at index 2 and "50" at index 51, so 50 of the 102 elements go and
  // 52 remain.
  list.erase(list.begin() + 2, list.begin() + 52);
  EXPECT_EQ(list[1], "inserted");
  EXPECT_EQ(list[2].view().substr(0, 2), "51");  // "1" to "50" went
  List<String> copy(list);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(copy.size(), 52u);
  copy.resize(3);
  EXPECT_EQ(copy.size(), 3u);
}

TEST(JsonTreeList, ChangingABorrowedListGivesItStorageOfItsOwn) {
  Arena arena;
  auto* elements = arena.allocate_array<String>(3);
  // The slots are raw memory, so each String is constructed in place. The temporary text dies with
  // the statement, so the arena must hold its own copy.
  for (int i = 0; i < 3; ++i) new (elements + i) String(String::in_arena(arena, std::string(30, char('a' + i))));
  List<String> list = List<String>::borrowed(elements, 3);
  EXPECT_TRUE(list.is_borrowed());
  List<String> copy(list);
  EXPECT_FALSE(copy.is_borrowed());
  // The list goes from a, b, c to b, c, then b, c, new, then first, b, c, new, which puts b at
  // index 1.
  list.erase(list.begin());
  list.push_back(String("new"));
  list.insert(list.begin(), String("first"));
  EXPECT_FALSE(list.is_borrowed());
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].view(), std::string(30, 'b'));
  EXPECT_EQ(elements[0].view(), std::string(30, 'a'));  // the arena's elements stay as they were
  EXPECT_EQ(copy[2].view(), std::string(30, 'c'));
}

// A block given back is kept for a later arena of about its size, and serves one arena at a
// time.
TEST(JsonArena, ABlockGivenBackServesOneArenaAtATime) {
  constexpr std::size_t kBlock = 1 << 16;
  { Arena first(kBlock); (void)first.allocate(1); }
  Arena small;
  auto* z = static_cast<char*>(small.allocate(64, 1));
  Arena a(kBlock);
  Arena b(kBlock);
  auto* x = static_cast<char*>(a.allocate(kBlock / 2, 1));
  auto* y = static_cast<char*>(b.allocate(kBlock / 2, 1));
  // Both fills come before the checks, so if a and b shared the kept block, the second would
  // overwrite the first.
  std::memset(x, 'a', kBlock / 2);
  std::memset(y, 'b', kBlock / 2);
  std::memset(z, 'c', 64);
  EXPECT_EQ(std::string_view(x, kBlock / 2), std::string(kBlock / 2, 'a'));
  EXPECT_EQ(std::string_view(y, kBlock / 2), std::string(kBlock / 2, 'b'));
  EXPECT_LT(small.reserved_bytes(), kBlock);  // a small arena takes no large block
}

TEST(JsonArena, ServesAlignedMemoryAndLargeRequestsApart) {
  Arena arena(64);
  void* small = arena.allocate(3, 1);
  void* aligned = arena.allocate(8, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 16, 0u);
  EXPECT_NE(small, aligned);
  const std::string big(1 << 20, 'b');
  const char* copy = arena.copy(big);
  EXPECT_EQ(std::string_view(copy, big.size()), big);
  void* after = arena.allocate(8, 8);  // the current block still serves small requests
  EXPECT_NE(after, nullptr);
  EXPECT_GE(arena.reserved_bytes(), big.size());
  Arena moved(std::move(arena));
  EXPECT_EQ(arena.reserved_bytes(), 0u);
}

// A mapped arena serves every kind of request from blocks of its own: it neither takes the block
// the thread keeps nor gives its blocks to it.
TEST(JsonArena, MappedBlocksAreTheArenasOwn) {
  constexpr std::size_t kBlock = 1 << 16;
  // Drops any block left by earlier arenas, so the one kept below is the block the first arena
  // gives back.
  Arena::release_spare_block();
  const char* kept = nullptr;
  { Arena first(kBlock); kept = static_cast<const char*>(first.allocate(1, 1)); }
  {
    Arena mapped(kBlock, kBlock, qo::json::ArenaBlocks::Mapped);
    EXPECT_NE(static_cast<const char*>(mapped.allocate(1, 1)), kept);
    std::vector<std::pair<char*, std::size_t>> pieces;
    for (std::size_t size : {std::size_t{3}, kBlock, std::size_t{100}, 4 * kBlock, std::size_t{7}}) {
      for (int i = 0; i < 20; ++i) {
        auto* at = static_cast<char*>(mapped.allocate(size, 16));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % 16, 0u);
        // The letter follows the piece's index, so an overlap with a neighbouring piece shows up
        // in the later check.
        std::memset(at, 'a' + static_cast<int>(pieces.size() % 26), size);
        pieces.emplace_back(at, size);
      }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      EXPECT_EQ(std::string_view(pieces[i].first, pieces[i].second),
                std::string(pieces[i].second, static_cast<char>('a' + i % 26)));
    Arena moved(std::move(mapped));
    // Twenty pieces of kBlock and twenty of 4 * kBlock alone need this much.
    EXPECT_GE(moved.reserved_bytes(), 20 * 5 * kBlock);
  }
  Arena later(kBlock);
  EXPECT_EQ(static_cast<const char*>(later.allocate(1, 1)), kept);
}

}  // namespace

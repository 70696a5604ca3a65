// Runs in a process of its own: store numbers are process-wide, so only here is the first store
// known to be the first of the process.
#include <gtest/gtest.h>

#include "text/font_store.h"

namespace qo::text {
namespace {

TEST(FontStoreNumbering, FirstStoreOfTheProcessIsZero) {
  const FontStore first;
  EXPECT_EQ(first.id(), 0u);
  EXPECT_EQ(thread_font_store().id(), 1u);
  const FontStore third;
  EXPECT_EQ(third.id(), 2u);
}

}  // namespace
}  // namespace qo::text

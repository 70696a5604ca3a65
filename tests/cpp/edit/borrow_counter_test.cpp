/*
 * Checks the rules of a borrow counter: shared borrows may overlap, an exclusive one tolerates no
 * other, and destroying a borrow gives it back. A refused borrow is still constructed and reports
 * the reason through refusal.
 */
#include "edit/borrow_counter.h"

#include <gtest/gtest.h>

namespace {

using namespace qo::edit;

TEST(BorrowCounter, SharedBorrowsStackAndRefuseAnExclusiveOne) {
  BorrowCounter counter;
  {
    SharedBorrow first(counter);
    SharedBorrow second(counter);
    EXPECT_TRUE(first.refusal().empty());
    EXPECT_TRUE(second.refusal().empty());
    ExclusiveBorrow writer(counter);
    EXPECT_EQ(writer.refusal(), "Already borrowed");
  }
  EXPECT_TRUE(counter.is_free());
}

TEST(BorrowCounter, ExclusiveBorrowRefusesEveryOtherAndIsGivenBack) {
  BorrowCounter counter;
  {
    ExclusiveBorrow writer(counter);
    EXPECT_TRUE(writer.refusal().empty());
    EXPECT_EQ(SharedBorrow(counter).refusal(), "Already mutably borrowed");
    // The refused temporary above has already been destroyed without ending the writer's borrow.
    EXPECT_EQ(ExclusiveBorrow(counter).refusal(), "Already borrowed");
  }
  EXPECT_TRUE(counter.is_free());
  EXPECT_TRUE(ExclusiveBorrow(counter).refusal().empty());
}

}  // namespace

/*
 * Checks the context a serializer draws its clock and ids from: which seeds and clocks it accepts,
 * and which ids follow from a given allocator state. Accepted and refused pairs are compared as
 * plain strings, "ok" or the error text. The id tests put the allocator into a chosen state and
 * compare what it yields with values worked out by hand or by running the generator backwards.
 * Each id advances the state, so the order of calls within a test matters.
 */
#include "package/writer/serialize/serializer_context.h"

#include <gtest/gtest.h>

#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

using testing::kClock;
using testing::kZeroSeed;

std::string failure(std::string seed, std::string clock) {
  auto checked = parse_serializer_clock({seed, clock});
  return checked ? "ok" : checked.error().message();
}

TEST(SerializerContext, ClockAndSeedChecks) {
  const std::string upper = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
  const std::string lower = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  const std::string clock_message = "canonical encoding failed: serializer clock must be a UTC ISO-8601 millisecond timestamp";
  const std::string seed_message = "canonical encoding failed: canonical determinism seed must be a SHA-256 hex digest";
  EXPECT_EQ(failure(kZeroSeed, std::string(kClock)), "ok");
  EXPECT_EQ(failure(kZeroSeed, "1970-01-01T00:00:00Z"), clock_message);
  EXPECT_EQ(failure(kZeroSeed, "1970-01-01 00:00:00.000Z"), clock_message);
  // Both values are wrong here and the seed's message comes back, so the seed is checked before
  // the clock.
  EXPECT_EQ(failure(std::string(63, '0'), "1970-01-01T00:00:00Z"), seed_message);
  EXPECT_EQ(failure(std::string(65, '0'), std::string(kClock)), seed_message);
  EXPECT_EQ(failure(std::string(63, '0') + "g", std::string(kClock)), seed_message);
  EXPECT_EQ(failure(upper, std::string(kClock)), "ok");

  // Seeds that differ only in letter case must lead to the same state and the same run of ids.
  auto a = SerializerContext::create({upper, kClock});
  auto b = SerializerContext::create({lower, kClock});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id_allocator.state(), b->id_allocator.state());
  EXPECT_EQ(a->clock, kClock);
  EXPECT_EQ(a->next_decimal_id(), b->next_decimal_id());
  EXPECT_EQ(a->next_decimal_id(), b->next_decimal_id());
}

// The clock is written as the modified date, so only a real instant in the one form passes.
TEST(SerializerContext, ClockIsARealUtcInstant) {
  const std::string refused = "canonical encoding failed: serializer clock must be a UTC ISO-8601 millisecond timestamp";
  // Years 2000 and 0000 divide by 400 and so have a 29 February; 1900, refused below, does not.
  for (const std::string_view clock : {"1970-01-01T00:00:00.000Z", "2024-02-29T23:59:59.999Z", "2000-02-29T12:00:00.000Z",
                                       "2023-12-31T00:00:59.000Z", "0000-02-29T00:00:00.000Z", "9999-04-30T01:02:03.456Z"}) {
    EXPECT_EQ(failure(kZeroSeed, std::string(clock)), "ok") << clock;
  }
  // Some of these keep the valid length of 24 bytes, so length alone cannot refuse them: the first
  // has T and Z in place but letters for digits, and the one that opens with a two-byte Arabic
  // digit drops a millisecond digit to make up for it.
  for (const std::string_view clock :
       {"abcdefghijTklmnopqrstuvZ", "2024-13-01T00:00:00.000Z", "2024-00-10T00:00:00.000Z", "2024-02-30T00:00:00.000Z",
        "2023-02-29T00:00:00.000Z", "1900-02-29T00:00:00.000Z", "2024-04-31T00:00:00.000Z", "2024-01-00T00:00:00.000Z",
        "2024-01-32T00:00:00.000Z", "2024-01-01T24:00:00.000Z", "2024-01-01T00:60:00.000Z", "2024-01-01T00:00:60.000Z",
        "2024-01-01T00:00:00,000Z", "2024/01/01T00:00:00.000Z", "2024-01-01T00:00:00.00aZ", "+024-01-01T00:00:00.000Z",
        "2024-01-01T00:00:00.000z", "2024-01-01t00:00:00.000Z", "2024-01-01T00:00:00.0000Z", "2024-01-01T00:00:00.000",
        "\xd9\xa2" "024-01-01T00:00:00.00Z", ""}) {
    EXPECT_EQ(failure(kZeroSeed, std::string(clock)), refused) << clock;
  }
}

TEST(SerializerContext, ObjectIds) {
  auto zero = SerializerContext::create({kZeroSeed, kClock});
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->id_allocator.state(), 0x6D2B79F5u);
  // The eight 32-bit words of this seed XOR to zero, as those of the zero seed do, and both give
  // the same starting state.
  const std::string doubled = std::string("89abcdef01234567") + "0123456789abcdef" + "89abcdef01234567" + "0123456789abcdef";
  auto repeated = SerializerContext::create({doubled, kClock});
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->id_allocator.state(), 0x6D2B79F5u);

  zero->id_allocator = HexIdAllocator(1);
  // From state 1, the shifts 13 left, 17 right and 5 left give 0x2001, 0x2001 and 0x42021, which
  // is 270369 in decimal.
  EXPECT_EQ(zero->next_decimal_id(), "270369");
  HexIdAllocator hex(1);
  EXPECT_EQ(hex.next_id(), "00042021");

  // States whose next value is a multiple of 0x7FFFFFFF give "0": step back from each target
  // by undoing the three xorshift steps in reverse order.
  const auto undo_left = [](std::uint32_t v, int s) {
    // The lowest s bits of v are already right, and each pass makes the next s bits right, so the
    // loop ends once all 32 are covered.
    std::uint32_t r = v;
    for (int i = 0; i < 32; i += s) r = v ^ (r << s);
    return r;
  };
  const auto undo_right = [](std::uint32_t v, int s) {
    std::uint32_t r = v;
    for (int i = 0; i < 32; i += s) r = v ^ (r >> s);
    return r;
  };
  // These are the only nonzero 32-bit multiples of 0x7FFFFFFF: once and twice the value.
  for (const std::uint32_t target : {0x7FFFFFFFu, 0xFFFFFFFEu}) {
    const std::uint32_t before = undo_left(undo_right(undo_left(target, 5), 17), 13);
    zero->id_allocator = HexIdAllocator(before);
    EXPECT_EQ(zero->next_decimal_id(), "0") << std::hex << target;
    EXPECT_EQ(zero->id_allocator.state(), target);
  }
}

TEST(SerializerContext, ParagraphIdsAreRecorded) {
  auto context = testing::make_context();
  const auto first = context.allocate_para_id("seed");
  ASSERT_TRUE(first);
  EXPECT_TRUE(context.used_para_ids.contains(*first));
  // The same seed text must give another id the second time, because the first one is already
  // taken.
  const auto second = context.allocate_para_id("seed");
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace qo::writer

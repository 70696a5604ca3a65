/*
 * Sets up the state one save runs on and hands out its ids. SerializerContext::create validates
 * both options, keeps a copy of the clock and seeds the id generator; after that, each request for
 * a numeric id advances the generator, so the order of requests decides which object gets which
 * id.
 */
#include "package/writer/serialize/serializer_context.h"

#include <charconv>

#include "common/internal_fault.h"
#include "package/reader/identity/determinism_seed.h"
#include "package/writer/serialize/save_clock.h"

namespace qo::writer {

// The full 32-bit word stays in the state and the reduction applies to the returned value alone.
// From state 1 the three shifts give 8193, 8193 and 270369, so the text is "00042021".
std::string HexIdAllocator::next_id() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  const std::uint32_t value = x % 0x7FFFFFFFu;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int i = 7, shift = 0; i >= 0; --i, shift += 4) text[i] = kDigits[(value >> shift) & 0xF];
  return text;
}

std::expected<void, SaveError> parse_serializer_clock(const SerializerOptions& options) {
  if (auto seed = reader::parse_determinism_seed(options.determinism_seed); !seed) {
    return std::unexpected(std::move(seed.error()));
  }
  if (!is_utc_millisecond_timestamp(options.clock)) {
    return std::unexpected(package::canonical_encoding_error(
        "serializer clock must be a UTC ISO-8601 millisecond timestamp"));
  }
  return {};
}

std::expected<SerializerContext, SaveError> SerializerContext::create(
    const SerializerOptions& options) {
  if (auto checked = parse_serializer_clock(options); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  // The check above returns no value, so the seed is parsed again to obtain the number.
  auto seed = reader::parse_determinism_seed(options.determinism_seed);
  if (!seed) return std::unexpected(std::move(seed.error()));
  SerializerContext context;
  // The option is a view; the context owns its copy and may outlive the caller's text.
  context.clock = std::string(options.clock);
  context.id_allocator = HexIdAllocator(*seed);
  return context;
}

// Reads the hexadecimal text back as a number, so "00042021" becomes "270369".
std::string SerializerContext::next_decimal_id() {
  const std::string hex = id_allocator.next_id();
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  if (error != std::errc() || end != hex.data() + hex.size()) {
    throw InternalFault("HexIdAllocator always returns eight hexadecimal digits");
  }
  return std::to_string(value);
}

std::optional<std::uint32_t> SerializerContext::allocate_para_id(std::string_view seed) {
  const auto id = reader::allocate_para_id(seed, used_para_ids);
  // Recording the id makes later calls avoid it.
  if (id) used_para_ids.insert(*id);
  return id;
}

}  // namespace qo::writer

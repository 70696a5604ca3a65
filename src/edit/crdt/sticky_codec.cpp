/*
 * Turns a sticky position into bytes and back. The layout is a tag, then the scope (an item id, or
 * a root name with its length in front), then the association as a signed varint. Encoding appends
 * the parts in that order, and decoding pulls them through one `Reader` whose position moves
 * forward with each call, so both sides must keep the same sequence. The first part that fails to
 * decode ends the work, and its error goes back to the caller.
 */
#include "common/utf8.h"
#include "edit/crdt/sticky_position.h"

namespace qo::crdt {

namespace {

constexpr std::uint8_t kItemTag = 0;
constexpr std::uint8_t kRootTag = 1;
constexpr std::uint8_t kNestedTag = 2;

// Seven bits go into each byte, lowest group first, with 0x80 set on all but the last: 300 becomes
// 0xAC 0x02, and 0 still takes one byte.
void write_varuint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

// Signed varint: the first byte holds the continuation flag, the sign flag 0x40 and 6 bits of
// the magnitude; each further byte 7 more bits.
void write_varint(std::vector<std::uint8_t>& out, std::int64_t value) {
  const bool negative = value < 0;
  // Negating after the conversion to unsigned keeps the smallest 64-bit value from overflowing.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint8_t first = static_cast<std::uint8_t>((magnitude & 0x3F) | (negative ? 0x40 : 0));
  // The first byte has room for 6 bits only, as two go to the flags, so 64 is written as 0x80
  // 0x01.
  magnitude >>= 6;
  if (magnitude > 0) first |= 0x80;
  out.push_back(first);
  while (magnitude > 0) {
    out.push_back(static_cast<std::uint8_t>((magnitude & 0x7F) | (magnitude > 0x7F ? 0x80 : 0)));
    magnitude >>= 7;
  }
}

void write_item(std::vector<std::uint8_t>& out, const ItemId& id) {
  write_varuint(out, id.client);
  write_varuint(out, id.clock);
}

using Failure = std::unexpected<StickyDecodeError>;

// Stands for a varint that runs too long and also for one whose value is out of range.
Failure overlong() { return Failure(StickyDecodeError{StickyDecodeError::Kind::VariableInteger, 0}); }
// `expected` is the size of the read that failed: 1 for a varint byte, the whole length for a
// text.
Failure end_of_buffer(std::uint32_t expected) {
  return Failure(StickyDecodeError{StickyDecodeError::Kind::EndOfBuffer, expected});
}
Failure unexpected_value() { return Failure(StickyDecodeError{StickyDecodeError::Kind::UnexpectedValue, 0}); }

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // An unsigned varint of at most `max_bytes` bytes whose value fits in `max_value`; non-minimal
  // forms are accepted.
  std::expected<std::uint64_t, StickyDecodeError> varuint(int max_bytes, std::uint64_t max_value) {
    std::uint64_t value = 0;
    for (int index = 0;; ++index) {
      if (position_ >= bytes_.size()) return end_of_buffer(1);
      const std::uint8_t byte = bytes_[position_++];
      const std::uint64_t group = byte & 0x7F;
      const int shift = 7 * index;
      // At the tenth byte the shift is 63, so only a group of 0 or 1 still fits in 64 bits. The
      // test for a shift above 0 keeps the first byte from being shifted by 64, which is
      // undefined.
      if (shift >= 64 || (shift > 0 && group >> (64 - shift)) != 0) return overlong();
      value |= group << shift;
      if ((byte & 0x80) == 0) break;
      // The last permitted byte must not announce another one.
      if (index + 1 == max_bytes) return overlong();
    }
    // The byte limit alone is too loose: two bytes can carry 256, which is more than a tag's 255.
    if (value > max_value) return overlong();
    return value;
  }

  // The association: a signed varint of at most 2 bytes in -128..127.
  std::expected<std::int64_t, StickyDecodeError> association() {
    if (position_ >= bytes_.size()) return end_of_buffer(1);
    std::uint8_t byte = bytes_[position_++];
    const bool negative = (byte & 0x40) != 0;
    std::uint64_t magnitude = byte & 0x3F;
    if ((byte & 0x80) != 0) {
      if (position_ >= bytes_.size()) return end_of_buffer(1);
      byte = bytes_[position_++];
      if ((byte & 0x80) != 0) return overlong();
      // The second byte continues after the 6 bits of the first, so 0xC0 0x02 gives 2 << 6 = 128
      // with the sign set, which is -128.
      magnitude |= static_cast<std::uint64_t>(byte) << 6;
    }
    if (magnitude > (negative ? 128u : 127u)) return overlong();
    return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  }

  std::expected<std::string, StickyDecodeError> text(std::uint32_t length) {
    // The length comes from the input, so it is compared with the bytes left before a string of
    // that size is made. Subtracting cannot wrap, since the position never passes the end.
    if (bytes_.size() - position_ < length) return end_of_buffer(length);
    std::string value(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    if (!is_valid_utf8(value)) return unexpected_value();
    return value;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

std::expected<ItemId, StickyDecodeError> read_item(Reader& reader) {
  // A 64-bit client needs up to 10 groups of 7 bits and a 32-bit clock up to 5.
  auto client = reader.varuint(10, UINT64_MAX);
  if (!client) return Failure(client.error());
  auto clock = reader.varuint(5, UINT32_MAX);
  if (!clock) return Failure(clock.error());
  return ItemId{*client, static_cast<std::uint32_t>(*clock)};
}

}  // namespace

std::string StickyDecodeError::message() const {
  switch (kind) {
    case Kind::VariableInteger:
      return "failed to decode variable length integer";
    case Kind::EndOfBuffer:
      return "while trying to read more data (expected: " + std::to_string(expected_bytes) +
             " bytes), an unexpected end of buffer was reached";
    case Kind::UnexpectedValue:
      return "while reading, an unexpected value was found";
  }
  return {};
}

std::vector<std::uint8_t> encode_sticky_v1(const StickyPosition& position) {
  std::vector<std::uint8_t> out;
  if (const auto* item = std::get_if<ItemId>(&position.scope)) {
    out.push_back(kItemTag);
    write_item(out, *item);
  } else if (const auto* root = std::get_if<RootScope>(&position.scope)) {
    out.push_back(kRootTag);
    write_varuint(out, root->name.size());
    out.insert(out.end(), root->name.begin(), root->name.end());
  } else {
    out.push_back(kNestedTag);
    write_item(out, std::get<NestedScope>(position.scope).type);
  }
  // After is written as the byte 0x00 and Before, as -1, as 0x41. A root named "ab" with Before
  // thus gives 01 02 61 62 41.
  write_varint(out, position.association == Association::After ? 0 : -1);
  return out;
}

std::expected<StickyPosition, StickyDecodeError> decode_sticky_v1(std::span<const std::uint8_t> bytes) {
  Reader reader(bytes);
  auto tag = reader.varuint(2, 255);
  if (!tag) return Failure(tag.error());
  StickyPosition position;
  // Item and nested scopes have the same bytes after the tag, so they share one read and differ
  // only in the type that wraps the id.
  if (*tag == kItemTag || *tag == kNestedTag) {
    auto item = read_item(reader);
    if (!item) return Failure(item.error());
    if (*tag == kItemTag) {
      position.scope = *item;
    } else {
      position.scope = NestedScope{*item};
    }
  } else if (*tag == kRootTag) {
    auto length = reader.varuint(5, UINT32_MAX);
    if (!length) return Failure(length.error());
    auto name = reader.text(static_cast<std::uint32_t>(*length));
    if (!name) return Failure(name.error());
    position.scope = RootScope{std::move(*name)};
  } else {
    return unexpected_value();
  }
  auto association = reader.association();
  if (!association) return Failure(association.error());
  // Only the sign counts here, so 5 reads as After and -7 as Before, though encoding writes just 0
  // and -1.
  position.association = *association >= 0 ? Association::After : Association::Before;
  return position;
}

}  // namespace qo::crdt

#pragma once
// The state one save shares between all its part writers: the validated clock, the generator of
// numeric object ids (seeded from the determinism seed, so the same document, seed and clock give
// the same ids), the paragraph ids in use, the stack of pending rendered page breaks and the end
// marks owed to the block being written.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/reader/identity/para_id.h"
#include "package/writer/save_error.h"

namespace qo::writer {

// What every element writer returns: finished text, or the first error met below it.
using WriteResult = std::expected<std::string, SaveError>;
// What a writer that appends to the caller's text returns.
using AppendResult = std::expected<void, SaveError>;

// The two determinism inputs of a save.
struct SerializerOptions {
  std::string_view determinism_seed;  // 64 hexadecimal digits
  std::string_view clock;             // "1970-01-01T00:00:00.000Z"
};

// xorshift32 over a state that is never zero.
class HexIdAllocator {
 public:
  explicit HexIdAllocator(std::uint32_t seed) : state_(seed) {}
  // Advances the state; the value modulo 0x7FFFFFFF as eight upper-case hexadecimal digits.
  std::string next_id();
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_;
};

// Checks the seed, then the clock (a real UTC instant, "YYYY-MM-DDThh:mm:ss.sssZ").
std::expected<void, SaveError> parse_serializer_clock(const SerializerOptions& options);

class SerializerContext {
 public:
  static std::expected<SerializerContext, SaveError> create(const SerializerOptions& options);

  // The next numeric object id in decimal, for drawings without an id of their own.
  std::string next_decimal_id();
  // A fresh paragraph id that collides with no id in use, recorded as used; none only when every
  // id is taken.
  std::optional<std::uint32_t> allocate_para_id(std::string_view seed);

  std::string clock;
  std::vector<bool> pending_page_breaks;
  // The run-property texts of the end marks the next paragraph written opens with: those of
  // complex fields begun in an earlier block and ending in the block being written.
  std::vector<std::string> owed_field_ends;
  reader::ParaIdSet used_para_ids;
  HexIdAllocator id_allocator{1};
  // The root of the part being written binds w14 to another namespace than Word's, so paragraph
  // ids go under another prefix.
  bool root_rebinds_w14 = false;

 private:
  SerializerContext() = default;
};

// Sets `root_rebinds_w14` for the part being written, and puts the previous value back.
class RootW14Binding {
 public:
  RootW14Binding(SerializerContext& context, bool rebound)
      : context_(context), previous_(context.root_rebinds_w14) {
    context.root_rebinds_w14 = rebound;
  }
  RootW14Binding(const RootW14Binding&) = delete;
  RootW14Binding& operator=(const RootW14Binding&) = delete;
  ~RootW14Binding() { context_.root_rebinds_w14 = previous_; }

 private:
  SerializerContext& context_;
  bool previous_;
};

}  // namespace qo::writer

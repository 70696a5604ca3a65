#pragma once
// The generator of an open's paragraph text ids, for paragraphs that carry none. It starts from a
// seed folded out of the package's SHA-256 digest, which is taken only when the first such
// paragraph is read: a package whose paragraphs all carry text ids is never hashed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qo::reader {

class TextIdState {
 public:
  // A generator that starts at `start`.
  explicit TextIdState(std::uint32_t start) : state_(start) {}
  // A generator seeded from the digest of `package`, which must outlive it.
  explicit TextIdState(std::span<const std::uint8_t> package) : package_(package) {}

  // The running state, seeded on first use.
  std::uint32_t& state();
  // The package's SHA-256 hex digest when seeding took it.
  const std::optional<std::string>& package_digest() const { return package_digest_; }

 private:
  std::span<const std::uint8_t> package_;
  std::optional<std::uint32_t> state_;
  std::optional<std::string> package_digest_;
};

// One step of the generator, as eight upper-case hexadecimal digits.
std::string next_text_id(TextIdState& ids);

}  // namespace qo::reader

/*
 * Reads paragraph ids, gathers those a package uses and draws new ones. collect_used_para_ids
 * scans the XML entries into one vector, which ParaIdSet sorts once for binary search;
 * allocate_para_id tries hashed candidates against that set before falling back to its smallest
 * free id. A drawn id isn't added to the set, so the caller must insert it before drawing again,
 * or the same seed yields the same id.
 */
#include "package/reader/identity/para_id.h"

#include <algorithm>
#include <string>

#include "common/ascii.h"
#include "package/reader/identity/hex_digits.h"
#include "xml/pull_tokenizer.h"
#include "xml/references.h"

namespace qo::reader {
namespace {

std::uint64_t fnv1a(std::uint64_t hash, std::uint8_t byte) {
  return (hash ^ byte) * 0x100000001B3ull;
}

std::string_view local_name(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool ends_with_xml(std::string_view name) {
  return ends_with_ignoring_ascii_case(name, ".xml");
}

}  // namespace

std::uint32_t hashed_para_id_candidate(std::span<const std::uint8_t> seed, std::uint32_t attempt) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (const auto byte : seed) hash = fnv1a(hash, byte);
  // The 0xFF byte ends the seed. It never occurs in UTF-8 text, so such a seed can't run into the
  // attempt bytes.
  hash = fnv1a(hash, 0xFF);
  for (int shift = 0; shift < 32; shift += 8) {
    hash = fnv1a(hash, static_cast<std::uint8_t>(attempt >> shift));
  }
  // The remainder lies in 0 to 0x7FFFFFFD, so adding 1 gives 1 to 0x7FFFFFFE and never 0.
  return static_cast<std::uint32_t>(hash % kLargestDrawnParaId) + 1;
}

std::optional<std::uint32_t> parse_para_id(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  const auto value = parse_hex_word(text);
  if (!value || *value >= 0x80000000u) return std::nullopt;
  return value;
}

ParaIdSet::ParaIdSet(std::vector<std::uint32_t> ids) : scanned_(std::move(ids)) {
  std::sort(scanned_.begin(), scanned_.end());
  scanned_.erase(std::unique(scanned_.begin(), scanned_.end()), scanned_.end());
  scanned_.shrink_to_fit();
}

bool ParaIdSet::contains(std::uint32_t id) const {
  return std::binary_search(scanned_.begin(), scanned_.end(), id) || added_.contains(id);
}

void ParaIdSet::insert(std::uint32_t id) {
  // Leaving out ids already scanned keeps the two stores disjoint, which size() relies on when it
  // adds their counts.
  if (!std::binary_search(scanned_.begin(), scanned_.end(), id)) added_.insert(id);
}

std::optional<std::uint32_t> ParaIdSet::first_free() {
  for (std::uint32_t id = scan_from_; id != 0 && id <= kLargestDrawnParaId; ++id) {
    if (!contains(id)) {
      // Stores the answer itself, not the value after it: the id stays free until inserted, so a
      // second call without an insert gives it again.
      scan_from_ = id;
      return id;
    }
  }
  // Parks the cursor past the range, so later calls end at once.
  scan_from_ = kLargestDrawnParaId + 1;
  return std::nullopt;
}

std::optional<std::uint32_t> allocate_para_id(std::span<const std::uint8_t> seed, ParaIdSet& used) {
  for (std::uint32_t attempt = 0; attempt < kHashedParaIdAttempts; ++attempt) {
    const auto candidate = hashed_para_id_candidate(seed, attempt);
    if (!used.contains(candidate)) return candidate;
  }
  return used.first_free();
}

std::optional<std::uint32_t> allocate_para_id(std::string_view seed, ParaIdSet& used) {
  return allocate_para_id(
      std::span(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()), used);
}

void scan_para_id_attributes(std::string_view xml, std::vector<std::uint32_t>& out) {
  xml::PullTokenizer tokenizer(xml);
  std::string value;
  while (true) {
    const auto token = tokenizer.next();
    if (!token || token->kind == xml::TokenKind::End) return;
    if (token->kind != xml::TokenKind::StartTag && token->kind != xml::TokenKind::EmptyTag) continue;
    for (const auto& attribute : tokenizer.attributes()) {
      const auto name = local_name(attribute.name);
      if (name != "paraId" && name != "paraIdParent") continue;
      value.clear();
      // An undecodable value is skipped on its own, whereas a tokenizer error ends the scan and
      // keeps the ids found so far.
      if (!xml::decode_attribute_value(attribute.value, value)) continue;
      if (const auto id = parse_para_id(value)) out.push_back(*id);
    }
  }
}

ParaIdSet collect_used_para_ids(std::span<const PackageEntry> entries) {
  std::vector<std::uint32_t> ids;
  for (const auto& entry : entries) {
    if (ends_with_xml(entry.name)) scan_para_id_attributes(entry_text(entry), ids);
  }
  return ParaIdSet(std::move(ids));
}

}  // namespace qo::reader

/*
 * Keeps per-paragraph results so painting many lines of one paragraph does not rescan its text. A
 * paragraph's entry is looked up by block address and gets its direction on creation, while each
 * run's UTF-16 index is built when that run is first asked for. Line slices then start decoding at
 * a nearby checkpoint. The indexes hold views, so the run texts must outlive the cache entries.
 */
#include "layout/display_list/builder/text_runs/paragraph_text_cache.h"

#include <algorithm>
#include <variant>

#include "common/utf8.h"

namespace qo::display_builder {

namespace {

// A negative code point, the decoder's mark for malformed input, counts as one unit.
std::uint64_t utf16_units_of(std::int32_t code_point) { return code_point > 0xFFFF ? 2 : 1; }

enum class StrongDirection : std::uint8_t { None, LeftToRight, RightToLeft };

StrongDirection strong_direction(char32_t c) {
  if ((c >= 0x0590 && c <= 0x085F) || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
      (c >= 0xFE70 && c <= 0xFEFF))
    return StrongDirection::RightToLeft;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x02B8) ||
      (c >= 0x0370 && c <= 0x0589) || (c >= 0x10A0 && c <= 0x10FF) || (c >= 0x1E00 && c <= 0x1FFF))
    return StrongDirection::LeftToRight;
  return StrongDirection::None;
}

}  // namespace

Utf16Checkpoints::Utf16Checkpoints(std::string_view text) : text_(text) {
  std::size_t at = 0;
  std::uint64_t unit = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    const std::uint64_t width = utf16_units_of(next_utf8_code_point(text, at));
    while (checkpoints_.size() * kStride <= unit) checkpoints_.push_back({begin, unit});
    unit += width;
  }
  length_ = unit;
}

std::string Utf16Checkpoints::slice(std::uint64_t start, std::uint64_t end) const {
  std::string out;
  if (start >= end || start >= length_) return out;
  // The clamp serves a start inside a final two-unit character: with that character at unit 63 the
  // length is 65, so start 64 gives index 1 though only checkpoint 0 exists.
  const std::size_t index = std::min<std::uint64_t>(start / kStride, checkpoints_.size() - 1);
  // A character before the checkpoint's starts below the stride's unit and so before `start`,
  // or straddles it: either way it is not kept.
  std::size_t at = checkpoints_[index].byte;
  std::uint64_t unit = checkpoints_[index].unit;
  std::size_t kept_from = std::string::npos;
  std::size_t kept_to = 0;
  while (at < text_.size() && unit < end) {
    const std::size_t begin = at;
    const std::uint64_t width = utf16_units_of(next_utf8_code_point(text_, at));
    if (unit >= start && unit + width <= end) {
      if (kept_from == std::string::npos) kept_from = begin;
      kept_to = at;
    }
    unit += width;
  }
  if (kept_from != std::string::npos) out.assign(text_.substr(kept_from, kept_to - kept_from));
  return out;
}

bool paragraphRunsRightToLeft(const build_input::ParagraphBlockIn& block) {
  if (block.attrs && block.attrs->bidi) return *block.attrs->bidi;
  bool found = false;
  for (const build_input::RunIn& run : block.runs) {
    const auto* text = std::get_if<build_input::TextRunIn>(&run);
    if (!text) continue;
    // Runs before the first right-to-left one are skipped, but after it unflagged runs count too:
    // a flagged "123" followed by a plain "abc" yields left to right.
    if (!found && !text->formatting.rtl.value_or(false)) continue;
    found = true;
    std::size_t at = 0;
    while (at < text->text.size()) {
      const std::int32_t c = next_utf8_code_point(text->text, at);
      if (c < 0) continue;
      const StrongDirection direction = strong_direction(static_cast<char32_t>(c));
      if (direction != StrongDirection::None) return direction == StrongDirection::RightToLeft;
    }
  }
  return found;
}

ParagraphTextCache::Paragraph& ParagraphTextCache::paragraph(const build_input::ParagraphBlockIn& block) {
  // Keyed by address, so the direction is worked out once, and later calls return the same entry
  // until it is released.
  auto [it, added] = paragraphs_.try_emplace(&block);
  if (added) {
    it->second.right_to_left = paragraphRunsRightToLeft(block);
    it->second.runs.resize(block.runs.size());
  }
  return it->second;
}

const Utf16Checkpoints& ParagraphTextCache::run_text(Paragraph& paragraph, std::size_t run, std::string_view text) {
  if (run >= paragraph.runs.size()) paragraph.runs.resize(run + 1);
  auto& entry = paragraph.runs[run];
  // The text matters only on the first call for a run; later calls get the existing index. Holding
  // it by pointer keeps returned references valid when the vector grows.
  if (!entry) entry = std::make_unique<Utf16Checkpoints>(text);
  return *entry;
}

}  // namespace qo::display_builder

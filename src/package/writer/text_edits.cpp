/*
 * Builds the result from left to right: each edit, taken in sorted order, copies the untouched
 * text before it and then its replacement, so all offsets refer to the original text.
 */
#include "package/writer/text_edits.h"

#include <algorithm>
#include <numeric>

#include "common/internal_fault.h"

namespace qo::writer {

std::string apply_text_edits(std::string_view text, const std::vector<TextEdit>& edits) {
  std::vector<std::size_t> order(edits.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (edits[a].start != edits[b].start) return edits[a].start < edits[b].start;
    return a > b;
  });
  std::size_t added = 0;
  for (const auto& edit : edits) added += edit.replacement.size();
  std::string out;
  out.reserve(text.size() + added);
  std::size_t copied = 0;
  for (const std::size_t index : order) {
    const TextEdit& edit = edits[index];
    // An edit may start exactly where the last one ended. An insertion at the start of a replaced
    // range must be given after that replacement, or it sorts behind it and throws.
    if (edit.start < copied || edit.end < edit.start || edit.end > text.size()) {
      throw InternalFault("text edits overlap or leave the text");
    }
    out.append(text.substr(copied, edit.start - copied));
    out.append(edit.replacement);
    copied = edit.end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace qo::writer

/*
 * Walks the inline content of a paragraph and hands its text, piece by piece, to a callback; the
 * public functions differ only in what their callback does. A false from the callback travels up
 * through the take_ functions and ends the walk early. Building a text takes two walks, one to
 * measure and one to fill, so both must meet the same pieces. A run standing directly in the
 * paragraph also gives its tabs and breaks, while links and field results give text alone.
 */
#include "package/reader/content/paragraph_plain_text.h"

#include <algorithm>

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/run.h"
#include "model/structured_field.h"

namespace qo::reader {
namespace {

// One walk over the pieces of a paragraph's plain text, in order; `take(piece)` returns false to
// stop it. Returns false when stopped.
template <class Take>
bool take_run_texts(const model::Run& run, Take& take) {
  for (const model::RunContent& item : run.content) {
    const auto* text = std::get_if<model::run_content::Text>(&item);
    if (text != nullptr && !take(std::string_view(text->text))) return false;
  }
  return true;
}

template <class Take>
bool take_runs_texts(std::span<const model::Run> runs, Take& take) {
  for (const model::Run& run : runs) {
    if (!take_run_texts(run, take)) return false;
  }
  return true;
}

// The result does not line up with the offsets from inline_text_length. There a symbol counts 1
// and a break 0; here a symbol adds nothing and a break adds one character, and sizes are in
// bytes.
template <class Take>
bool take_run(const model::Run& run, Take& take) {
  for (const model::RunContent& item : run.content) {
    // Content of other kinds leaves this true, so it adds no piece and does not stop the walk.
    bool more = true;
    if (const auto* text = std::get_if<model::run_content::Text>(&item)) {
      more = take(std::string_view(text->text));
    } else if (std::holds_alternative<model::run_content::Tab>(item)) {
      more = take(std::string_view("\t"));
    } else if (const auto* line_break = std::get_if<model::run_content::Break>(&item)) {
      // A page break gives a form feed; a break of any other type gives a line feed.
      more = take(std::string_view(line_break->break_type == "page" ? "\f" : "\n"));
    }
    if (!more) return false;
  }
  return true;
}

// Tabs and breaks inside a hyperlink add nothing; only its runs' text counts.
template <class Take>
bool take_hyperlink(const model::Hyperlink& link, Take& take) {
  for (const model::InlineNode& child : link.children) {
    const auto* run = child.get_if<model::Run>();
    if (run != nullptr && !take_run_texts(*run, take)) return false;
  }
  return true;
}

// A field's own result runs leave out the fields and links nested in its result, which hold
// their runs themselves; the result's items have them all, in order.
template <class Take>
bool take_field_result(const std::optional<model::StructuredFieldContent>& result,
                       std::span<const model::Run> own_runs, Take& take) {
  // The field's own runs are used only when there is no structured result or it has no list of
  // nodes. A list that is there but empty gives no text.
  if (!result || !result->inline_nodes) return take_runs_texts(own_runs, take);
  for (const model::InlineNode& node : *result->inline_nodes) {
    bool more = true;
    if (const auto* run = node.get_if<model::Run>()) {
      more = take_run_texts(*run, take);
    } else if (const auto* link = node.get_if<model::Hyperlink>()) {
      more = take_hyperlink(*link, take);
    } else if (const auto* simple = node.get_if<model::SimpleField>()) {
      // A nested field makes the same choice again between its node list and its own runs, to any
      // depth.
      more = take_field_result(simple->structured_result, simple->content, take);
    } else if (const auto* complex = node.get_if<model::ComplexField>()) {
      more = take_field_result(complex->structured_result, complex->field_result, take);
    }
    if (!more) return false;
  }
  return true;
}

template <class Take>
bool take_node(const model::InlineNode& node, Take& take) {
  if (const auto* run = node.get_if<model::Run>()) return take_run(*run, take);
  if (const auto* link = node.get_if<model::Hyperlink>()) return take_hyperlink(*link, take);
  if (const auto* simple = node.get_if<model::SimpleField>()) {
    return take_field_result(simple->structured_result, simple->content, take);
  }
  if (const auto* complex = node.get_if<model::ComplexField>()) {
    return take_field_result(complex->structured_result, complex->field_result, take);
  }
  // True although nothing was taken: false would end the walk for the items that follow.
  return true;
}

// The stop is not reported. A caller that needs to know reads what its callback stored, as
// plain_text_contains does.
template <class Take>
void take_items(std::span<const model::ParagraphContent> items, Take& take) {
  for (const model::ParagraphContent& item : items) {
    const auto* node = std::get_if<model::InlineNode>(&item);
    if (node != nullptr && !take_node(*node, take)) return;
  }
}

}  // namespace

namespace {

// The text in one allocation: the pieces are measured first, then appended.
template <class Walk>
std::string joined_pieces(Walk walk) {
  // `walk` is called twice and must give the same pieces both times. For "ab", a tab and "c" the
  // first pass counts 4 bytes and the second fills them without growing the string.
  std::size_t size = 0;
  auto measure = [&](std::string_view piece) {
    size += piece.size();
    return true;
  };
  walk(measure);
  std::string out;
  out.reserve(size);
  auto append = [&](std::string_view piece) {
    out += piece;
    return true;
  };
  walk(append);
  return out;
}

}  // namespace

std::string paragraph_plain_text(std::span<const model::InlineNode> nodes) {
  return joined_pieces([nodes](auto& take) {
    // The result can be ignored, since both callbacks of joined_pieces return true and the walk is
    // not stopped.
    for (const model::InlineNode& node : nodes) take_node(node, take);
  });
}

std::string paragraph_plain_text(std::span<const model::ParagraphContent> items) {
  return joined_pieces([items](auto& take) { take_items(items, take); });
}

std::size_t paragraph_plain_text_size(std::span<const model::ParagraphContent> items) {
  std::size_t size = 0;
  auto measure = [&](std::string_view piece) {
    size += piece.size();
    return true;
  };
  take_items(items, measure);
  return size;
}

// Writes as many bytes as paragraph_plain_text_size gives for the same, unchanged items, with no
// terminating null. `out` moves on past each piece.
void write_paragraph_plain_text(std::span<const model::ParagraphContent> items, char* out) {
  auto write = [&](std::string_view piece) {
    out = std::ranges::copy(piece, out).out;
    return true;
  };
  take_items(items, write);
}

bool plain_text_contains(std::span<const model::ParagraphContent> items, char c) {
  bool found = false;
  auto look = [&](std::string_view piece) {
    // Overwriting the earlier answer loses nothing: a hit stops the walk, so no later piece can
    // turn it back to false.
    found = piece.find(c) != std::string_view::npos;
    return !found;
  };
  take_items(items, look);
  return found;
}

}  // namespace qo::reader

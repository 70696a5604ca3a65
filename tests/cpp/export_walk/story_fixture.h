#pragma once
// Stories written by hand into an editing document: paragraphs of text and embed pieces, each
// closed by a pilcrow carrying the paragraph's attributes.
#include <stdexcept>
#include <string>
#include <vector>

#include "edit/core/edit_origin.h"
#include "edit/core/editing_doc.h"
#include "edit/core/story_index.h"
#include "edit/crdt/any.h"
#include "edit/structured/export_options.h"

namespace export_walk_test {

using qo::crdt::Any;
using qo::crdt::AnyMap;

// Text, or an embed whose `_kind` is `embed_kind` (with more entries in `entries`).
struct Piece {
  std::string text;
  AnyMap format;
  std::string embed_kind;
  AnyMap entries;
  bool embed = false;
};

inline Piece text(std::string value, AnyMap format = {}) { return Piece{std::move(value), std::move(format), "", {}, false}; }
inline Piece embed(std::string kind, AnyMap entries = {}, AnyMap format = {}) {
  return Piece{"", std::move(format), std::move(kind), std::move(entries), true};
}

struct Para {
  std::vector<Piece> pieces;
  std::string para_id;
  AnyMap mark;         // the pilcrow's entries beside `_kind` and `paraId`
  AnyMap mark_format;  // the pilcrow's own formatting attributes
};

inline std::uint32_t utf16_length(const std::string& utf8) {
  std::uint32_t length = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) length += c >= 0xF0 ? 2 : 1;
  }
  return length;
}

// Writes the story (created here) as the paragraphs given, replacing its initial paragraph.
inline void write_story(qo::edit::EditingDoc& doc, const std::string& name, const std::vector<Para>& paragraphs) {
  if (!doc.insert_stories(std::vector<std::string>{name})) throw std::runtime_error("story not created");
  auto txn = doc.doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
  auto story = *qo::edit::story_text(txn, name);
  story.remove_range(txn, 0, story.len(txn));
  std::uint32_t at = 0;
  for (const auto& paragraph : paragraphs) {
    for (const auto& piece : paragraph.pieces) {
      if (piece.embed) {
        auto map = story.insert_embed_map(txn, at, piece.format);
        map.set(txn, "_kind", Any::text(piece.embed_kind));
        for (const auto& entry : piece.entries) map.set(txn, entry.key.str(), entry.value);
        at += 1;
      } else {
        story.insert(txn, at, piece.text, piece.format);
        at += utf16_length(piece.text);
      }
    }
    auto mark = story.insert_embed_map(txn, at, paragraph.mark_format);
    mark.set(txn, "_kind", Any::text("pilcrow"));
    if (!paragraph.para_id.empty()) mark.set(txn, "paraId", Any::text(paragraph.para_id));
    for (const auto& entry : paragraph.mark) mark.set(txn, entry.key.str(), entry.value);
    at += 1;
  }
}

// Appends block-level pieces after the story's last paragraph.
inline void append_pieces(qo::edit::EditingDoc& doc, const std::string& name, const std::vector<Piece>& pieces) {
  auto txn = doc.doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
  auto story = *qo::edit::story_text(txn, name);
  for (const auto& piece : pieces) {
    const std::uint32_t at = story.len(txn);
    if (piece.embed) {
      auto map = story.insert_embed_map(txn, at, piece.format);
      map.set(txn, "_kind", Any::text(piece.embed_kind));
    } else {
      story.insert(txn, at, piece.text, piece.format);
    }
  }
}

inline qo::structured::ExportOptions normalized(qo::structured::ExportOptions options = {}) {
  return *qo::structured::normalize_export_options(std::move(options));
}

inline Para plain_paragraph(std::string para_id, std::string body = "") {
  Para paragraph;
  if (!body.empty()) paragraph.pieces.push_back(text(std::move(body)));
  paragraph.para_id = std::move(para_id);
  return paragraph;
}

}  // namespace export_walk_test

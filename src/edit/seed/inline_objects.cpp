/*
 * Maps one run-content item to at most one story item: text for text, tabs, special hyphens and
 * symbols, an embed for the other types it handles, and nothing for the rest. seed_inline_item
 * builds the item and count_inline_object gives its size without building it. The two share
 * plain_text_of, is_line_break and symbol_code_point so that they agree on which items exist, and
 * a type added to one needs a matching branch in the other. The run's marks are not treated alike
 * for all types: symbols get a new font mark and comment references take no marks.
 */
#include "edit/seed/inline_objects.h"

#include <string_view>

#include "common/json/number_text.h"
#include "common/json/value_ops.h"
#include "common/utf8.h"
#include "edit/seed/drawing_payload.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/run_marks.h"
#include "edit/seed/seeding_helpers.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// The text a text-like item stands for, borrowed from the item or a literal; none for items that
// are not text.
std::optional<std::string_view> plain_text_of(std::string_view type, const Value& item) {
  if (type == "text") {
    const Value* text = item.find("text");
    // Empty text gives no item at all, not an empty one, since no later branch of either caller
    // handles "text".
    if (text != nullptr && text->is_string() && !text->as_string().empty()) return text->as_string();
    return std::nullopt;
  }
  if (type == "tab") return "\t";
  // This and the next character take two and three bytes in UTF-8 but one UTF-16 unit each, so
  // each counts as length one.
  if (type == "softHyphen") return "\u00AD";
  if (type == "noBreakHyphen") return "\u2011";
  return std::nullopt;
}

// A break item that stands in the text: no break type, a non-string one, or text wrapping.
bool is_line_break(const Value& item) {
  const Value* type = item.find("breakType");
  return type == nullptr || !type->is_string() || type->as_string() == "textWrapping";
}

// Shapes the reference as a simple field with no instruction, text or cached result; `modelKind`
// and `commentId` say what it stands for. Without an id, or with a null one, `commentId` is left
// out and the item is still made.
Object comment_reference_payload(const Value& item) {
  Object payload;
  payload.insert_or_assign("fieldType", Value("COMMENT"));
  payload.insert_or_assign("instruction", Value(""));
  payload.insert_or_assign("displayText", Value(""));
  payload.insert_or_assign("fieldKind", Value("simple"));
  payload.insert_or_assign("fldLock", Value(false));
  payload.insert_or_assign("dirty", Value(false));
  payload.insert_or_assign("displayMode", Value("result"));
  payload.insert_or_assign("hasCachedResult", Value(false));
  payload.insert_or_assign("modelKind", Value("commentReference"));
  if (const Value* id = item.find("id"); id != nullptr && !id->is_null()) payload.insert_or_assign("commentId", *id);
  return payload;
}

// CSS pixels of a chart side in EMU; the fallback when missing, not a number or zero.
double chart_side(const Value* size, std::string_view key, double fallback) {
  const Value* side = member(size, key);
  if (side == nullptr || !side->is_number()) return fallback;
  const double emu = side->as_number().as_f64();
  // An inch is 914400 EMU and 96 CSS pixels, so 1828800 EMU gives 2 * 96 = 192.
  return emu != 0 ? emu / 914400 * 96 : fallback;
}

}  // namespace

std::optional<char32_t> symbol_code_point(const Value& item) {
  const Value* text = item.find("char");
  if (text == nullptr || !text->is_string()) return std::nullopt;
  const auto code = json::parse_hex_u32(text->as_string());
  // Surrogates and values past 0x10FFFF have no valid UTF-8 form, so they are turned down before
  // append_utf8 could meet them. Seeding and counting both skip such a symbol.
  if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(*code);
}

// The marks kept stay in order and the new one goes last, even if the one it replaces stood
// earlier. With nothing to replace it is simply added, hence the extra place reserved.
std::vector<SeedMark> replace_mark(std::span<const SeedMark> marks, SeedMark mark) {
  std::vector<SeedMark> out;
  out.reserve(marks.size() + 1);
  for (const SeedMark& m : marks)
    if (m.name != mark.name) out.push_back(m);
  out.push_back(std::move(mark));
  return out;
}

StoryItem seed_note_reference(const Value& id, std::string_view note_kind, std::span<const SeedMark> marks,
                              std::optional<std::string> comment) {
  std::vector<SeedMark> carried(marks.begin(), marks.end());
  // The mark is named "footnoteRef" for endnotes too, and `noteType` tells them apart. It holds
  // the id as text, while the payload holds it as given, under a key that depends on the kind; a
  // null id is left out of the payload only.
  carried.push_back({"footnoteRef", {{"id", Value(json::json_value_text(id))}, {"noteType", Value(note_kind)}}});
  Object payload;
  if (!id.is_null()) payload.insert_or_assign(note_kind == "endnote" ? "endnoteRefId" : "footnoteRefId", id);
  return embed_item("noteRef", std::move(payload), std::move(carried), std::move(comment), 1);
}

Object chart_payload(const Value& chart, const CanonicalTexts& texts) {
  Object payload;
  // The whole chart is kept as text here; the keys copied below repeat parts of it so they can be
  // read without parsing that text.
  payload.insert_or_assign("chartJson", Value(interned_canonical_text(chart, texts)));
  for (std::string_view key : {"chartType", "title", "rId", "path"})
    if (const Value* m = chart.find(key)) payload.insert_or_assign(key, *m);
  const Value* size = chart.find("size");
  payload.insert_or_assign("width", Value(chart_side(size, "width", 320)));
  payload.insert_or_assign("height", Value(chart_side(size, "height", 220)));
  return json_map_without_nulls(Value(std::move(payload)));
}

std::optional<StoryItem> seed_inline_item(const Value& item, std::span<const SeedMark> marks,
                                          std::optional<std::string> comment, const CanonicalTexts& texts) {
  static const Value kNull;
  const std::string_view type = type_of(item);
  if (type.empty()) return std::nullopt;
  if (auto text = plain_text_of(type, item))
    return text_item(std::string(*text), {marks.begin(), marks.end()}, std::move(comment));
  if (type == "symbol") {
    const auto code = symbol_code_point(item);
    if (!code) return std::nullopt;
    const Value* font = item.find("font");
    // A missing, non-string or empty font becomes null. As replace_mark drops the run's whole
    // fontFamily mark, the theme slots are written as null too, and nothing of the run's own font
    // is left on the symbol.
    const Value font_value = font != nullptr && font->is_string() && !font->as_string().empty() ? *font : Value();
    SeedMark fonts{"fontFamily", {}};
    for (std::string_view slot : {"ascii", "hAnsi", "eastAsia", "cs"}) fonts.attributes.emplace_back(std::string(slot), font_value);
    for (std::string_view slot : {"asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme"})
      fonts.attributes.emplace_back(std::string(slot), Value());
    std::string text;
    append_utf8(text, *code);
    return text_item(std::move(text), replace_mark(marks, std::move(fonts)), std::move(comment));
  }
  if (type == "break") {
    // Page and column breaks give no story item here, and count_inline_object leaves them out by
    // the same test.
    if (!is_line_break(item)) return std::nullopt;
    return embed_item("break", {}, {marks.begin(), marks.end()}, std::move(comment), 1);
  }
  if (type == "horizontalRule") {
    Object payload;
    if (const Value* rule = item.find("rule"); rule != nullptr && !rule->is_null()) payload.insert_or_assign("rule", *rule);
    return embed_item("horizontalRule", json_map_without_nulls(Value(std::move(payload))), {marks.begin(), marks.end()},
                      std::move(comment), 1);
  }
  if (type == "footnoteRef" || type == "endnoteRef") {
    const Value* id = item.find("id");
    // A missing id gives no item, but an id that is present and null still does.
    if (id == nullptr) return std::nullopt;
    return seed_note_reference(*id, type == "footnoteRef" ? "footnote" : "endnote", marks, std::move(comment));
  }
  if (type == "drawing") {
    // A drawing without an image is seeded from JSON null and not skipped, as are charts and
    // shapes without theirs, which is why counting need not look inside them. These three types do
    // not pass the comment id on.
    const Value* image = item.find("image");
    return embed_item("image", seed_drawing(image ? *image : kNull), keep_revision_marks(marks), std::nullopt, 1);
  }
  if (type == "chart") {
    const Value* chart = item.find("chart");
    return embed_item("chart", chart_payload(chart ? *chart : kNull, texts), keep_revision_marks(marks), std::nullopt, 1);
  }
  if (type == "shape") {
    const Value* shape = item.find("shape");
    Object payload;
    payload.insert_or_assign("shapeJson", Value(interned_canonical_text(shape ? *shape : kNull, texts)));
    return embed_item("shape", std::move(payload), keep_revision_marks(marks), std::nullopt, 1);
  }
  if (type == "commentReference") return embed_item("field", comment_reference_payload(item), {}, std::nullopt, 1);
  return std::nullopt;
}

std::optional<StoryItem> seed_inline_item(const Value& item, std::vector<SeedMark>&& marks,
                                          std::optional<std::string> comment, const CanonicalTexts& texts) {
  // `comment` is moved only once a text is found, so it is still whole for the call below. That
  // call names a span to reach the copying overload, which reads the marks while this vector is
  // alive.
  if (const std::string_view type = type_of(item); !type.empty())
    if (auto text = plain_text_of(type, item)) return text_item(std::string(*text), std::move(marks), std::move(comment));
  return seed_inline_item(item, std::span<const SeedMark>(marks), std::move(comment), texts);
}

ItemCount count_inline_object(const Value& item) {
  const std::string_view type = type_of(item);
  if (type.empty()) return {};
  auto text_count = [](std::string_view text) {
    const std::uint64_t units = utf16_length(text);
    // For text, the length and the note text units are both its UTF-16 length: U+1F600 counts as
    // {1,2,2}, although it is four bytes in UTF-8.
    return ItemCount{1, units, units};
  };
  if (auto text = plain_text_of(type, item)) return text_count(*text);
  if (type == "symbol") {
    const auto code = symbol_code_point(item);
    // A code point above 0xFFFF takes a surrogate pair in UTF-16, hence two units, matching what
    // the same character counts as ordinary text.
    return code ? ItemCount{1, *code > 0xFFFF ? 2u : 1u, *code > 0xFFFF ? 2u : 1u} : ItemCount{};
  }
  if (type == "break") return is_line_break(item) ? ItemCount{1, 1, 0} : ItemCount{};
  if (type == "footnoteRef" || type == "endnoteRef") {
    const Value* id = item.find("id");
    if (id == nullptr) return {};
    // The reference takes one position however long its id is; only the note text units follow the
    // id, so one whose text is "12" gives {1,1,2} and a null one {1,1,0}.
    return ItemCount{1, 1, id->is_null() ? 0 : utf16_length(json::json_value_text(*id))};
  }
  if (type == "horizontalRule" || type == "drawing" || type == "chart" || type == "shape" || type == "commentReference")
    return ItemCount{1, 1, 0};
  return {};
}

}  // namespace qo::seed

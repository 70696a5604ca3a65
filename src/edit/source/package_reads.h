#pragma once
// What the source view reads from the document model's JSON form besides the seeded stories:
// relationship targets, the story index of headers, footers and notes, the style sheet, the
// compatibility mode, and the objects whose canonical text seeding interns.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/json/content.h"
#include "common/json/value.h"
#include "edit/seed/style_context.h"
#include "edit/seed/text_forms.h"
#include "edit/source/story_keys.h"
#include "model/json/document/parsed_docx_read_back.h"
#include "model/parsed_docx.h"

namespace qo::source {

// Where a relationship points: a part name resolved against its source part, or an external
// target as written.
struct RelationshipTarget {
  bool external = false;
  std::string target;
  friend bool operator==(const RelationshipTarget&, const RelationshipTarget&) = default;
};
using RelationshipTargets = std::unordered_map<std::string, RelationshipTarget>;

// The targets of the package's "relationshipEntries" ([key, relationship] pairs); entries that do
// not read as a relationship, or whose internal target does not resolve, are left out. A later
// key replaces an earlier one.
RelationshipTargets read_relationship_targets(const json::Value* entries, std::string_view main_part);

// A note's id as the text its story key holds: a text as it is, a number as its attribute text;
// none for any other value.
std::optional<std::string> note_id_text(const json::Value& id);

// The story index of the package's header, footer, footnote and endnote stories: one key
// position per key (the first), one entry per header or footer key and per note.
StoryIndex read_story_index(const json::Value& package, const RelationshipTargets& targets, std::string main_part);

// The story index of the model's headers and footers alone, read from the same members of its
// JSON form (relationship entries and header and footer entries) without their content.
StoryIndex header_footer_story_index(const model::ParsedDocx& document, std::string main_part);

// The styles' id of the default style of `type`: the first style in id order whose "type" is
// `type` and whose "default" is true, a non-zero number, a non-empty text, an array or an object.
std::optional<std::string> default_style_id(const seed::StyleMap& by_id, std::string_view type);

// The style sheet as seeding takes it, style resolution on. The paragraph default falls back to
// "Normal" when the sheet has it; the table and character defaults have no fallback.
seed::SeedStyleContext read_source_styles(const json::Value* styles);

// The whole part of settings' "compatibilityFlags"."compatibilityMode" when it lies in 0..255;
// 12 otherwise.
std::uint8_t compatibility_mode(const json::Value* settings);

// True when the value is or holds an object whose "type" is "shape", "chart", "blockSdt",
// "inlineSdt", "simpleField" or "complexField".
using model::has_typed_objects;

// Interns every shape, chart and field object, and the "properties" of every block and inline
// content control with their "dataBinding" and "listItems"; the first text kept for a key wins.
// "sourceOrdinal" members are passed over: the interned texts leave them out.
void intern_typed_objects(const json::Content& value, seed::CanonicalTexts& table);

}  // namespace qo::source

#pragma once
// Runs as story items: marks layered from the paragraph's base run formatting, the run's
// character style and its own formatting, with the hyperlink style's inherited colour and
// underline flagged; and the run boundary record paragraph seeding keeps per plain run.
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/value.h"
#include "edit/core/json_to_any.h"
#include "edit/crdt/value_arena.h"
#include "edit/seed/seed_mark.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

std::vector<SeedMark> resolve_run_marks(const json::Value& run, const json::Value* base_formatting,
                                        const StyleMap& styles);
// "Hyperlink" or "FollowedHyperlink", ASCII letters compared without case.
bool is_hyperlink_style_name(std::string_view name);
std::vector<StoryItem> seed_run(const json::Value& run, const json::Value* base_formatting, const StyleMap& styles,
                                std::optional<std::string> comment, const SeedMark* extra_mark,
                                const CanonicalTexts& texts);
// The same items appended to `items`, so a paragraph's runs fill its one list.
void seed_run_into(const json::Value& run, const json::Value* base_formatting, const StyleMap& styles,
                   std::optional<std::string> comment, const SeedMark* extra_mark, const CanonicalTexts& texts,
                   std::vector<StoryItem>& items);
// "page" or "column" for a break of that type, else none.
std::optional<std::string_view> page_or_column_break_type(const json::Value& element);

// The marks of an item other than "comment", "hyperlink" and "footnoteRef", each as name ":" and its
// attributes' canonical text, sorted and joined with "|".
std::string marks_key(const StoryItem& item);
// The boundary record of a run placed directly in a paragraph, or none when the paragraph's
// run boundary list must be dropped (an embed other than a note reference, or items whose marks
// differ).
std::optional<json::Value> run_boundary_record(const json::Value& run, std::span<const StoryItem> items);
// The same record built in `values` without its nulls, as a paragraph mark built there holds
// it; the first refusal of a value the document cannot hold instead.
std::optional<edit::AnyResult> held_run_boundary_record(const json::Value& run, std::span<const StoryItem> items,
                                                        crdt::ValueArena& values);

}  // namespace qo::seed

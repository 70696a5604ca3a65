#pragma once
// Hyperlinks as marked story items, equations as "math" payloads and inline content controls as
// "sdt" payloads holding their content as a list of content records.
#include <span>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/inline_objects.h"
#include "edit/seed/seed_mark.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

// The "hyperlink" mark: href (or "#" and the anchor), tooltip and rId.
SeedMark hyperlink_mark(const json::Value& hyperlink);
// The children a hyperlink seeds: `structuredChildren` when present, else `children`.
const json::Value* hyperlink_children(const json::Value& hyperlink);
std::vector<StoryItem> seed_hyperlink(const json::Value& hyperlink, const json::Value* base_formatting,
                                      const StyleMap& styles, std::span<const SeedMark> extra_marks,
                                      const CanonicalTexts& texts);
// The items and lengths seed_hyperlink gives, without building payloads.
ItemCount count_hyperlink(const json::Value& hyperlink);

json::Object math_payload(const json::Value& equation);
json::Object inline_content_control_payload(const json::Value& control, const json::Value* base_formatting,
                                            const SeedStyleContext& context, const CanonicalTexts& texts);
// Appends the content record of `item`, merging text into a previous text record of equal
// attributes.
void push_content_record(json::Array& records, const StoryItem& item);
json::Value attributes_object(const StoryItem& item);

}  // namespace qo::seed

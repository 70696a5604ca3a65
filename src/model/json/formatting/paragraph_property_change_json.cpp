/*
 * Converts tracked paragraph formatting changes to and from JSON. One codec describes a single
 * change and a second wraps it as a list; the readers and the holder insertion work on the whole
 * list, while the text writer takes one change at a time.
 */
#include "model/json/formatting/paragraph_property_change_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/member_json.h"
#include "model/json/formatting/paragraph_formatting_json.h"
#include "model/json/formatting/revision_info_json.h"

namespace qo::model {

namespace {

using ParagraphChange = ParagraphPropertyChange;

// One codec serves both the previous and the current formatting, so the two snapshots have the
// same JSON form.
constexpr auto kFormatting = json::optional_of(kParagraphFormattingJson);

// The type is read as a plain string and not matched against a fixed name here, unlike the tag of
// a run property change. The info record is the tracked change form, which has no rsid.
constexpr json::FieldDesc kParagraphPropertyChangeFields[] = {
    json::field<&ParagraphChange::type>("type", json::kString),
    json::field<&ParagraphChange::info>("info", kTrackedChangeInfoJson),
    optional_field<&ParagraphChange::previous_formatting>("previousFormatting", kFormatting),
    optional_field<&ParagraphChange::current_formatting>("currentFormatting", kFormatting),
};

constexpr json::RecordDesc kParagraphPropertyChangeRecord{"struct ParagraphPropertyChange", kParagraphPropertyChangeFields};

}  // namespace

constinit const json::Codec<ParagraphPropertyChange> kParagraphPropertyChangeJson =
    json::record_codec<ParagraphPropertyChange>(kParagraphPropertyChangeRecord);
// Refers to the element codec above, so a change to the member table reaches the list form as
// well.
constinit const json::Codec<std::vector<ParagraphPropertyChange>> kParagraphPropertyChangesJson =
    json::list_of(kParagraphPropertyChangeJson);

json::Result<std::vector<ParagraphPropertyChange>> read_paragraph_property_changes_from_value(
    const json::Value& value) {
  return json::read_value(value, kParagraphPropertyChangesJson);
}

json::Result<std::vector<ParagraphPropertyChange>> read_paragraph_property_changes_from_content(
    const json::Content& content) {
  return json::read_content(content, kParagraphPropertyChangesJson);
}

// The optional separates a missing list from an empty one: only the missing list becomes null.
void paragraph_property_change_to_value(json::Object& holder,
                                        const std::optional<std::vector<ParagraphPropertyChange>>& changes) {
  insert_optional_member(holder, "propertyChanges", changes, kParagraphPropertyChangesJson);
}

void write_paragraph_property_change_json(json::Emitter& out, const ParagraphPropertyChange& change) {
  json::write_to(out, change, kParagraphPropertyChangeJson);
}

}  // namespace qo::model

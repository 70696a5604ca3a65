/*
 * Flattens a field into a single embed. The text of its result runs is joined into the displayed
 * text, the first run formatting found is laid over the base formatting to make the marks, and the
 * whole field is kept as canonical text in `fieldData`.
 */
#include "edit/seed/field_payload.h"

#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/run_marks.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

bool bool_or_false(const Value* value) { return value != nullptr && value->is_bool() && value->as_bool(); }

}  // namespace

FieldPayload seed_field_payload(const Value& field, const Value* base_formatting, const CanonicalTexts& texts) {
  // Any type other than `simpleField` is read and labelled as complex, but the formatting fallback
  // further down asks for `complexField` by name.
  const bool simple = type_is(field, "simpleField");
  const Value* results = field.find(simple ? "content" : "fieldResult");
  if (results != nullptr && !results->is_array()) results = nullptr;

  std::string display;
  const Value* formatting_source = nullptr;
  if (results != nullptr) {
    for (const Value& inline_node : results->as_array()) {
      // Only runs directly in the result count, so text inside other kinds of nodes does not reach
      // the displayed text.
      if (!inline_node.is_object() || !type_is(inline_node, "run")) continue;
      // Taken before the content check, so a run without content can still supply the formatting.
      // Runs lacking the member are passed over.
      if (formatting_source == nullptr) formatting_source = inline_node.find("formatting");
      const Value* content = inline_node.find("content");
      if (content == nullptr || !content->is_array()) continue;
      for (const Value& element : content->as_array()) {
        const Value* text = element.find("text");
        if (type_is(element, "text") && text != nullptr && text->is_string()) display += text->as_string();
      }
    }
  }
  if (formatting_source == nullptr && type_is(field, "complexField")) formatting_source = field.find("formatting");

  FieldPayload out;
  const OptValue merged = merge_formatting(base_formatting, formatting_source);
  out.marks = seed_run_formatting(opt_ptr(merged));

  Object payload;
  auto copy = [&](std::string_view key) {
    const Value* m = field.find(key);
    // A missing member is stored as null and goes away in the final null removal.
    payload.insert_or_assign(key, m != nullptr ? *m : Value());
  };
  copy("fieldType");
  copy("instruction");
  // Has to be read before the next statement moves `display` away.
  const bool has_result = !display.empty();
  payload.insert_or_assign("displayText", Value(std::move(display)));
  payload.insert_or_assign("fieldKind", Value(simple ? "simple" : "complex"));
  payload.insert_or_assign("fldLock", Value(bool_or_false(field.find("fldLock"))));
  payload.insert_or_assign("dirty", Value(bool_or_false(field.find("dirty"))));
  const Value* mode = member(field.find("fieldTree"), "displayMode");
  payload.insert_or_assign("displayMode", mode != nullptr && mode->is_string() ? *mode : Value("result"));
  payload.insert_or_assign("hasCachedResult", Value(has_result));
  payload.insert_or_assign("fieldData", Value(interned_canonical_text(field, texts)));
  payload.insert_or_assign("modelKind", Value("field"));
  out.payload = json_map_without_nulls(Value(std::move(payload)));
  return out;
}

}  // namespace qo::seed

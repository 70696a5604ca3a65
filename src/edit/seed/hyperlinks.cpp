/*
 * Turns hyperlinks, equations and inline content controls read from JSON into story items and
 * payloads. seed_hyperlink walks a link's children and puts the link's mark on what they give,
 * while count_hyperlink makes the same walk and only adds up sizes. inline_content_control_payload
 * seeds the content of a control, including hyperlinks and controls within it, and passes the
 * resulting items to push_content_record, which turns them into JSON records. That step looks back
 * at the last record to merge text, so items have to be pushed in document order.
 */
#include "edit/seed/hyperlinks.h"

#include <string_view>

#include "edit/seed/control_properties.h"
#include "edit/seed/field_payload.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/runs.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

const Value* content_array(const Value& value, std::string_view key) {
  const Value* m = value.find(key);
  return m != nullptr && m->is_array() ? m : nullptr;
}

// The order is the item's own marks, then the extra ones, then `last`; a null `last` adds nothing.
// `first` is taken by value, so a moved-in vector is extended in place.
std::vector<SeedMark> joined(std::vector<SeedMark> first, std::span<const SeedMark> then, const SeedMark* last) {
  first.insert(first.end(), then.begin(), then.end());
  if (last != nullptr) first.push_back(*last);
  return first;
}

// The payload and the field's own marks come out of one seed_field_payload call and are moved from
// separate members of its result. However long the field's text is, count_hyperlink reckons it as
// one item of length one.
StoryItem field_embed(const Value& field, const Value* base_formatting, std::span<const SeedMark> extra,
                      const SeedMark* last, const CanonicalTexts& texts) {
  FieldPayload made = seed_field_payload(field, base_formatting, texts);
  return embed_item("field", std::move(made.payload), joined(std::move(made.marks), extra, last), std::nullopt, 1);
}

StoryItem math_embed(const Value& equation, std::span<const SeedMark> extra, const SeedMark* last) {
  return embed_item("math", math_payload(equation), joined({}, extra, last), std::nullopt, 1);
}

}  // namespace

// A non-empty `href` wins, and the anchor is read only when `href` is missing, not a string or
// empty: an empty `href` with the anchor "top" gives "#top". With neither, the mark still carries
// an empty href. The tooltip and rId are copied whatever their type and are null when absent, so
// the mark has the same three attributes for each link.
SeedMark hyperlink_mark(const Value& hyperlink) {
  std::string href;
  const Value* target = hyperlink.find("href");
  const Value* anchor = hyperlink.find("anchor");
  if (target != nullptr && target->is_string() && !target->as_string().empty())
    href = target->as_string();
  else if (anchor != nullptr && anchor->is_string() && !anchor->as_string().empty())
    href = "#" + std::string(anchor->as_string());
  const Value* tooltip = hyperlink.find("tooltip");
  const Value* r_id = hyperlink.find("rId");
  return {"hyperlink",
          {{"href", Value(std::move(href))},
           {"tooltip", tooltip != nullptr ? *tooltip : Value()},
           {"rId", r_id != nullptr ? *r_id : Value()}}};
}

// Presence alone decides: when `structuredChildren` is there but is not an array, the result is
// null and `children` is not tried, so the link seeds and counts nothing.
const Value* hyperlink_children(const Value& hyperlink) {
  if (const Value* structured = hyperlink.find("structuredChildren"))
    return structured->is_array() ? structured : nullptr;
  return content_array(hyperlink, "children");
}

std::vector<StoryItem> seed_hyperlink(const Value& hyperlink, const Value* base_formatting, const StyleMap& styles,
                                      std::span<const SeedMark> extra_marks, const CanonicalTexts& texts) {
  const SeedMark link = hyperlink_mark(hyperlink);
  std::vector<StoryItem> items;
  const Value* children = hyperlink_children(hyperlink);
  if (children == nullptr) return items;
  for (const Value& child : children->as_array()) {
    const std::string_view type = type_of(child);
    if (type == "run") {
      // Marks are resolved once per run and reused for each of its content elements, with the link
      // mark last. The vector is const, so the overload of seed_inline_item that copies marks is
      // chosen and the next element finds them whole.
      const std::vector<SeedMark> marks = joined(resolve_run_marks(child, base_formatting, styles), extra_marks, &link);
      if (const Value* content = content_array(child, "content"))
        for (const Value& element : content->as_array())
          if (auto item = seed_inline_item(element, marks, std::nullopt, texts)) items.push_back(std::move(*item));
    } else if (type == "simpleField" || type == "complexField") {
      items.push_back(field_embed(child, base_formatting, extra_marks, &link, texts));
    } else if (type == "mathEquation") {
      items.push_back(math_embed(child, extra_marks, &link));
    }
  }
  return items;
}

// Has to follow seed_hyperlink branch by branch: a child type added to one needs the same branch
// in the other, or the counts drift from the items. Marks do not affect sizes, so no styles are
// needed. A run holding "ab" and a tab, followed by an equation, gives {1,2,2} + {1,1,1} + {1,1,0}
// = {3,4,3}.
ItemCount count_hyperlink(const Value& hyperlink) {
  ItemCount count;
  const Value* children = hyperlink_children(hyperlink);
  if (children == nullptr) return count;
  for (const Value& child : children->as_array()) {
    const std::string_view type = type_of(child);
    if (type == "run") {
      if (const Value* content = content_array(child, "content"))
        for (const Value& element : content->as_array()) count += count_inline_object(element);
    } else if (type == "simpleField" || type == "complexField" || type == "mathEquation") {
      count += ItemCount{1, 1, 0};
    }
  }
  return count;
}

Object math_payload(const Value& equation) {
  Object payload;
  for (std::string_view key : {"display", "ommlXml"})
    if (const Value* m = equation.find(key)) payload.insert_or_assign(key, *m);
  const Value* plain = equation.find("plainText");
  // `plainText` is written even when the equation has none or it is not a string, as an empty
  // string, whereas the two keys above are copied only if present.
  payload.insert_or_assign("plainText", plain != nullptr && plain->is_string() ? *plain : Value(""));
  return json_map_without_nulls(Value(std::move(payload)));
}

Value attributes_object(const StoryItem& item) { return Value(item.attributes()); }

void push_content_record(json::Array& records, const StoryItem& item) {
  Object record;
  if (const std::string* text = item.text()) {
    // Only a text that is exactly one tab becomes a "tab" record, which has no `text`. It also
    // ends any merging: "a", a tab and "b" give three records, while "a\tb" in one item stays a
    // single text record.
    if (*text == "\t") {
      record.insert_or_assign("attrs", attributes_object(item));
      record.insert_or_assign("kind", Value("tab"));
      records.push_back(Value(std::move(record)));
      return;
    }
    if (!records.empty() && records.back().is_object()) {
      Object& last = records.back().as_object();
      const Value* kind = last.contains("kind") ? &last.at("kind") : nullptr;
      const Value* attrs = last.contains("attrs") ? &last.at("attrs") : nullptr;
      // Merging needs the previous record to be text with attributes equal to the item's, so "Hel"
      // and "lo" under the same marks become one record "Hello". A tab, an embed or a differing
      // attribute in between starts a new record.
      if (kind != nullptr && kind->is_string() && kind->as_string() == "text" && attrs != nullptr &&
          attrs->is_object() && attrs->as_object() == item.attributes()) {
        std::string joined_text;
        if (last.contains("text") && last.at("text").is_string()) joined_text = last.at("text").as_string();
        joined_text += *text;
        last.insert_or_assign("text", Value(std::move(joined_text)));
        return;
      }
    }
    record.insert_or_assign("attrs", attributes_object(item));
    record.insert_or_assign("kind", Value("text"));
    record.insert_or_assign("text", Value(*text));
  } else {
    // An item without text must hold an embed, as it is dereferenced here.
    const Embed& embed = *item.embed();
    record.insert_or_assign("attrs", attributes_object(item));
    record.insert_or_assign("kind", Value(embed.kind));
    record.insert_or_assign("payload", Value(embed.payload));
  }
  records.push_back(Value(std::move(record)));
}

Object inline_content_control_payload(const Value& control, const Value* base_formatting,
                                      const SeedStyleContext& context, const CanonicalTexts& texts) {
  json::Array records;
  // Items go through one at a time, so text can merge across the border between two runs, not just
  // within one.
  auto push_all = [&](const std::vector<StoryItem>& items) {
    for (const StoryItem& item : items) push_content_record(records, item);
  };
  if (const Value* content = content_array(control, "content")) {
    for (const Value& element : content->as_array()) {
      const std::string_view type = type_of(element);
      if (type == "run") {
        push_all(seed_run(element, base_formatting, context.styles, std::nullopt, nullptr, texts));
      } else if (type == "hyperlink") {
        push_all(seed_hyperlink(element, base_formatting, context.styles, {}, texts));
      } else if (type == "inlineSdt") {
        // A nested control is built whole by recursion, and its payload becomes that of a single
        // "sdt" record, so its content does not mix with the records of the outer control.
        push_content_record(records, embed_item("sdt", inline_content_control_payload(element, base_formatting, context, texts),
                                                {}, std::nullopt, 1));
      } else if (type == "simpleField" || type == "complexField") {
        push_content_record(records, field_embed(element, base_formatting, {}, nullptr, texts));
      } else if (type == "mathEquation") {
        push_content_record(records, math_embed(element, {}, nullptr));
      }
    }
  }
  static const Value kNull;
  const Value* properties = control.find("properties");
  // Missing properties are read as JSON null, both here and for `propertiesJson`. The two keys
  // below are assigned after the seeded properties and so replace any entry of the same name.
  Object payload = seed_content_control_properties(properties != nullptr ? *properties : kNull, texts);
  payload.insert_or_assign("propertiesJson", Value(interned_canonical_text(properties != nullptr ? *properties : kNull, texts)));
  payload.insert_or_assign("content", Value(std::move(records)));
  return payload;
}

}  // namespace qo::seed

/*
 * Builds the records of inline and block controls and appends them to the list in the walk
 * context. A control is appended first with a placeholder value, then its nested items or its
 * content story are gone through, and only then is its value stored, so an enclosing control
 * stands before the controls inside it. Records are reached by index during this, because the list
 * grows meanwhile. Each level passes down a longer ancestor chain, from which the parent and the
 * effective lock are taken. Block controls and the story walk call each other, with a depth count
 * that ends in a refusal.
 */
#include "edit/content_controls/control_snapshots.h"

#include <utility>

#include "common/json/text_reader.h"
#include "edit/content_controls/control_map_readings.h"
#include "edit/content_controls/control_tree_walk.h"
#include "edit/core/content_control_block.h"
#include "edit/source/story_keys.h"
#include "edit/structured/walk/walk_helpers.h"
#include "package/parse_budget.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "xml/fragment_validation.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::controls {

namespace {

using structured::ControlValue;
using structured::ControlValueReason;
using structured::PlainValues;

// A `propertiesJson` longer than this is not read.
constexpr std::size_t kPropertiesJsonLimit = 1000000;

ControlValue unavailable_value(ControlValueReason reason) {
  return ControlValue{structured::UnavailableControlValue{reason}};
}

// Null both for a missing key and for a value that is not text, so callers need a single check.
const crdt::AnyText* plain_text_of(const PlainValues& map, const std::string& key) {
  const crdt::Any* value = structured::find_plain_value(map, key);
  return value != nullptr ? value->if_text() : nullptr;
}

// The control's `propertiesJson` read as a JSON object; none when absent, too long or unreadable.
std::optional<json::ValueTree> properties_json_of(const PlainValues& map) {
  const crdt::AnyText* text = plain_text_of(map, "propertiesJson");
  // The size is tested before parsing, so an overlong text costs no parse; one of exactly 1000000
  // is still read.
  if (text == nullptr || text->size() > kPropertiesJsonLimit) return std::nullopt;
  auto parsed = json::parse_value(*text);
  // Arrays and bare values are turned down here, which lets callers look up keys on the root
  // without testing it again.
  if (!parsed || !parsed->root().is_object()) return std::nullopt;
  return std::move(*parsed);
}

// An inline control's type: the "sdtType" string of its `propertiesJson`, else its own text
// "sdtType", else "richText".
std::string inline_control_type(const PlainValues& map) {
  if (auto properties = properties_json_of(map)) {
    const json::Value* type = properties->root().find("sdtType");
    // An object whose "sdtType" is missing or not a string does not end the search; the map's own
    // text is tried next.
    if (type != nullptr && type->is_string()) return std::string(type->as_string());
  }
  if (const crdt::AnyText* type = plain_text_of(map, "sdtType")) return type->str();
  return "richText";
}

// The multi-line flag of the properties XML, read under the default limits.
std::optional<bool> raw_properties_multi_line(const std::string& properties_xml) {
  // Between the wrapper's tags the stored text becomes the children of one root element, which is
  // what the loop below goes through.
  std::string wrapped = xml::fragment_wrapper_start_tag();
  wrapped += properties_xml;
  wrapped += xml::kFragmentWrapperEndTag;
  static const package::ParseLimits defaults{};
  package::ParseBudget budget(defaults);
  auto nodes = xml::parse_xml_tree(wrapped, "sdt-properties.xml", budget);
  if (!nodes || nodes->empty() || !nodes->front().is_element()) return std::nullopt;
  for (const xml::XmlNode& child : nodes->front().as_element()->children) {
    const xml::XmlElement* element = child.as_element();
    if (element == nullptr) continue;
    // The first element child decides: nodes before it that are not elements are skipped, and any
    // other element name gives no flag. Only the local name is compared, so the prefix does not
    // matter.
    if (xml::local_name(element->name) != "sdtPr") return std::nullopt;
    return reader::read_sdt_properties(element, nullptr, nullptr).multi_line;
  }
  return std::nullopt;
}

// Present for "plainText" controls only: the map's flag, else that of `propertiesJson`, else
// that of the raw properties XML, else false.
std::optional<bool> multi_line_of(const std::string& control_type, const PlainValues& map) {
  // Empty means that the flag does not apply, which differs from false. Leaving here also spares
  // other types the JSON and XML parsing below.
  if (control_type != "plainText") return std::nullopt;
  const crdt::Any* own = structured::find_plain_value(map, "multiLine");
  // A false in the map is an answer too and ends the search; only a missing or non-boolean value
  // goes on to the next source.
  if (own != nullptr && own->is(crdt::Any::Kind::Boolean)) return own->as_boolean();
  if (auto properties = properties_json_of(map)) {
    const json::Value* flag = properties->root().find("multiLine");
    if (flag != nullptr && flag->is_bool()) return flag->as_bool();
  }
  if (const crdt::AnyText* xml_text = plain_text_of(map, "rawPropertiesXml")) {
    if (auto flag = raw_properties_multi_line(xml_text->str())) return *flag;
  }
  return false;
}

// What the package says of the control's content: by its embed when the read session matched
// it, else by its part and normalized properties.
std::optional<source::ControlContentSummary> provenance_of(const ControlWalkContext& context,
                                                           const std::string& story, const PlainValues& map,
                                                           const std::optional<crdt::TypeIdentity>& node) {
  const source::SourceRecord* record = context.snapshot.get();
  if (record == nullptr) return std::nullopt;
  // The match by embed identity is the exact one and goes first. An embed that is not found there
  // is not given up: the lookup by part and properties follows.
  if (node) {
    const source::EmbedControlContent::Map* matched = record->embed_control_content.get();
    if (matched != nullptr && !matched->empty()) {
      if (auto hit = matched->find(*node); hit != matched->end()) return hit->second;
    }
  }
  if (!record->control_content) return std::nullopt;
  const crdt::AnyText* properties_xml = plain_text_of(map, "rawPropertiesXml");
  // A control without properties XML is still looked up, with "none" handed to the normalization
  // instead of an empty text.
  std::string normalized = edit::normalize_sdt_properties_xml(
      properties_xml != nullptr ? std::optional<std::string_view>(*properties_xml) : std::nullopt);
  std::optional<std::string> part = source::story_source_part(*record, story);
  if (!part) return std::nullopt;
  // The key names a part and normalized properties, not one control, so controls that agree in
  // both share the same summary.
  auto hit = record->control_content->find(source::ControlGroupKey{std::move(*part), std::move(normalized)});
  if (hit == record->control_content->end()) return std::nullopt;
  return hit->second;
}

// The text of an inline control's content items: tabs, breaks and texts; unavailable at the
// first tracked item or when any item is something else.
ControlValue inline_content_value(const crdt::AnyArray* items) {
  std::string text;
  // Only noted here and reported after the loop, so that a later tracked item still decides the
  // reason: a picture followed by a tracked text gives TrackedRevisions, not NonTextContent.
  bool non_text = false;
  // Without a content array the loop is passed over and the value is an empty text, not an
  // unavailable one.
  if (items != nullptr) {
    for (const crdt::Any& item : *items) {
      const crdt::AnyMap* entry = item.if_map();
      // An entry that is not a map is ignored and does not make the value unavailable.
      if (entry == nullptr) continue;
      if (structured::item_is_tracked(*entry)) return unavailable_value(ControlValueReason::TrackedRevisions);
      const crdt::Any* kind_value = entry->find("kind");
      const crdt::AnyText* kind = kind_value != nullptr ? kind_value->if_text() : nullptr;
      if (kind == nullptr) {
        non_text = true;
      } else if (*kind == "tab") {
        text += '\t';
      } else if (*kind == "break") {
        text += '\n';
      } else if (*kind == "text") {
        const crdt::Any* item_text = entry->find("text");
        if (item_text != nullptr && item_text->if_text() != nullptr) text += item_text->if_text()->view();
      } else {
        // Nested "sdt" items end up here too, so a control that holds another inline control has
        // no text value of its own.
        non_text = true;
      }
    }
  }
  if (non_text) return unavailable_value(ControlValueReason::NonTextContent);
  return ControlValue{structured::TextControlValue{std::move(text)}};
}

PlainValues plain_values_of(const crdt::AnyMap& map) {
  PlainValues values;
  values.reserve(map.size());
  for (const auto& entry : map) values.emplace(entry.key, entry.value);
  return values;
}

// Works on a copy, because the caller's chain is still needed for the siblings of this control.
// The new entry goes last, which keeps the chain ordered from the outermost control to the
// nearest.
ControlAncestors extended(const ControlAncestors& ancestors, const structured::ControlMetadata& metadata) {
  ControlAncestors chain = ancestors;
  chain.push_back(ControlAncestor{metadata.control_id, metadata.lock});
  return chain;
}

}  // namespace

// Hands the enclosing locks over in chain order, outermost first, with the control's own lock
// apart from them. The nearest ancestor is the parent: under the chain A, B the locks go in as
// those of A and B and the parent is B. An empty chain gives no parent.
LockAndParent lock_and_parent(const std::optional<std::string>& own, const ControlAncestors& ancestors) {
  std::vector<std::optional<std::string>> enclosing;
  enclosing.reserve(ancestors.size());
  for (const ControlAncestor& ancestor : ancestors) enclosing.push_back(ancestor.lock);
  LockAndParent result{structured::effective_lock(own, enclosing), std::nullopt};
  if (!ancestors.empty()) result.parent_control_id = ancestors.back().control_id;
  return result;
}

// Decides first whether the control is merely counted, then gathers what a full record needs, and
// appends a record in either case. The returned index stays right while later controls are
// appended, which a reference into the vector would not.
std::size_t push_collected_control(ControlWalkContext& context, structured::ControlMetadata metadata,
                                   structured::ControlPlacement placement, const std::string& story,
                                   std::uint8_t category, bool listable, ControlPosition position,
                                   bool in_tracked_change, PlainValues map, const ControlAncestors& ancestors,
                                   std::optional<crdt::TypeIdentity> node) {
  const bool counted_only = past_budget(context, category, listable, metadata);
  std::optional<bool> multi_line;
  std::optional<source::ControlContentSummary> provenance;
  if (counted_only) {
    map = {};  // what the record would read of its properties is never read
  } else {
    multi_line = multi_line_of(metadata.control_type, map);
    // Controls at a raw position get no provenance; for the others the lookup needs `node`, which
    // is moved away further down.
    if (!std::holds_alternative<control_position::Raw>(position)) provenance = provenance_of(context, story, map, node);
  }
  // The lock and the anchor both read `metadata`, so they have to be made before the initializer
  // below moves it into the snapshot.
  LockAndParent lock = lock_and_parent(metadata.lock, ancestors);
  structured::Anchor anchor{structured::ControlAnchor{story, metadata.control_id}};
  // The values are matched to the members by place, so a member added to or moved within
  // CollectedControl needs the same change here.
  CollectedControl control{
      std::move(node),
      structured::ControlSnapshot{std::move(metadata), placement, std::move(anchor), std::move(lock.parent_control_id),
                                  unavailable_value(ControlValueReason::NonTextContent), multi_line, lock.lock},
      story,
      std::move(provenance),
      std::nullopt,
      std::move(position),
      std::move(map),
      listable,
      false,
      in_tracked_change,
      false,
      category,
      counted_only,
  };
  context.controls.push_back(std::move(control));
  return context.controls.size() - 1;
}

// Only a text can be replaced here; a value that is already unavailable keeps its reason. Tracked
// changes are tested before non-text content, so a control whose provenance reports both gets
// TrackedRevisions. `position` must be an index returned by push_collected_control for this list.
void set_control_value(std::vector<CollectedControl>& controls, std::size_t position, ControlValue value,
                       bool has_nested_controls) {
  CollectedControl& control = controls[position];
  if (std::holds_alternative<structured::TextControlValue>(value.kind)) {
    if (control.in_tracked_change) {
      value = unavailable_value(ControlValueReason::TrackedRevisions);
    } else if (control.provenance && control.provenance->has_tracked_changes) {
      value = unavailable_value(ControlValueReason::TrackedRevisions);
    } else if (control.provenance && control.provenance->has_non_text_content) {
      value = unavailable_value(ControlValueReason::NonTextContent);
    }
  }
  control.snapshot.value = std::move(value);
  control.has_nested_controls = has_nested_controls;
}

// Reads the control's own value from its items, appends the record, then goes through the items
// again and calls itself for each nested control, one level deeper. The value is stored last, once
// the number of nested controls is known.
WalkStatus inline_control_snapshot(ControlWalkContext& context, InlineControlSite site, const PlainValues& map,
                                   const ControlAncestors& ancestors, std::uint32_t depth) {
  // Tested before the append, so a control that lies too deep leaves no record of its own.
  if (depth > kMaxControlDepth) return depth_refusal();
  structured::ControlMetadata metadata = structured::control_metadata_from_map(site.control_id, map);
  // Replaces the type taken from the map alone, since `propertiesJson` goes first for inline
  // controls. It must be set before the append, which uses the type to decide on the multi-line
  // flag.
  metadata.control_type = inline_control_type(map);
  const crdt::Any* content = structured::find_plain_value(map, "content");
  const crdt::AnyArray* items = content != nullptr ? content->if_array() : nullptr;
  ControlValue value = inline_content_value(items);
  ControlAncestors chain = extended(ancestors, metadata);
  // `map` is passed as a copy, as `items` still points into it for the loop below. The control
  // gets `ancestors`, not `chain`, because it is not its own ancestor; `chain` is for the nested
  // ones.
  const std::size_t position =
      push_collected_control(context, std::move(metadata), structured::ControlPlacement::Inline, site.story,
                             site.category, site.listable, std::move(site.position), site.in_tracked_change, map,
                             ancestors, std::move(site.node));
  context.controls[position].source_para_id = site.source_para_id;

  std::uint64_t nested = 0;
  if (items != nullptr) {
    for (const crdt::Any& item : *items) {
      // Counted before the item is looked at, so items that are no controls use up the chunk limit
      // as well.
      if (auto refusal = count_chunk(context)) return refusal;
      const crdt::AnyMap* entry = item.if_map();
      if (entry == nullptr) continue;
      const crdt::Any* kind = entry->find("kind");
      if (kind == nullptr || kind->if_text() == nullptr || *kind->if_text() != "sdt") continue;
      const crdt::Any* attrs = entry->find("attrs");
      if (attrs != nullptr && attrs->if_map() != nullptr && structured::is_present(attrs->if_map()->find("del"))) {
        continue;  // a deleted nested control is neither listed nor counted
      }
      const crdt::Any* payload = entry->find("payload");
      // A nested control without a payload map is still listed, with empty properties and so with
      // the type "richText".
      const PlainValues nested_map = payload != nullptr && payload->if_map() != nullptr
                                         ? plain_values_of(*payload->if_map())
                                         : PlainValues{};
      // The id is made from the enclosing id and a number that counts only the controls kept: for
      // the items text, "sdt", deleted "sdt", "sdt" the numbers are 0 and 1. A tracked change
      // around the enclosing control also holds for this one, and without a node its provenance
      // can only come from part and properties.
      InlineControlSite nested_site{site.story,
                                    control_position::Inline{},
                                    site.in_tracked_change || structured::item_is_tracked(*entry),
                                    structured::join_key2(site.control_id, nested),
                                    site.category,
                                    site.listable,
                                    std::nullopt,
                                    site.source_para_id};
      if (auto refusal = inline_control_snapshot(context, std::move(nested_site), nested_map, chain, depth + 1)) {
        return refusal;
      }
      ++nested;
    }
  }
  set_control_value(context.controls, position, std::move(value), nested > 0);
  return std::nullopt;
}

WalkStatus block_control_snapshot(ControlWalkContext& context, const std::string& story, std::uint32_t offset,
                                  const crdt::MapRef& embed, bool in_tracked_change, RawPlaces& places,
                                  std::uint8_t category, bool listable, const ControlAncestors& ancestors,
                                  std::uint32_t depth) {
  PlainValues map = structured::map_plain_values(context.txn, embed);
  const crdt::AnyText* content_story_text = plain_text_of(map, "story");
  if (content_story_text == nullptr) return std::nullopt;
  // Copied, because the map is moved into the record below while the name is still needed for the
  // walk.
  const std::string content_story = content_story_text->str();
  if (auto placed = places.at.find(content_story); placed != places.at.end()) {
    // Taken out and erased before use, so the story's later search for leftover places cannot
    // collect the same raw blocks twice.
    const std::vector<std::uint64_t> raw_indexes = std::move(placed->second);
    places.at.erase(placed);
    for (std::uint64_t raw_index : raw_indexes) {
      collect_raw_group(context, story, raw_index, category, listable, ancestors);
    }
  }
  structured::ControlMetadata metadata = structured::control_metadata_from_map(content_story, map);
  ControlAncestors chain = extended(ancestors, metadata);
  const std::size_t position = push_collected_control(
      context, std::move(metadata), structured::ControlPlacement::Block, story, category, listable,
      control_position::Block{offset, content_story}, in_tracked_change, std::move(map), ancestors,
      embed.identity(context.txn));
  // Passing `chain` makes this control the parent of the controls found directly in its content
  // story.
  auto walk = walk_control_tree(context, content_story, category, listable, chain, depth + 1);
  if (!walk) return std::move(walk.error());
  // The walk above runs even for a control that is only counted, so the controls inside it are
  // counted too; its placeholder value stays.
  if (context.controls[position].counted_only) return std::nullopt;
  if (walk->first_source_para_id) context.controls[position].source_para_id = *walk->first_source_para_id;
  ControlValue value;
  // Tracked changes outrank non-text content when the walk found both.
  if (walk->has_tracked_changes) {
    value = unavailable_value(ControlValueReason::TrackedRevisions);
  } else if (walk->has_non_text_content) {
    value = unavailable_value(ControlValueReason::NonTextContent);
  } else {
    std::string text;
    // Line breaks go between paragraphs only: "a" and "b" give "a\nb", and no paragraphs give an
    // empty text.
    for (std::size_t i = 0; i < walk->paragraph_texts.size(); ++i) {
      if (i > 0) text += '\n';
      text += walk->paragraph_texts[i];
    }
    value = ControlValue{structured::TextControlValue{std::move(text)}};
  }
  set_control_value(context.controls, position, std::move(value), walk->has_nested_controls);
  return std::nullopt;
}

}  // namespace qo::controls

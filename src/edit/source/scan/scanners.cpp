/*
 * Finds content controls in package XML and compares XML trees. collect_raw_controls matches
 * controls by local name and records their properties, parent and anchor; scan_control_content
 * matches them by namespace and records samples of what they hold and whether two readings of
 * their properties differ. Both recurse depth first, so an outer control is recorded before those
 * inside it, and both keep one path of child ordinals, pushed and popped around each child. The
 * second also pushes and truncates a namespace scope, and hands paragraph ids down the tree.
 */
#include "edit/source/scan/scanners.h"

#include <array>

#include "edit/core/story_anchor.h"
#include "package/reader/content/content_wrappers.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::source {

namespace {

bool scanned_name_is_one_of(std::string_view local, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (local == name) return true;
  return false;
}

const xml::XmlElement* first_child_named(const xml::XmlElement& element, std::string_view local) {
  for (const xml::XmlNode& child : element.children)
    if (const xml::XmlElement* found = child.as_element(); found != nullptr && xml::local_name(found->name) == local)
      return found;
  return nullptr;
}

bool has_child_named_one_of(const xml::XmlElement& element, std::initializer_list<std::string_view> names) {
  for (const xml::XmlNode& child : element.children)
    if (const xml::XmlElement* found = child.as_element();
        found != nullptr && scanned_name_is_one_of(xml::local_name(found->name), names))
      return true;
  return false;
}

void add_sample(ContentSamples& samples, std::string_view text) { edit::push_distinct_sample(samples.samples, text); }

// Content decides first: a paragraph, table, row or cell directly in it makes the control block
// level. Otherwise the parent decides, so an empty control in a body is block level while one
// holding runs in a paragraph is not. A control placed directly in another's sdtContent is judged
// by its content alone, as that parent is not listed.
bool block_level_control(const xml::XmlElement& sdt, std::string_view parent_local_name) {
  const xml::XmlElement* content = first_child_named(sdt, "sdtContent");
  if (content != nullptr && has_child_named_one_of(*content, {"p", "tbl", "tr", "tc"})) return true;
  return scanned_name_is_one_of(parent_local_name, {"body", "tc", "hdr", "ftr", "footnote", "endnote", "comment",
                                                    "txbxContent", "docPartBody"});
}

structured::Anchor raw_control_anchor(const RawControlScope& scope, const std::vector<std::uint32_t>& path) {
  if (scope.source_part) return {structured::SourcePartAnchor{scope.source_part->part, scope.source_part->part_sha256, path}};
  // Story "s", raw index 3 and path 0, 2 give "s|raw3#0/2". A missing raw index is written as 0,
  // and an empty path leaves nothing after the "#".
  std::string id = scope.story + "|raw" + std::to_string(scope.raw_index.value_or(0)) + "#";
  for (std::size_t i = 0; i < path.size(); ++i) id += (i == 0 ? "" : "/") + std::to_string(path[i]);
  return {structured::ControlAnchor{scope.story, std::move(id)}};
}

// Both levels see through the elements that only wrap content, as the body reader does.
void scan_paragraph_level(const xml::XmlElement& paragraph, ContentSamples& samples) {
  for (const xml::XmlElement* child : reader::collect_block_children(paragraph, false)) {
    const std::string_view local = xml::local_name(child->name);
    if (local == "r") {
      scan_run_content(child->children, samples);
    } else if (local == "pPr") {
      // Ordinary paragraph formatting leaves no trace; only tracked changes of the paragraph mark
      // or its properties, and a section break, are noted.
      for (const xml::XmlNode& inner : child->children) {
        const xml::XmlElement* property = inner.as_element();
        if (property == nullptr) continue;
        const std::string_view name = xml::local_name(property->name);
        if (name == "rPr") {
          if (has_child_named_one_of(*property, {"ins", "del", "moveTo", "moveFrom", "rPrChange"})) {
            samples.has_tracked_changes = true;
            push_fixed_sample(samples, "w:pPr/w:rPr");
          }
        } else if (name == "pPrChange") {
          samples.has_tracked_changes = true;
          add_sample(samples, property->name);
        } else if (name == "sectPr") {
          add_sample(samples, property->name);
        }
      }
    } else if (scanned_name_is_one_of(local, {"ins", "del", "moveTo", "moveFrom"})) {
      // The name is noted without entering the element, so runs inside an insertion add no samples
      // of their own.
      samples.has_tracked_changes = true;
      add_sample(samples, child->name);
    } else if (scanned_name_is_one_of(local, {"sdt", "oMath", "fldSimple", "oMathPara"})) {
      samples.has_non_text_content = true;
      add_sample(samples, child->name);
    } else if (local != "proofErr") {
      // Other children add their name as a sample but set neither flag.
      add_sample(samples, child->name);
    }
  }
}

ContentSamples scan_content_level(const xml::XmlElement& sdt) {
  ContentSamples samples;
  const xml::XmlElement* content = first_child_named(sdt, "sdtContent");
  if (content == nullptr) return samples;
  // Tables and nested controls are not entered: their name stands for them here, and
  // scan_control_content reaches nested controls on its own walk.
  for (const xml::XmlElement* child : reader::collect_block_children(*content, false)) {
    const std::string_view local = xml::local_name(child->name);
    if (local == "p") {
      scan_paragraph_level(*child, samples);
    } else if (local == "r") {
      scan_run_content(child->children, samples);
    } else if (scanned_name_is_one_of(local, {"ins", "del", "moveTo", "moveFrom"})) {
      samples.has_tracked_changes = true;
      add_sample(samples, child->name);
    } else if (scanned_name_is_one_of(local, {"tbl", "sdt", "oMath", "fldSimple", "oMathPara"})) {
      samples.has_non_text_content = true;
      add_sample(samples, child->name);
    } else if (local != "proofErr") {
      add_sample(samples, child->name);
    }
  }
  return samples;
}

// The scan's paragraph id: the one in force, or for a control with children that has none, the
// id of the first paragraph of its first content.
std::optional<std::string> scanned_para_id(const xml::XmlElement& sdt, std::optional<std::string_view> in_force) {
  if (in_force) return std::string(*in_force);
  if (sdt.children.empty()) return std::nullopt;
  const xml::XmlElement* content = first_child_named(sdt, "sdtContent");
  const xml::XmlElement* paragraph = content != nullptr ? first_child_named(*content, "p") : nullptr;
  if (paragraph == nullptr) return std::nullopt;
  if (auto id = paragraph->attr("w14", "paraId")) return std::string(*id);
  return std::nullopt;
}

// The value of the first prefixed `val` attribute whose prefix is bound to the main namespace.
std::string raw_lock_value(const xml::XmlElement& lock, const NamespaceScope& scope) {
  for (const xml::XmlAttribute& attribute : lock.attributes) {
    const auto prefix = xml::name_prefix(attribute.name);
    // "xmlns:val" also has the local name "val" but is a declaration, so it has to be passed over.
    if (!prefix || *prefix == "xmlns" || xml::local_name(attribute.name) != "val") continue;
    if (auto bound = scope.resolve(*prefix); bound && *bound == kWordNamespace) return attribute.value;
  }
  // A lock element without such a value still yields a text, which sets it apart from having no
  // lock element at all.
  return "unlocked";
}

bool attribute_maps_equal(std::span<const xml::XmlAttribute> first, std::span<const xml::XmlAttribute> second) {
  if (first.size() != second.size()) return false;
  // Names are unique within an element, so each of the first finds at most one partner.
  for (const xml::XmlAttribute& attribute : first) {
    bool found = false;
    for (const xml::XmlAttribute& other : second) {
      if (other.name != attribute.name) continue;
      found = other.value == attribute.value;
      break;
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

// The length test uses the 10 characters of "sdtContent"; a hit may lie anywhere in the text, not
// just in an element name.
bool contains_sdt_content(std::string_view text) {
  return text.size() >= 10 && text.find("sdtContent") != std::string_view::npos;
}

void push_fixed_sample(ContentSamples& samples, std::string_view text) { add_sample(samples, text); }

void collect_raw_controls(const xml::XmlElement& element, std::string_view parent_local_name,
                          std::vector<std::uint32_t>& path, const RawControlScope& scope,
                          std::optional<std::uint64_t> parent, std::vector<RawControl>& out) {
  const std::string_view local = xml::local_name(element.name);
  if (local == "sdt") {
    const xml::XmlElement* properties = first_child_named(element, "sdtPr");
    // The record is added before the children are visited, so its index can serve as their parent.
    // Parents are positions in out, so reordering or erasing records would break them.
    out.push_back(RawControl{scope.raw_index, parent, reader::read_sdt_properties(properties, nullptr, nullptr),
                             scope.story, raw_control_anchor(scope, path),
                             block_level_control(element, parent_local_name)});
    // Changes this call's copy only, so siblings of the control keep the outer parent.
    parent = out.size() - 1;
  }
  // Counts element children and skips text: among text, a, text, b, the element b has ordinal 1.
  std::uint32_t ordinal = 0;
  for (const xml::XmlNode& node : element.children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    path.push_back(ordinal++);
    collect_raw_controls(*child, local, path, scope, parent, out);
    path.pop_back();
  }
}

void scan_control_content(const xml::XmlElement& element, NamespaceScope& scope, std::vector<std::uint32_t>& path,
                          std::optional<std::string_view> para_id, std::vector<ControlContentScan>& out) {
  // An element's own declarations apply to its own name, so they are pushed before the tests
  // below.
  const std::size_t mark = push_namespace_declarations(element.attributes, scope);
  // A paragraph replaces the inherited id even when it has none, so a paragraph nested in another,
  // as in a text box, does not pass on the outer id.
  if (is_wordprocessing_element(element.name, scope, "p")) para_id = element.attr("w14", "paraId");
  if (is_wordprocessing_element(element.name, scope, "sdt")) {
    ContentSamples samples = scan_content_level(element);
    const bool diverge = !sdt_properties_agree(element.children, scope);
    out.push_back(ControlContentScan{path, std::move(samples.samples), samples.has_tracked_changes,
                                     samples.has_non_text_content, diverge, &element,
                                     scanned_para_id(element, para_id)});
  }
  std::uint32_t ordinal = 0;
  for (const xml::XmlNode& node : element.children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    path.push_back(ordinal++);
    scan_control_content(*child, scope, path, para_id, out);
    path.pop_back();
  }
  // Must be reached on every way out, or siblings would see this element's declarations.
  scope.truncate(mark);
}

// Text, tabs, hyphens and the like count as plain text and leave no mark; whatever is not named
// below, such as a drawing, counts as non-text content.
void scan_run_content(std::span<const xml::XmlNode> children, ContentSamples& samples) {
  reader::for_each_run_child(children, [&samples](const xml::XmlElement& child) {
    const std::string_view local = xml::local_name(child.name);
    if (scanned_name_is_one_of(local, {"t", "cr", "tab", "sym", "softHyphen", "noBreakHyphen", "lastRenderedPageBreak"}))
      return;
    if (local == "br") {
      const auto type = child.attr("w", "type");
      // A break without a type is a line break, like textWrapping; a page or column break counts
      // as non-text content.
      if (!type || *type == "textWrapping") return;
      samples.has_non_text_content = true;
      add_sample(samples, child.name);
    } else if (local == "rPr") {
      if (first_child_named(child, "rPrChange") != nullptr) {
        samples.has_tracked_changes = true;
        push_fixed_sample(samples, "w:rPrChange");
      }
    } else if (local == "delText" || local == "delInstrText") {
      samples.has_tracked_changes = true;
      add_sample(samples, child.name);
    } else {
      samples.has_non_text_content = true;
      add_sample(samples, child.name);
    }
  });
}

// Reads the properties twice: through the properties reader from the first sdtPr by local name,
// and by a namespace-aware walk over every sdtPr child bound to the main namespace. The two can
// differ when a prefix is bound to another namespace or when there are several sdtPr elements. The
// scope is left as it was received.
bool sdt_properties_agree(std::span<const xml::XmlNode> children, NamespaceScope& scope) {
  const xml::XmlElement* properties_element = nullptr;
  for (const xml::XmlNode& node : children)
    if (const xml::XmlElement* child = node.as_element();
        child != nullptr && xml::local_name(child->name) == "sdtPr") {
      properties_element = child;
      break;
    }
  const model::SdtProperties properties = reader::read_sdt_properties(properties_element, nullptr, nullptr);
  std::optional<std::string> raw_lock;
  bool raw_binding = false;
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    const std::size_t mark = push_namespace_declarations(child->attributes, scope);
    if (is_wordprocessing_element(child->name, scope, "sdtPr")) {
      for (const xml::XmlNode& inner : child->children) {
        const xml::XmlElement* property = inner.as_element();
        if (property == nullptr) continue;
        const std::size_t inner_mark = push_namespace_declarations(property->attributes, scope);
        if (is_wordprocessing_element(property->name, scope, "lock")) raw_lock = raw_lock_value(*property, scope);
        if (is_wordprocessing_element(property->name, scope, "dataBinding")) raw_binding = true;
        scope.truncate(inner_mark);
      }
    }
    scope.truncate(mark);
  }
  // Two absent locks agree, while an absent one and "unlocked" do not. Bindings are compared by
  // presence, not by content.
  return raw_lock == properties.lock && raw_binding == properties.data_binding.has_value();
}

// Paragraph ordinals are not compared: the XML reader numbers every w:p by its place in the text
// it reads, so a raw block read on its own numbers from 0 while its element in the part does not.
bool xml_elements_equal(const xml::XmlElement& first, const xml::XmlElement& second) {
  // Names are compared as written, so the same element under another prefix is unequal. The child
  // counts need their own test because xml_nodes_equal looks only at the first count nodes.
  return first.name == second.name && attribute_maps_equal(first.attributes, second.attributes) &&
         first.children.size() == second.children.size() &&
         xml_nodes_equal(first.children, second.children, first.children.size()) &&
         first.para_id_name() == second.para_id_name();
}

// Compares a leading run of nodes: extra nodes past count are ignored, a list shorter than count
// is unequal, and a count of 0 is equal.
bool xml_nodes_equal(std::span<const xml::XmlNode> first, std::span<const xml::XmlNode> second, std::size_t count) {
  if (first.size() < count || second.size() < count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    // Equal kinds ensure that the second node is an element whenever the first one is, which the
    // dereference below relies on.
    if (first[i].kind() != second[i].kind()) return false;
    const xml::XmlElement* a = first[i].as_element();
    if (a == nullptr) {
      if (first[i].text() != second[i].text()) return false;
    } else if (!xml_elements_equal(*a, *second[i].as_element())) {
      return false;
    }
  }
  return true;
}

}  // namespace qo::source

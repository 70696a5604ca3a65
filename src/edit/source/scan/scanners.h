#pragma once
// Scanners over package XML: the content controls of a tree with their places, what a control's
// content holds beyond plain text, and structural equality of element trees. All are pure: they
// read the trees, never change them and have no failure.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/source/scan/namespace_scope.h"
#include "edit/source/scan/raw_control.h"
#include "xml/xml_node.h"

namespace qo::source {

// True when "sdtContent" occurs anywhere in the text (no parsing).
bool contains_sdt_content(std::string_view text);

// Appends a record for each `sdt` (by local name, any namespace) under `element`, a control
// before the controls inside it. `path` (ordinals among element children) is left as given.
void collect_raw_controls(const xml::XmlElement& element, std::string_view parent_local_name,
                          std::vector<std::uint32_t>& path, const RawControlScope& scope,
                          std::optional<std::uint64_t> parent, std::vector<RawControl>& out);

// Appends a scan for each WordprocessingML `sdt` under `element`, in document order. `scope` and
// `path` are left as given; `para_id` is the paragraph id in force at `element`.
void scan_control_content(const xml::XmlElement& element, NamespaceScope& scope, std::vector<std::uint32_t>& path,
                          std::optional<std::string_view> para_id, std::vector<ControlContentScan>& out);

// Judges the children of one run.
void scan_run_content(std::span<const xml::XmlNode> children, ContentSamples& samples);

// True when the lock and the presence of a data binding, read with namespaces resolved, agree
// with the property reader's reading of the control's `sdtPr`. Restores `scope`.
bool sdt_properties_agree(std::span<const xml::XmlNode> children, NamespaceScope& scope);

// Adds "w:pPr/w:rPr" or "w:rPrChange" under the same rules as any other sample.
void push_fixed_sample(ContentSamples& samples, std::string_view text);

// Node by node: same kinds, equal texts; elements with equal names, equal attribute maps (order
// ignored), equal children and paragraph ids.
bool xml_nodes_equal(std::span<const xml::XmlNode> first, std::span<const xml::XmlNode> second, std::size_t count);
// Two elements compared the same way.
bool xml_elements_equal(const xml::XmlElement& first, const xml::XmlElement& second);

}  // namespace qo::source

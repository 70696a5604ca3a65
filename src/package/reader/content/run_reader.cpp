/*
 * Reads one run into a model::Run: its w:rPr becomes direct formatting and tracked changes, and
 * its children become content items. read_direct_run_into does this in place and can reuse
 * formatting from a pool of properties read earlier. read_run goes without a pool and adds the
 * effective formatting, built by effective_run_formatting from the document defaults, the styles
 * and the direct formatting.
 */
#include "package/reader/content/run_reader.h"

#include <string>

#include "common/white_space.h"
#include "package/reader/styles/formatting_merges.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/content/run_content_reader.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/properties/text_effects_reader.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Looks at direct children only and returns the first match, so a second w:rPr in a run is
// ignored.
const XmlElement* find_in(std::span<const xml::XmlNode> children, std::string_view local) {
  for (const xml::XmlNode& child : children) {
    const XmlElement* element = child.as_element();
    if (element && xml::qname_matches(element->name, "w", local)) return element;
  }
  return nullptr;
}

// White space alone counts as absent, so a blank author falls back to "Unknown" in
// read_change_info.
std::optional<std::string> trimmed_nonempty(std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*value);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

model::PropertyChangeInfo read_change_info(const XmlElement& change) {
  model::PropertyChangeInfo info;
  const auto id = change.attr_number("w", "id");
  // A missing, zero or negative id becomes 0; the change itself is kept.
  info.id = (id && *id > 0) ? *id : 0.0;
  info.author = trimmed_nonempty(change.attr("w", "author")).value_or("Unknown");
  info.date = trimmed_nonempty(change.attr("w", "date"));
  info.rsid = trimmed_nonempty(change.attr("w", "rsid"));
  return info;
}

// Gives no value instead of an empty list, because read_direct_run_into takes a set
// property_changes to mean that changes exist. Each change receives `direct` as its current
// formatting.
std::optional<std::vector<model::RunPropertyChange>> run_reader_read_changes(
    const XmlElement& rpr, const model::Theme* theme,
    const std::optional<model::TextFormatting>& direct) {
  std::vector<model::RunPropertyChange> changes;
  for (const xml::XmlNode& child : rpr.children) {
    const XmlElement* element = child.as_element();
    if (!element || !xml::qname_matches(element->name, "w", "rPrChange")) continue;
    if (auto change = read_rpr_change(theme, direct, *element)) changes.push_back(std::move(*change));
  }
  if (changes.empty()) return std::nullopt;
  return changes;
}

// Accepts null, so a lookup that found no style adds an empty layer to the merge.
std::optional<model::TextFormatting> style_run_properties(const model::StyleDefinition* style) {
  if (style == nullptr) return std::nullopt;
  return style->r_pr;
}

// The run's own properties and their tracked changes.
void read_direct_run_properties(const XmlElement* rpr, const model::Theme* theme, model::Run& run) {
  const RunPropertyChildren filed(rpr);
  // The null test must come before the shape test is trusted; a run without w:rPr enters neither
  // branch and keeps its formatting as it was.
  const bool common = rpr != nullptr && has_common_run_shape(filed);
  if (common && find_in(rpr->children, "rPrChange") == nullptr) {
    // No effect and no tracked change to read: straight into the run's box.
    read_common_run_properties(filed, run.formatting);
  } else if (rpr != nullptr) {
    // Read before it is boxed: the changes compare against it as an optional.
    std::optional<model::TextFormatting> formatting = read_w14_effects(rpr, theme);
    // Must run before the move below, since the changes copy their current formatting from this
    // local.
    run.property_changes = run_reader_read_changes(*rpr, theme, formatting);
    run.formatting = std::move(formatting);
  }
}

}  // namespace

model::Run read_direct_run(std::span<const xml::XmlNode> children, const model::Theme* theme) {
  model::Run run;
  read_direct_run_into(children, theme, run);
  return run;
}

void read_direct_run_into(std::span<const xml::XmlNode> children, const model::Theme* theme,
                          model::Run& run, RunPropertiesPool* pool) {
  const XmlElement* rpr = find_in(children, "rPr");
  // Without a pool or a w:rPr the lookup stays empty, and its null record leads to a direct read.
  const RunPropertiesPool::Lookup lookup =
      (pool && rpr) ? pool->find(*rpr) : RunPropertiesPool::Lookup{};
  if (lookup.record != nullptr) {
    run.formatting = *lookup.record;
  } else {
    read_direct_run_properties(rpr, theme, run);
    // A run with tracked changes is not remembered: the pool is given the formatting alone, so a
    // later hit would lose the changes. The digest from the failed lookup is passed on with the
    // record.
    if (pool && rpr && !run.property_changes) pool->remember(*rpr, lookup.digest, run.formatting);
  }
  // Needed because the content reader appends; items left in a reused run would otherwise stay in
  // front.
  run.content.clear();
  read_run_content_into(children, run.content);
}

ReadRun read_run(std::span<const xml::XmlNode> children, const model::Theme* theme,
                 const StyleTable* styles, const model::TextFormatting* document_defaults) {
  ReadRun result{read_direct_run(children, theme), std::nullopt};
  result.effective_formatting =
      effective_run_formatting(result.run.formatting, styles, document_defaults);
  return result;
}

std::optional<model::RunPropertyChange> read_rpr_change(
    const model::Theme* theme, const std::optional<model::TextFormatting>& current,
    const XmlElement& rpr_change) {
  model::RunPropertyChange change;
  // The earlier formatting is in the w:rPr nested inside the change, while the current one comes
  // from the run around it.
  change.previous_formatting = read_w14_effects(xml::find_child(rpr_change, "w", "rPr"), theme);
  change.current_formatting = current;
  // With neither side present there is nothing to compare, so the change is dropped before its
  // author and date are read.
  if (!change.previous_formatting && !change.current_formatting) return std::nullopt;
  change.info = read_change_info(rpr_change);
  return change;
}

// Merges in a fixed order: document defaults, default character style, the style the run names,
// then direct formatting. Any layer may be absent; with null styles and defaults only the direct
// formatting enters the merge.
std::optional<model::TextFormatting> effective_run_formatting(
    const std::optional<model::TextFormatting>& direct, const StyleTable* styles,
    const model::TextFormatting* document_defaults) {
  std::optional<model::TextFormatting> base;
  if (document_defaults) base = *document_defaults;
  if (styles) {
    base = merge_run_properties(base, style_run_properties(styles->default_character_style()));
    if (direct && direct->style_id) {
      base = merge_run_properties(base, style_run_properties(styles->find(*direct->style_id)));
    }
  }
  return merge_run_properties(base, direct);
}

}  // namespace qo::reader

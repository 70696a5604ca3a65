/*
 * Loads the word/styles.xml part into a style sheet and a lookup of its definitions. load_styles
 * finds and parses the part, then styles_from_root reads the defaults and latent styles into the
 * sheet and the definitions into the lookup, using the same theme and parse budget throughout.
 * take_sheet later joins the two, so it must run after the last lookup.
 */
#include "package/reader/styles/style_loader.h"

#include <string_view>
#include <vector>

#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/styles/styles_part_reader.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Passing null through lets calls nest: without an rPrDefault, the search for its rPr also ends in
// null.
const XmlElement* style_loader_child(const XmlElement* element, std::string_view local) {
  return element == nullptr ? nullptr : xml::find_child(*element, "w", local);
}

std::optional<model::DocDefaults> document_defaults(const XmlElement* defaults,
                                                    const model::Theme& theme) {
  if (defaults == nullptr) return std::nullopt;
  model::DocDefaults result{
      read_run_properties(style_loader_child(style_loader_child(defaults, "rPrDefault"), "rPr"), &theme),
      read_paragraph_properties(style_loader_child(style_loader_child(defaults, "pPrDefault"), "pPr"), &theme)};
  // A docDefaults element that yields neither kind of property counts as absent.
  if (!result.r_pr && !result.p_pr) return std::nullopt;
  return result;
}

// The latent-style flags count only a single "1".
bool latent_flag(const XmlElement& element, std::string_view local) {
  // A missing attribute or a value such as "true" reads as false.
  return element.attr("w", local) == "1";
}

// An element without attributes still gives a record, with its flags false; nullopt is kept for a
// missing element.
std::optional<model::LatentStyles> latent_styles(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  model::LatentStyles latent;
  latent.def_locked_state = latent_flag(*element, "defLockedState");
  latent.def_ui_priority = element->attr_number("w", "defUIPriority");
  latent.def_semi_hidden = latent_flag(*element, "defSemiHidden");
  latent.def_unhide_when_used = latent_flag(*element, "defUnhideWhenUsed");
  latent.def_q_format = latent_flag(*element, "defQFormat");
  latent.count = element->attr_number("w", "count");
  return latent;
}

std::expected<LoadedStyles, package::DocxParseError> styles_from_root(const XmlElement& root,
                                                                      const model::Theme& theme,
                                                                      std::string_view part_name,
                                                                      package::ParseBudget& budget) {
  model::StyleSheet sheet;
  sheet.doc_defaults = document_defaults(style_loader_child(&root, "docDefaults"), theme);
  sheet.latent_styles = latent_styles(style_loader_child(&root, "latentStyles"));
  auto table = read_styles_part(root.children, &theme, part_name, budget);
  // A failure among the definitions fails the whole load, and the defaults already read are
  // discarded.
  if (!table) return std::unexpected(std::move(table.error()));
  return LoadedStyles{std::move(sheet), std::move(*table)};
}

// Of the latent styles only the element's own attributes are read; its exceptions, much of a
// sheet, keep no content in the tree.
bool latent_exceptions(std::size_t depth, std::string_view name) {
  // The depth test keeps an element of the same name elsewhere in the tree from matching.
  return depth == 1 && xml::qname_matches(name, "w", "latentStyles");
}

constexpr xml::XmlContentFilter kStylesContentRead{1, latent_exceptions};

}  // namespace

std::optional<model::StyleSheet> LoadedStyles::take_sheet() {
  // Runs before the sheet is tested, so the lookup ends up empty even when there is no sheet to
  // return.
  std::vector<model::StyleDefinition> definitions = lookup.take_definitions();
  if (!sheet) return std::nullopt;
  std::optional<model::StyleSheet> taken = std::move(sheet);
  // A moved-from optional still holds a value; without the reset a second call would return a
  // hollow sheet instead of nullopt.
  sheet.reset();
  taken->styles = std::move(definitions);
  return taken;
}

std::expected<LoadedStyles, package::DocxParseError> load_styles(const PackageEntryTable& entries,
                                                                 const model::Theme& theme,
                                                                 package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, "word/styles.xml");
  // A missing or empty part leaves the sheet unset, whereas a part that gives no nodes or no root,
  // below, gets an empty sheet.
  if (entry == nullptr || entry->bytes.empty()) return LoadedStyles{};
  auto nodes = parse_text_part(*entry, entry->name, budget, kStylesContentRead);
  if (!nodes) return LoadedStyles{model::StyleSheet{}, {}};
  // nodes has two layers: the outer one is empty when there is nothing to read, the inner one
  // holds either the tree or the parse error, which is passed on.
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  const XmlElement* root = root_element(**nodes);
  if (root == nullptr) return LoadedStyles{model::StyleSheet{}, {}};
  return styles_from_root(*root, theme, entry->name, budget);
}

}  // namespace qo::reader

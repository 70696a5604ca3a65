/*
 * Lists the drawings in a paragraph's runs, pairing each with the content index its text box
 * belongs to. The sites point into the XML tree, which must outlive them.
 */
#include "package/reader/content/text_box_sites.h"

#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

void add_drawings_of(const XmlElement& parent, std::size_t index, std::vector<TextBoxSite>& sites) {
  for (const xml::XmlNode& node : parent.children) {
    const XmlElement* child = node.as_element();
    if (child && xml::local_name(child->name) == "drawing") sites.push_back({child, index});
  }
}

void add_run_sites(const XmlElement& run, std::size_t index, std::vector<TextBoxSite>& sites) {
  for (const xml::XmlNode& node : run.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    const std::string_view local = xml::local_name(child->name);
    if (local == "drawing") {
      sites.push_back({child, index});
    } else if (local == "AlternateContent") {
      // The fallback is taken just when there is no Choice at all; a Choice without drawings adds
      // no site.
      const XmlElement* branch = xml::find_child_by_local_name(*child, "Choice");
      if (branch == nullptr) branch = xml::find_child_by_local_name(*child, "Fallback");
      if (branch != nullptr) add_drawings_of(*branch, index, sites);
    }
  }
}

}  // namespace

std::vector<TextBoxSite> find_text_box_sites(const std::vector<RunPlacement>& placements,
                                             std::size_t content_length) {
  std::vector<TextBoxSite> sites;
  for (const RunPlacement& placement : placements) {
    // A run without an index of its own gets the content's length, one past the last item: 5 for a
    // content of five items. The caller must not use it as a subscript unchecked.
    add_run_sites(*placement.run, placement.index.value_or(content_length), sites);
  }
  return sites;
}

}  // namespace qo::reader

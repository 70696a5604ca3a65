#include "edit/source/inventory/table_controls.h"

#include <string_view>

#include "package/reader/content/content_wrappers.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "xml/xml_names.h"

namespace qo::source {

namespace {

using xml::XmlElement;

std::uint32_t element_ordinal_of(const XmlElement& parent, const XmlElement* child) {
  std::uint32_t ordinal = 0;
  for (const xml::XmlNode& node : parent.children) {
    const XmlElement* element = node.as_element();
    if (element == child) return ordinal;
    if (element != nullptr) ++ordinal;
  }
  return ordinal;
}

// The controls met by one walk over a table's rows or a row's cells, kept open while inside.
struct RangeWalk {
  struct Open {
    const XmlElement* sdt;
    std::size_t slot;  // in `out`
    std::uint32_t first;
    bool direct;  // not inside another control of this walk
  };
  const std::vector<std::uint32_t>& base_path;  // of the table
  const AnchorPart& part;
  std::vector<TableControl>& out;
  std::uint32_t row = 0;
  bool cells = false;
  std::uint32_t items = 0;
  std::vector<Open> open{};

  void open_control(const XmlElement& sdt, const std::vector<std::uint32_t>& path) {
    std::vector<std::uint32_t> full = base_path;
    full.insert(full.end(), path.begin(), path.end());
    TableControl control;
    control.properties = reader::read_sdt_properties(xml::find_child(sdt, "w", "sdtPr"), nullptr, nullptr);
    control.anchor = {structured::SourcePartAnchor{part.part, part.part_sha256, std::move(full)}};
    control.row = cells ? row : items;
    if (cells) control.first_cell = items;
    out.push_back(std::move(control));
    open.push_back({&sdt, out.size() - 1, items, open.empty()});
  }

  void close_control() {
    const Open closing = open.back();
    open.pop_back();
    out[closing.slot].count = items - closing.first;
    // A control directly in a row around exactly one cell is the block control the model holds
    // in that cell. Every control opened after it is inside it and already closed.
    if (cells && closing.direct && reader::single_wrapped_cell(*closing.sdt) != nullptr) {
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(closing.slot));
    }
  }
};

// Walks the children of `container` as the table reader finds its rows (`local` "tr") or a
// row's cells ("tc"), with element paths relative to `container`; calls `item` for each one
// found, and opens and closes a control of `walk` around what each w:sdt holds.
template <class Item>
void walk_wrapped(const XmlElement& container, std::string_view local, RangeWalk& walk, Item item) {
  struct Level {
    const XmlElement* element;
    std::size_t next = 0;
    std::uint32_t ordinal = 0;
    std::size_t pushed = 0;  // path entries this level added
    bool control = false;
  };
  std::vector<std::uint32_t> path;
  std::vector<Level> stack{{&container}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.element->children.size()) {
      if (top.control) walk.close_control();
      path.resize(path.size() - top.pushed);
      stack.pop_back();
      continue;
    }
    const XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    const std::size_t before = path.size();
    path.push_back(top.ordinal++);
    const XmlElement* enter = nullptr;
    bool control = false;
    if (const auto content = reader::content_in_place_of(*child)) {
      if (*content != nullptr && *content != child) path.push_back(element_ordinal_of(*child, *content));
      enter = *content;
    } else if (xml::qname_matches(child->name, "w", "sdt")) {
      walk.open_control(*child, path);
      enter = xml::find_child(*child, "w", "sdtContent");
      if (enter == nullptr) {
        walk.close_control();
      } else {
        path.push_back(element_ordinal_of(*child, enter));
        control = true;
      }
    } else if (xml::qname_matches(child->name, "w", local)) {
      item(*child, path);
      ++walk.items;
    }
    if (enter != nullptr) {
      stack.push_back({enter, 0, 0, path.size() - before, control});
      continue;
    }
    path.resize(before);
  }
}

}  // namespace

void find_table_controls(const xml::XmlElement& table, const std::vector<std::uint32_t>& table_path,
                         const AnchorPart& part, std::vector<TableControl>& out) {
  struct Row {
    const XmlElement* element;
    std::vector<std::uint32_t> path;
  };
  std::vector<Row> rows;
  RangeWalk row_walk{table_path, part, out};
  walk_wrapped(table, "tr", row_walk, [&](const XmlElement& tr, const std::vector<std::uint32_t>& path) {
    rows.push_back({&tr, path});
  });
  for (std::uint32_t r = 0; r < rows.size(); ++r) {
    std::vector<std::uint32_t> row_path = table_path;
    row_path.insert(row_path.end(), rows[r].path.begin(), rows[r].path.end());
    RangeWalk cell_walk{row_path, part, out, r, true};
    walk_wrapped(*rows[r].element, "tc", cell_walk, [](const XmlElement&, const std::vector<std::uint32_t>&) {});
  }
}

bool may_wrap_rows_or_cells(const xml::XmlElement& sdt) {
  const XmlElement* content = xml::find_child(sdt, "w", "sdtContent");
  if (content == nullptr) return true;
  const std::vector<const XmlElement*> children = reader::collect_block_children(*content, false);
  if (children.empty()) return true;
  for (const XmlElement* child : children) {
    const std::string_view name = xml::local_name(child->name);
    if (name == "tr" || name == "tc") return true;
  }
  return false;
}

}  // namespace qo::source

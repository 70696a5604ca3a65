/*
 * Replaces the opaque drawing placeholders of a run with the items read from its source element.
 * The source is walked first, giving one list of items per drawing object, and the run's content
 * is then rebuilt by pairing the n-th placeholder with the n-th list. That pairing is purely by
 * position, so both sides must agree on which children count as a drawing. Items that are not
 * placeholders keep their place, and a placeholder stays when its object could only be read as a
 * placeholder again.
 */
#include "package/reader/drawing/run_drawings.h"

#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "package/reader/drawing/drawing_object_reader.h"
#include "package/reader/content/subtree_walks.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using Items = std::vector<model::RunContent>;
using ItemsResult = std::expected<Items, package::DocxParseError>;

// Compares local names, so the namespace prefix plays no part.
bool is_drawing_object(std::string_view name) {
  const std::string_view local = xml::local_name(name);
  return local == "drawing" || local == "pict" || local == "object";
}

// Every drawing object directly inside one branch of an alternate content, concatenated.
ItemsResult read_branch(const XmlElement& branch, DrawingReadContext& context) {
  Items items;
  for (const xml::XmlNode& node : branch.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr || !is_drawing_object(child->name)) continue;
    auto item = read_drawing_object(*child, context);
    if (!item) return std::unexpected(std::move(item.error()));
    // A drawing that was read without error but gave no item adds nothing, which lets the caller
    // tell an empty branch from a useful one.
    if (*item) items.push_back(std::move(**item));
  }
  return items;
}

// The first branch with the given local name whose drawings give an item; Requires is not read.
ItemsResult read_first_branch(const XmlElement& alternate, std::string_view branch_name,
                              DrawingReadContext& context) {
  for (const xml::XmlNode& node : alternate.children) {
    const XmlElement* branch = node.as_element();
    if (branch == nullptr || xml::local_name(branch->name) != branch_name) continue;
    auto items = read_branch(*branch, context);
    // Stops at an error as well as at the first result with items; only a branch that read cleanly
    // and came out empty lets the next one be tried.
    if (!items || !items->empty()) return items;
  }
  return Items{};
}

// Fallback is read only when no Choice gave an item. A placeholder item counts too, so a Choice
// that yields just that ends the search.
ItemsResult read_alternate_content(const XmlElement& alternate, DrawingReadContext& context) {
  auto chosen = read_first_branch(alternate, "Choice", context);
  if (!chosen || !chosen->empty()) return chosen;
  return read_first_branch(alternate, "Fallback", context);
}

// Decides whether an alternate content gets an entry at all. One without a drawing below it must
// be skipped, or every later entry would shift by one placeholder.
bool holds_drawing_object(const XmlElement& alternate) {
  for (const xml::XmlNode& node : alternate.children) {
    if (contains_drawing_object(node)) return true;
  }
  return false;
}

// One entry per placeholder the run-content reader kept, in document order.
std::expected<std::vector<Items>, package::DocxParseError> read_objects(const XmlElement& source,
                                                                        DrawingReadContext& context) {
  std::vector<Items> objects;
  for (const xml::XmlNode& node : source.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (is_drawing_object(child->name)) {
      auto item = read_drawing_object(*child, context);
      if (!item) return std::unexpected(std::move(item.error()));
      // The entry is added even if the object gave no item. With three drawings of which the
      // second gives nothing, the third still lands on the third placeholder.
      objects.emplace_back();
      if (*item) objects.back().push_back(std::move(**item));
    } else if (xml::local_name(child->name) == "AlternateContent" && holds_drawing_object(*child)) {
      auto items = read_alternate_content(*child, context);
      if (!items) return std::unexpected(std::move(items.error()));
      objects.push_back(std::move(*items));
    }
  }
  return objects;
}

// Takes over the markup string by move, so the placeholder that held it must not be used
// afterwards. Items other than a Drawing or Shape leave the string alone.
void keep_source_markup(model::RunContent& item, std::string& markup) {
  if (auto* drawing = std::get_if<model::run_content::Drawing>(&item)) {
    drawing->kept = model::KeptMarkup<model::Image>::keep(std::move(markup), drawing->image.get());
  } else if (auto* shape = std::get_if<model::run_content::Shape>(&item)) {
    shape->kept = model::KeptMarkup<model::Shape>::keep(std::move(markup), shape->shape.get());
  }
}

}  // namespace

std::expected<void, package::DocxParseError> read_run_drawings(model::Run& run,
                                                               const XmlElement& source,
                                                               DrawingReadContext& context) {
  // Everything is read before any item is moved, so an error returned here finds the run's content
  // still in its original order and complete.
  auto objects = read_objects(source, context);
  if (!objects) return std::unexpected(std::move(objects.error()));
  if (objects->empty()) return {};
  model::RunContentList content;
  content.reserve(run.content.size());
  std::size_t next = 0;
  for (model::RunContent& item : run.content) {
    const bool placeholder = std::holds_alternative<model::run_content::OpaqueDrawing>(item);
    // Placeholders beyond the last entry are passed through unchanged.
    if (!placeholder || next >= objects->size()) {
      content.push_back(std::move(item));
      continue;
    }
    Items& read = (*objects)[next];
    if (read.size() == 1 && is_kept_drawing_placeholder(read.front())) {
      // A drawing no reader could make a record of stays as the markup it was read from.
      content.push_back(std::move(item));
      ++next;
      continue;
    }
    // Among several items, or none, placeholders are dropped and only the real records go into the
    // run. The size test that follows therefore counts records alone.
    std::erase_if(read, is_kept_drawing_placeholder);
    // A lone picture or shape keeps the markup it stands for, so an unedited save replays it.
    if (read.size() == 1) keep_source_markup(read.front(), *std::get<model::run_content::OpaqueDrawing>(item).xml);
    for (model::RunContent& one : read) content.push_back(std::move(one));
    ++next;
  }
  run.content = std::move(content);
  return {};
}

}  // namespace qo::reader

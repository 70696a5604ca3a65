/*
 * Reads a part's text once to find its root, the root's direct children and the place for new
 * ones, then collects additions apart from that text. `open` has to reach the root's end, or a
 * self-closing root, before the editor becomes editable. `add` writes each new child into a
 * pending string and into the child list, and `store` joins the pending string with the untouched
 * text and puts the part back.
 */
#include "package/writer/list_part_editor.h"

#include "common/utf8.h"
#include "package/writer/markup_scan.h"
#include "package/writer/save_error.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

std::string_view list_part_local_name(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

const std::string* ListPartChild::attribute(std::string_view name) const {
  for (const auto& [key, value] : attributes) {
    if (key == name) return &value;
  }
  return nullptr;
}

ListPartEditor ListPartEditor::open(const PackageParts& parts, std::string part_name,
                                    std::string_view absent_text) {
  ListPartEditor editor;
  editor.part_name_ = std::move(part_name);
  const auto bytes = parts.get_part(editor.part_name_);
  if (bytes) {
    const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Each early return leaves `editable_` false. Children read before a scan failure stay in the
    // list.
    if (!is_valid_utf8(raw)) return editor;
    editor.text_.assign(raw);
  } else {
    editor.text_.assign(absent_text);
  }
  // The scanner reads through a view of `text_`, so that string must not change during the loop.
  const std::string_view text = editor.text_;
  MarkupScanner scanner(text);
  std::size_t depth = 0;
  bool root_seen = false;
  for (;;) {
    const MarkupScanner::Step step = scanner.next();
    if (step == MarkupScanner::Step::Failed) return editor;
    if (step == MarkupScanner::Step::Done) break;
    const MarkupTag& tag = scanner.tag();
    if (!root_seen) {
      if (tag.is_end) return editor;
      root_seen = true;
      editor.root_name_.assign(tag.name);
      const std::size_t colon = tag.name.find(':');
      if (colon != std::string_view::npos) editor.prefix_.assign(tag.name.substr(0, colon + 1));
      editor.root_tag_start_ = tag.start;
      editor.root_tag_end_ = tag.end;
      if (tag.is_self_closing) {
        editor.self_closing_root_ = true;
        editor.insert_at_ = tag.end;
        editor.editable_ = true;
        break;
      }
      depth = 1;
      continue;
    }
    if (tag.is_end) {
      // Depth counts the open elements with the root as 1, so the end tag that brings it to 0 is
      // the root's. Scanning stops there, and `store` copies whatever follows.
      if (--depth == 0) {
        editor.insert_at_ = tag.start;
        editor.editable_ = true;
        break;
      }
      continue;
    }
    // Only a tag met at depth 1 is a direct child; an element inside that child is met at depth 2
    // and only counted.
    if (depth == 1) {
      ListPartChild child;
      child.local_name.assign(list_part_local_name(tag.name));
      for (const MarkupAttribute& attribute : tag.attributes) {
        auto value = unescape_markup_value(attribute_value(text, attribute));
        // A value that cannot be unescaped loses just this attribute; the child is still listed.
        if (!value) continue;
        child.attributes.emplace_back(std::string(attribute.name), std::move(*value));
      }
      editor.children_.push_back(std::move(child));
    }
    if (!tag.is_self_closing) ++depth;
  }
  return editor;
}

std::expected<void, SaveError> ListPartEditor::add(
    std::string_view local_name, std::span<const std::pair<std::string_view, std::string_view>> attributes) {
  if (!editable_) return std::unexpected(save_error_owned("cannot edit " + part_name_));
  // The names are written unescaped, so the caller must pass valid XML names; only values are
  // escaped.
  added_ += '<';
  added_ += prefix_;
  added_ += local_name;
  ListPartChild child;
  child.local_name.assign(local_name);
  for (const auto& [name, value] : attributes) {
    added_ += ' ';
    added_ += name;
    added_ += "=\"";
    xml::escape_xml_attribute_into(value, added_);
    added_ += '"';
    child.attributes.emplace_back(std::string(name), std::string(value));
  }
  added_ += "/>";
  // Listing the child at once lets later lookups see it before `store` runs.
  children_.push_back(std::move(child));
  return {};
}

void ListPartEditor::store(PackageParts& parts) const {
  if (added_.empty()) return;
  const std::string_view text = text_;
  std::string out;
  // The 3 covers the bytes around the root's name in the end tag that an opened self-closing root
  // gains.
  out.reserve(text.size() + added_.size() + root_name_.size() + 3);
  if (self_closing_root_) {
    // Drop the tag's ">", then its "/", then the white space before it.
    std::string_view tag = text.substr(root_tag_start_, root_tag_end_ - root_tag_start_);
    tag.remove_suffix(1);
    if (tag.ends_with('/')) tag.remove_suffix(1);
    while (!tag.empty() && is_markup_space(tag.back())) tag.remove_suffix(1);
    out.append(text.substr(0, root_tag_start_));
    out.append(tag);
    out += '>';
    out += added_;
    out += "</";
    out += root_name_;
    out += '>';
    out.append(text.substr(root_tag_end_));
  } else {
    out.append(text.substr(0, insert_at_));
    out += added_;
    out.append(text.substr(insert_at_));
  }
  parts.put_part(part_name_, out);
}

}  // namespace qo::writer

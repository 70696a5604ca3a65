#pragma once
// A kept part made of one root and a flat list of child elements (a relationships part, the
// content types), edited as text: the children are read with the lexical scanner, by local name
// under any prefix and with values in either quote; new children go just before the root's end
// tag (a self-closing root is opened first) and take the root's prefix. Every other byte of the
// part stays as it was. A part that is not UTF-8, that the scanner cannot read or whose root is
// never closed is carried as it is; adding to it fails with "cannot edit {part}".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"

namespace qo::writer {

struct ListPartChild {
  std::string local_name;
  // Unescaped attribute values by attribute name as written (prefixed names stay prefixed).
  std::vector<std::pair<std::string, std::string>> attributes;

  const std::string* attribute(std::string_view name) const;
};

class ListPartEditor {
 public:
  // Reads the part's current bytes, or `absent_text` when the package lacks the part. Children
  // are the root's direct child elements.
  static ListPartEditor open(const PackageParts& parts, std::string part_name,
                             std::string_view absent_text);

  const std::string& part_name() const { return part_name_; }
  const std::vector<ListPartChild>& children() const { return children_; }

  // Appends a child: the element name is the root's prefix and `local_name`, the attributes are
  // written in order with escaped values. Fails when the part cannot be edited.
  std::expected<void, SaveError> add(
      std::string_view local_name, std::span<const std::pair<std::string_view, std::string_view>> attributes);

  bool changed() const { return !added_.empty(); }
  // Puts the edited text when something was added.
  void store(PackageParts& parts) const;

 private:
  std::string part_name_;
  std::string text_;
  std::string prefix_;     // the root's prefix with its colon, or empty
  std::string root_name_;  // as written
  std::vector<ListPartChild> children_;
  std::size_t root_tag_start_ = 0;
  std::size_t root_tag_end_ = 0;
  std::size_t insert_at_ = 0;  // the "<" of the root's end tag
  bool self_closing_root_ = false;
  bool editable_ = false;
  std::string added_;
};

}  // namespace qo::writer

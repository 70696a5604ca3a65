/*
 * Converts a parsed document into one canonical object value, or into the first error met on the
 * way. canonical_document_value is the outermost step: it nests canonical_package, which nests
 * canonical_body, and each gathers its keys in a MemberList of its own. A failure in an inner
 * object comes back as a failed result, which the outer list records in turn, so it reaches the
 * caller in place of a partial object. Optional parts that are unset leave their key out
 * altogether.
 */
#include "parse/model/canonical_document.h"

#include <utility>

#include "common/json/value.h"
#include "parse/model/canonical_parts.h"
#include "parse/model/comment_json.h"
#include "parse/model/font_table_json.h"
#include "parse/model/model_codecs.h"
#include "parse/model/note_json.h"
#include "parse/model/numbering_json.h"
#include "parse/model/settings_json.h"
#include "parse/model/style_sheet_json.h"
#include "parse/model/theme_json.h"

namespace qo::model {
namespace {

// Collects members and stops at the first failure, keeping that failure.
class MemberList {
 public:
  // After a failed member has set failure_, the second test is false, so the result is
  // dereferenced only when it holds a value.
  void add(CanonicalMemberResult member) {
    if (!failure_ && !member) failure_ = std::move(member.error());
    if (!failure_) members_.push_back(std::move(*member));
  }
  void add(std::string_view key, CanonicalResult value) {
    if (!failure_ && !value) failure_ = std::move(value.error());
    if (!failure_) members_.push_back({std::string(key), std::move(*value)});
  }
  // Arguments are evaluated before add runs, so callers test this first to avoid converting a part
  // whose result would be dropped.
  bool failed() const { return failure_.has_value(); }
  // Moves the members or the error out, so the list must not be used afterwards.
  CanonicalResult object() && {
    if (failure_) return std::unexpected(std::move(*failure_));
    return CanonicalValue::object(std::move(members_));
  }

 private:
  std::vector<CanonicalMember> members_;
  // Once set it is never replaced, and members_ stops growing.
  std::optional<qo::xml::DocxParseError> failure_;
};

CanonicalResult canonical_body(const ParsedBody& body) {
  MemberList members;
  members.add("content", canonical_from_json_value(json::write_value(body.content, kBlockList)));
  if (body.sections && !members.failed()) {
    auto sections = canonical_sections(body);
    if (sections) {
      members.add("sections", CanonicalValue::array(std::move(*sections)));
    } else {
      // The error is wrapped again because canonical_sections yields a sequence, not the
      // CanonicalResult that add takes.
      members.add("sections", std::unexpected(std::move(sections.error())));
    }
  }
  if (body.final_section_properties && !members.failed()) {
    members.add(canonical_section_properties_member("finalSectionProperties",
                                                    *body.final_section_properties));
  }
  if (body.comments && !members.failed()) {
    members.add("comments", canonical_from_json_value(comment_list_to_json_value(*body.comments)));
  }
  return std::move(members).object();
}

// An unset list adds no key, whereas a set but empty one is still converted and added.
void add_note_list(MemberList& members, std::string_view key,
                   const std::optional<std::vector<Note>>& notes) {
  if (notes && !members.failed()) members.add(canonical_notes_member(key, *notes));
}

// The items are already built when this is called, so the check saves only collecting them into a
// map.
void add_entry_map(MemberList& members, std::string_view key, const CanonicalMemberSequence& items) {
  if (!members.failed()) members.add(key, collect_canonical_map(items));
}

// A package without styles, headers, footers or notes gives eight members, document through
// charts; the relationships, media and charts keys are added even when their entries are empty.
CanonicalResult canonical_package(const DocxPackage& package) {
  MemberList members;
  members.add("document", canonical_body(package.document));
  if (!members.failed()) members.add("theme", canonical_from_json_value(theme_to_json_value(package.theme)));
  if (!members.failed()) {
    members.add("numbering",
                canonical_from_json_value(numbering_definitions_to_json_value(package.numbering)));
  }
  if (!members.failed()) {
    members.add("settings", canonical_from_json_value(settings_to_json_value(package.settings)));
  }
  if (!members.failed()) {
    members.add("fontTable", canonical_from_json_value(font_table_to_json_value(package.font_table)));
  }
  add_entry_map(members, "relationships", canonical_relationships(package.relationship_entries));
  add_entry_map(members, "media", canonical_images(package.media_entries));
  add_entry_map(members, "charts", canonical_drawings(package.chart_entries));
  if (package.styles && !members.failed()) members.add(styles_canonical_member(*package.styles));
  if (package.header_entries) {
    add_entry_map(members, "headers", canonical_headers_footers(*package.header_entries));
  }
  if (package.footer_entries) {
    add_entry_map(members, "footers", canonical_headers_footers(*package.footer_entries));
  }
  add_note_list(members, "footnotes", package.footnotes);
  add_note_list(members, "endnotes", package.endnotes);
  add_note_list(members, "footnoteSeparators", package.footnote_separators);
  add_note_list(members, "endnoteSeparators", package.endnote_separators);
  return std::move(members).object();
}

}  // namespace

// Pairs the key with its value, so the result goes through the one-argument add.
CanonicalMemberResult canonical_notes_member(std::string_view key, const std::vector<Note>& notes) {
  return canonical_member_from_json_value(key, notes_to_json_value(notes));
}

CanonicalMemberResult styles_canonical_member(const StyleSheet& styles) {
  return canonical_member_from_json_value("styles", style_sheet_to_json_value(styles));
}

// If the package fails to convert, its error is returned and the bytes, template variables and
// warnings are not converted.
CanonicalResult canonical_document_value(const ParsedDocx& document,
                                         std::span<const std::uint8_t> package_bytes) {
  MemberList members;
  members.add("package", canonical_package(document.package));
  if (!members.failed()) {
    members.add("originalBuffer", CanonicalValue::binary({package_bytes.begin(), package_bytes.end()}));
  }
  if (document.template_variables && !members.failed()) {
    members.add(canonical_text_list_member("templateVariables", *document.template_variables));
  }
  if (document.warnings && !members.failed()) {
    members.add(canonical_text_list_member("warnings", *document.warnings));
  }
  return std::move(members).object();
}

}  // namespace qo::model

/*
 * Turns a parsed document and its package bytes into one tree of canonical values.
 * canonical_document_value() builds the outer object, canonical_package() the parts below it and
 * canonical_body() the main text, each collecting its members in a MemberList. Most records pass
 * through their JSON form first, while relationships, media, charts, headers and footers are
 * pulled from sequences into Maps. The first failure stops further building and travels up as the
 * result of the whole call.
 */
#include "package/canonical_document.h"

#include <utility>

#include "common/json/value.h"
#include "package/canonical_parts.h"
#include "model/json/stories/comment_json.h"
#include "model/json/parts/font_table_json.h"
#include "model/json/support/model_codecs.h"
#include "model/json/stories/note_json.h"
#include "model/json/parts/numbering_json.h"
#include "model/json/parts/settings_json.h"
#include "model/json/parts/style_sheet_json.h"
#include "model/json/parts/theme_json.h"

namespace qo::model {
namespace {

// Collects members; after the first failure nothing more is built and that failure is kept.
class MemberList {
 public:
  // `build` gives a CanonicalMemberResult; it runs only while nothing has failed.
  template <class Build>
  void add(Build build) {
    // The builder runs within this call or not at all, which is why the callers' lambdas can
    // capture locals and temporaries by reference.
    if (failure_) return;
    CanonicalMemberResult member = build();
    if (member) {
      members_.push_back(std::move(*member));
    } else {
      failure_ = std::move(member.error());
    }
  }
  // `build` gives the JSON value of a record, converted under `key`.
  template <class Build>
  void add_json(std::string_view key, Build build) {
    add([&] { return canonical_member_from_json_value(key, build()); });
  }
  // Callable only on an rvalue, since it moves the members or the failure out and leaves the list
  // spent. Repeated keys are not looked for here; write_canonical_json() reports them.
  CanonicalResult object() && {
    if (failure_) return std::unexpected(std::move(*failure_));
    return CanonicalValue::object(std::move(members_));
  }

 private:
  std::vector<CanonicalMember> members_;
  std::optional<qo::package::DocxParseError> failure_;
};

// Pairs a key with an already built value; an error passes through unchanged, without the key
// being added to it.
CanonicalMemberResult member_of(std::string_view key, CanonicalResult value) {
  if (!value) return std::unexpected(std::move(value.error()));
  return CanonicalMember{std::string(key), std::move(*value)};
}

CanonicalResult canonical_body(const ParsedBody& body) {
  MemberList members;
  members.add_json("content", [&] { return json::write_value(body.content, kBlockList); });
  // An absent optional leaves its member out instead of writing null, so absent and
  // present-but-empty lists give different trees and therefore different digests.
  if (body.sections) {
    members.add([&]() -> CanonicalMemberResult {
      auto sections = canonical_sections(body);
      if (!sections) return std::unexpected(std::move(sections.error()));
      return CanonicalMember{"sections", CanonicalValue::array(std::move(*sections))};
    });
  }
  if (body.final_section_properties) {
    members.add([&] {
      return canonical_section_properties_member("finalSectionProperties",
                                                 *body.final_section_properties);
    });
  }
  if (body.comments) {
    members.add_json("comments", [&] { return comment_list_to_json_value(*body.comments); });
  }
  return std::move(members).object();
}

// The sequence is created by the caller even after an earlier failure, but it is pulled only
// inside the builder, so no entry is converted then.
void add_entry_map(MemberList& members, std::string_view key, const CanonicalMemberSequence& items) {
  members.add([&] { return member_of(key, collect_canonical_map(items)); });
}

void add_note_list(MemberList& members, std::string_view key,
                   const std::optional<std::vector<Note>>& notes) {
  if (notes) members.add([&] { return canonical_notes_member(key, *notes); });
}

// The order of these calls decides which failure is reported when several parts would fail. It
// doesn't affect the digest, because the writer sorts object members by key. The order of entries
// inside the Maps does count, as Maps are written as built.
CanonicalResult canonical_package(const DocxPackage& package) {
  MemberList members;
  members.add([&] { return member_of("document", canonical_body(package.document)); });
  members.add_json("theme", [&] { return theme_to_json_value(package.theme); });
  members.add_json("numbering", [&] { return numbering_definitions_to_json_value(package.numbering); });
  members.add_json("settings", [&] { return settings_to_json_value(package.settings); });
  members.add_json("fontTable", [&] { return font_table_to_json_value(package.font_table); });
  add_entry_map(members, "relationships", canonical_relationships(package.relationship_entries));
  add_entry_map(members, "media", canonical_images(package.media_entries));
  add_entry_map(members, "charts", canonical_drawings(package.chart_entries));
  // Styles, headers, footers and the four note lists are optional and appear only when the package
  // holds them; the members added above are present even when their records are empty.
  if (package.styles) members.add([&] { return styles_canonical_member(*package.styles); });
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

CanonicalMemberResult canonical_notes_member(std::string_view key, const std::vector<Note>& notes) {
  return canonical_member_from_json_value(key, notes_to_json_value(notes));
}

CanonicalMemberResult styles_canonical_member(const StyleSheet& styles) {
  return canonical_member_from_json_value("styles", style_sheet_to_json_value(styles));
}

// The result has "package" and "originalBuffer", plus "templateVariables" and "warnings" when the
// document carries them. Warnings are thus part of the digest: a changed warning text changes it
// even for identical package bytes.
CanonicalResult canonical_document_value(const ParsedDocx& document,
                                         std::span<const std::uint8_t> package_bytes) {
  MemberList members;
  members.add([&] { return member_of("package", canonical_package(document.package)); });
  members.add([&] {
    // The bytes are copied into the tree, so the span need only stay valid during this call, at
    // the cost of a second copy of the package in memory. Two packages that parse alike but differ
    // in bytes get different digests.
    return CanonicalMember{"originalBuffer",
                           CanonicalValue::binary({package_bytes.begin(), package_bytes.end()})};
  });
  if (document.template_variables) {
    members.add([&] {
      return canonical_text_list_member("templateVariables", *document.template_variables);
    });
  }
  if (document.warnings) {
    members.add([&] { return canonical_text_list_member("warnings", *document.warnings); });
  }
  return std::move(members).object();
}

}  // namespace qo::model

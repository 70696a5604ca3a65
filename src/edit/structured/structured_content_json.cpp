// JSON form of the structured content document, its stories, story uses and comment metadata.
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/codecs.h"
#include "edit/structured/structured_content.h"

namespace qo::structured {

namespace {

using json::Presence;

// "schemaVersion": an unsigned 8-bit integer, refused at once unless it is the version this
// system reads, before any later key is looked at.
json::Status read_schema_version(const json::TypeCodec&, json::Input& in, void* dst) {
  // kU8 checks the type and range and stores the number in dst, so a number that does not fit in
  // eight bits returns kU8's own error and never reaches the version test.
  if (auto s = json::kU8.read(json::kU8, in, dst); !s) return s;
  // The number is read back from dst, which means that dst already holds the rejected version when
  // this function fails.
  const auto version = *static_cast<const std::uint8_t*>(dst);
  if (version == kSchemaVersion) return json::ok();
  // std::to_string promotes the 8-bit value to int, so it prints as a number and not as a
  // character. Version 2 gives "structured content schema version 2 is not supported; expected 1".
  return std::unexpected(json::custom("structured content schema version " + std::to_string(version) +
                                      " is not supported; expected " + std::to_string(kSchemaVersion)));
}
// The stored number is written as it stands; the version test belongs to reading alone. A record
// must keep schema_version at kSchemaVersion for its text to be readable again.
void write_schema_version(const json::TypeCodec&, json::Emitter& out, const void* src) {
  out.u64(*static_cast<const std::uint8_t*>(src));
}
json::Value schema_version_value(const json::TypeCodec&, const void* src) {
  return json::Value(*static_cast<const std::uint8_t*>(src));
}
// This codec is put together by hand from the three functions above, in the order read, write,
// value. Using json::kU8 for the field instead would accept any version from 0 to 255.
constinit const json::Codec<std::uint8_t> kSchemaVersionJson{
    json::TypeCodec{"u8", &read_schema_version, &write_schema_version, &schema_version_value}};

// As in the other name tables below, the index is the enumerator's value: RevisionView::Markup is
// 2 and becomes "markup". Inserting an enumerator in the middle without its name here shifts all
// the later ones.
constexpr std::string_view kRevisionViewNames[] = {"accepted", "original", "markup"};
constexpr json::EnumDesc kRevisionViewEnum{kRevisionViewNames};
constinit const json::Codec<RevisionView> kRevisionViewJson =
    json::enum_codec<RevisionView>(kRevisionViewEnum);

constexpr std::string_view kAnchorScopeNames[] = {"session", "snapshot"};
constexpr json::EnumDesc kAnchorScopeEnum{kAnchorScopeNames};

// StoryCategory and StoryKind run in the same order and both have six names, so the size of a
// table does not show a mix-up. Value 1 is "headers" here and "header" in kStoryKindNames.
constexpr std::string_view kStoryCategoryNames[] = {"body",      "headers",  "footers",
                                                    "footnotes", "endnotes", "comments"};
constexpr json::EnumDesc kStoryCategoryEnum{kStoryCategoryNames};

constexpr std::string_view kStoryKindNames[] = {"body",     "header",  "footer",
                                                "footnote", "endnote", "comment"};
constexpr json::EnumDesc kStoryKindEnum{kStoryKindNames};
constinit const json::Codec<StoryKind> kStoryKindJson = json::enum_codec<StoryKind>(kStoryKindEnum);

constexpr std::string_view kStoryUseVariantNames[] = {"default", "first", "even"};
constexpr json::EnumDesc kStoryUseVariantEnum{kStoryUseVariantNames};
constinit const json::Codec<StoryUseVariant> kStoryUseVariantJson =
    json::enum_codec<StoryUseVariant>(kStoryUseVariantEnum);

// Codecs local to this file have no earlier declaration, so each must be defined before the field
// table that uses it. The file therefore builds from the inside out: comment metadata and story
// uses, then stories, then the document.
constinit const json::Codec<std::vector<Anchor>> kAnchorListJson = json::list_of(kAnchorJson);

// Optional goes with the std::optional members. The anchors are a vector, which can be empty but
// not absent, and so carry no such marker.
constexpr json::FieldDesc kCommentMetadataFields[] = {
    json::field<&CommentMetadata::id>("id", json::kString),
    json::field<&CommentMetadata::author>("author", kOptionalStringJson, Presence::Optional),
    json::field<&CommentMetadata::date>("date", kOptionalStringJson, Presence::Optional),
    json::field<&CommentMetadata::parent_id>("parentId", kOptionalStringJson, Presence::Optional),
    json::field<&CommentMetadata::resolved>("resolved", json::kBool),
    json::field<&CommentMetadata::anchors>("anchors", kAnchorListJson),
};
constexpr json::RecordDesc kCommentMetadataDesc{"struct CommentMetadata", kCommentMetadataFields};
constinit const json::Codec<CommentMetadata> kCommentMetadataJson =
    json::record_codec<CommentMetadata>(kCommentMetadataDesc);
// The wrapper is needed because ExportStory::comment is a std::optional, while
// kCommentMetadataJson handles a plain CommentMetadata.
constinit const json::Codec<std::optional<CommentMetadata>> kOptionalCommentJson =
    json::optional_of(kCommentMetadataJson);

constexpr json::FieldDesc kStoryUseFields[] = {
    json::field<&StoryUse::section_index>("sectionIndex", json::kU32),
    json::field<&StoryUse::variant>("variant", kStoryUseVariantJson),
};
constexpr json::RecordDesc kStoryUseDesc{"struct StoryUse", kStoryUseFields};
constinit const json::Codec<StoryUse> kStoryUseJson = json::record_codec<StoryUse>(kStoryUseDesc);
constinit const json::Codec<std::vector<StoryUse>> kStoryUseListJson = json::list_of(kStoryUseJson);

// No rule ties the members to the story's kind here: noteId, comment and uses are handled alike
// for all kinds, and it is up to the builder of the story to fill in those that fit.
constexpr json::FieldDesc kExportStoryFields[] = {
    json::field<&ExportStory::story>("story", json::kString),
    json::field<&ExportStory::kind>("kind", kStoryKindJson),
    json::field<&ExportStory::part>("part", kOptionalStringJson, Presence::Optional),
    json::field<&ExportStory::note_id>("noteId", kOptionalStringJson, Presence::Optional),
    json::field<&ExportStory::comment>("comment", kOptionalCommentJson, Presence::Optional),
    json::field<&ExportStory::uses>("uses", kStoryUseListJson),
    json::field<&ExportStory::blocks>("blocks", kBlockListJson),
};
constexpr json::RecordDesc kExportStoryDesc{"struct ExportStory", kExportStoryFields};
constinit const json::Codec<ExportStory> kExportStoryJson = json::record_codec<ExportStory>(kExportStoryDesc);
constinit const json::Codec<std::vector<ExportStory>> kExportStoryListJson = json::list_of(kExportStoryJson);

// The version uses the checking codec and not json::kU8; this entry is what makes a document with
// another version fail. The codecs for the anchor scope, the category list and the diagnostics are
// defined after this table and are usable here through their declarations in codecs.h.
constexpr json::FieldDesc kDocumentFields[] = {
    json::field<&DocxStructuredContent::schema_version>("schemaVersion", kSchemaVersionJson),
    json::field<&DocxStructuredContent::revision_view>("revisionView", kRevisionViewJson),
    json::field<&DocxStructuredContent::anchor_scope>("anchorScope", kAnchorScopeJson),
    json::field<&DocxStructuredContent::included_stories>("includedStories", kStoryCategoryListJson),
    json::field<&DocxStructuredContent::include_formatting>("includeFormatting", json::kBool),
    json::field<&DocxStructuredContent::stories>("stories", kExportStoryListJson),
    json::field<&DocxStructuredContent::diagnostics>("diagnostics", kDiagnosticListJson),
    json::field<&DocxStructuredContent::truncated>("truncated", json::kBool),
};
constexpr json::RecordDesc kDocumentDesc{"struct DocxStructuredContent", kDocumentFields};
constinit const json::Codec<DocxStructuredContent> kDocumentJson =
    json::record_codec<DocxStructuredContent>(kDocumentDesc);

}  // namespace

// These four stand outside the unnamed namespace because codecs.h declares them for other files
// too. Moving them inside would create separate objects and leave the declared ones undefined.
constinit const json::Codec<AnchorScope> kAnchorScopeJson = json::enum_codec<AnchorScope>(kAnchorScopeEnum);
constinit const json::Codec<StoryCategory> kStoryCategoryJson =
    json::enum_codec<StoryCategory>(kStoryCategoryEnum);
constinit const json::Codec<std::vector<StoryCategory>> kStoryCategoryListJson =
    json::list_of(kStoryCategoryJson);
constinit const json::Codec<std::vector<Diagnostic>> kDiagnosticListJson = json::list_of(kDiagnosticJson);

// StoryUse and ExportStory have no deserialize of their own; they are read as parts of a document,
// through the list codecs in its field tables.
void StoryUse::serialize(json::Emitter& out) const { json::write_to(out, *this, kStoryUseJson); }
std::uint64_t StoryUse::json_len() const { return json::text_length(*this, kStoryUseJson); }

void ExportStory::serialize(json::Emitter& out) const { json::write_to(out, *this, kExportStoryJson); }
std::uint64_t ExportStory::json_len() const { return json::text_length(*this, kExportStoryJson); }

void DocxStructuredContent::serialize(json::Emitter& out) const { json::write_to(out, *this, kDocumentJson); }
// The length comes from the same codec as serialize, so a change to kDocumentFields reaches both
// at once.
std::uint64_t DocxStructuredContent::json_len() const { return json::text_length(*this, kDocumentJson); }
// Reading starts from text and not from a parsed json::Content as in ListInfo, so an unsupported
// version can end the work before the rest of the document is parsed.
json::Result<DocxStructuredContent> DocxStructuredContent::deserialize(std::string_view text) {
  return json::read_text(text, kDocumentJson);
}

}  // namespace qo::structured

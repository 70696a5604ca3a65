/*
 * Carries a failed edit as a value: each struct holds the details of one failure, and a variant
 * wraps the structs of one namespace. Functions return the wrapper through `std::expected`, and
 * callers can branch on the alternative's type or position, or ask for a message. The two
 * namespaces reuse several names for distinct types, so a failure of one wrapper has to be
 * converted before the other can hold it. Positions follow the order of each variant's list, so
 * inserting or reordering alternatives renumbers those behind the change.
 */
#pragma once
// The two error types of editing: `EditingDocError` for the editing document, its stories,
// comments and anchors; `EditOpError` for the operations on top of it. An operation working
// through the editing document converts the first into the second with `to_edit_op_error`.
#include <cstdint>
#include <string>
#include <variant>

namespace qo::edit {

// Short name of the editing document's replicated layer in messages.
inline constexpr const char* kCrdtName = "CRDT";

namespace doc_error {
struct StoryExists { std::string story; };
// Does not prove that the name is free: `insert_stories` refuses a name holding something other
// than a text, while the lookup reports that same name with this error.
struct StoryNotFound { std::string story; };
struct CommentNotFound { std::string comment_id; };
struct ParagraphNotFound { std::string para_id; };
struct InvalidRange { std::uint32_t start; std::uint32_t end; };
struct IndexOutsideStory { std::uint32_t index; std::uint32_t length; };
struct PilcrowExpected { std::string story; std::uint32_t index; };
// Has no namesake in `op_error`, and neither has `InvalidStateVector`, so the conversion has to
// pick a different alternative for these two.
struct FinalParagraphMerge { std::string story; std::uint32_t index; };
struct InvalidComment { std::string detail; };
struct InvalidStateVector { std::string detail; };
struct InvalidUpdate { std::string detail; };
struct SchemaManagedProperty { std::string property; };
}  // namespace doc_error

// A default-constructed value holds the first alternative, `StoryExists` with an empty name. It is
// not a "no error" state; success is told by the `std::expected` around it.
struct EditingDocError {
  using Variant = std::variant<doc_error::StoryExists, doc_error::StoryNotFound,
                               doc_error::CommentNotFound, doc_error::ParagraphNotFound,
                               doc_error::InvalidRange, doc_error::IndexOutsideStory,
                               doc_error::PilcrowExpected, doc_error::FinalParagraphMerge,
                               doc_error::InvalidComment, doc_error::InvalidStateVector,
                               doc_error::InvalidUpdate, doc_error::SchemaManagedProperty>;
  Variant value;

  // Counts from 0 in the `Variant` list. `StoryExists` gives 0 here but 1 in `EditOpError`, so
  // indexes of the two types must not be compared.
  std::size_t index() const { return value.index(); }
  std::string message() const;
};

namespace op_error {
// `story_offset_position` also returns this for a text it was handed that has no pilcrow, so the
// story may exist.
struct StoryNotFound { std::string story; };
struct StoryExists { std::string story; };
struct ParagraphNotFound { std::string para_id; };
struct EmbedNotFound { std::string embed_id; };
struct CommentNotFound { std::string comment_id; };
struct TrackedChangeNotFound { std::string revision_id; };
struct StyleNotDefined { std::string style_id; };
struct SearchTextNotFound { std::string text; };
struct SearchTextAmbiguous { std::string text; std::uint64_t count; };
struct EmptyRange {};
struct InvalidRange { std::uint32_t start; std::uint32_t end; };
struct IndexOutsideStory { std::uint32_t index; std::uint32_t length; };
struct PilcrowExpected { std::string story; std::uint32_t index; };
struct FinalParagraph { std::string paragraph; };
struct FirstParagraph { std::string paragraph; };
struct OverlapsTrackedChange {};
struct NotTopLevel {};
struct InsideLockedControl {};
struct BreakInInsertedText {};
struct SchemaManagedProperty { std::string property; };
struct InvalidFormatValue { std::string detail; };
struct TableNotFound { std::uint32_t table; std::string story; };
struct InvalidTable { std::string detail; };
struct InvalidComment { std::string detail; };
struct InvalidUpdate { std::string detail; };
struct TextControlContent {};
// A new text holding a character that XML cannot carry (a C0 control other than tab, U+FFFE,
// U+FFFF, a lone surrogate).
struct UnwritableCharacter { char32_t code_point; };
}  // namespace op_error

struct EditOpError {
  using Variant = std::variant<
      op_error::StoryNotFound, op_error::StoryExists, op_error::ParagraphNotFound,
      op_error::EmbedNotFound, op_error::CommentNotFound, op_error::TrackedChangeNotFound,
      op_error::StyleNotDefined, op_error::SearchTextNotFound, op_error::SearchTextAmbiguous,
      op_error::EmptyRange, op_error::InvalidRange, op_error::IndexOutsideStory,
      op_error::PilcrowExpected, op_error::FinalParagraph, op_error::FirstParagraph,
      op_error::OverlapsTrackedChange, op_error::NotTopLevel, op_error::InsideLockedControl,
      op_error::BreakInInsertedText, op_error::SchemaManagedProperty, op_error::InvalidFormatValue,
      op_error::TableNotFound, op_error::InvalidTable, op_error::InvalidComment,
      op_error::InvalidUpdate, op_error::TextControlContent, op_error::UnwritableCharacter>;
  Variant value;

  std::size_t index() const { return value.index(); }
  std::string message() const;
};

// Takes the error by value, so a caller done with it can move its strings in.
EditOpError to_edit_op_error(EditingDocError error);

}  // namespace qo::edit

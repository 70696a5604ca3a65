/*
 * Turns the two error variants of editing, one from the document layer and one from edit
 * operations, into message text, and converts the first kind into the second. Each job is a
 * visitor struct with one overload per error alternative, which the functions at the end hand to
 * std::visit. The visitors build text with fields in it mostly through one joining helper, so
 * numbers and names come out alike in both layers. No state is shared: a message is built anew
 * from the error's fields at each call.
 */
#include "edit/core/edit_errors.h"

#include <concepts>
#include <string>

#include "common/utf8.h"

namespace qo::edit {
namespace {

// The message pieces in order: texts as held, numbers in decimal.
template <class... Parts>
std::string join(const Parts&... parts) {
  std::string out;
  auto add = [&out](const auto& part) {
    // The branch is chosen by type at compile time. Without it, `out += 12` would still compile
    // but append the single character of code 12 instead of "12". The decay strips the const
    // reference that `decltype(part)` carries, which would otherwise never count as integral. A
    // plain char is integral too, so it would come out as its number; pass one-character pieces as
    // strings.
    if constexpr (std::integral<std::decay_t<decltype(part)>>) {
      out += std::to_string(part);
    } else {
      out += part;
    }
  };
  (add(parts), ...);
  // The comma fold above runs left to right, so the pieces stand in argument order.
  return out;
}

// With `what` "update" and detail "truncated" this gives "invalid ", the name in `kCrdtName`, then
// " update: truncated".
std::string crdt_detail(const char* what, const std::string& detail) {
  return join("invalid ", kCrdtName, " ", what, ": ", detail);
}

// std::visit needs an overload for every alternative of the variant, so a new document error
// without one here fails to compile rather than going without a message.
struct DocMessage {
  std::string operator()(const doc_error::StoryExists& e) const {
    return join("story ", e.story, " already exists");
  }
  std::string operator()(const doc_error::StoryNotFound& e) const {
    return join("story ", e.story, " was not found");
  }
  std::string operator()(const doc_error::CommentNotFound& e) const {
    return join("comment ", e.comment_id, " was not found");
  }
  std::string operator()(const doc_error::ParagraphNotFound& e) const {
    return join("paragraph ", e.para_id, " was not found");
  }
  // The bounds are printed as held, even when reversed: start 7 and end 3 give "invalid range
  // 7..3".
  std::string operator()(const doc_error::InvalidRange& e) const {
    return join("invalid range ", e.start, "..", e.end);
  }
  std::string operator()(const doc_error::IndexOutsideStory& e) const {
    return join("index ", e.index, " is outside the story length ", e.length);
  }
  // The position is written as story, colon, index, such as "body:12".
  std::string operator()(const doc_error::PilcrowExpected& e) const {
    return join("expected a pilcrow embed at ", e.story, ":", e.index);
  }
  std::string operator()(const doc_error::FinalParagraphMerge& e) const {
    return join("cannot merge the final paragraph at ", e.story, ":", e.index);
  }
  std::string operator()(const doc_error::InvalidComment& e) const {
    return "invalid comment: " + e.detail;
  }
  std::string operator()(const doc_error::InvalidStateVector& e) const {
    return crdt_detail("state vector", e.detail);
  }
  std::string operator()(const doc_error::InvalidUpdate& e) const {
    return crdt_detail("update", e.detail);
  }
  std::string operator()(const doc_error::SchemaManagedProperty& e) const {
    return join("paragraph property ", e.property, " is managed by the schema");
  }
};

// Errors that exist in both layers are worded as in `DocMessage`, so converting one keeps its
// message. The exceptions are the final-paragraph merge and the invalid state vector, which become
// another kind of operation error. A change to a shared wording belongs in both structs.
struct OpMessage {
  std::string operator()(const op_error::StoryNotFound& e) const {
    return join("story ", e.story, " was not found");
  }
  std::string operator()(const op_error::StoryExists& e) const {
    return join("story ", e.story, " already exists");
  }
  std::string operator()(const op_error::ParagraphNotFound& e) const {
    return join("paragraph ", e.para_id, " was not found");
  }
  std::string operator()(const op_error::EmbedNotFound& e) const {
    return join("embed ", e.embed_id, " was not found");
  }
  std::string operator()(const op_error::CommentNotFound& e) const {
    return join("comment ", e.comment_id, " was not found");
  }
  std::string operator()(const op_error::TrackedChangeNotFound& e) const {
    return join("tracked change ", e.revision_id, " was not found");
  }
  std::string operator()(const op_error::StyleNotDefined& e) const {
    return join("style ", e.style_id, " is not defined");
  }
  std::string operator()(const op_error::SearchTextNotFound& e) const {
    return join("search text ", e.text, " was not found");
  }
  // The text is inserted without quotes: "total" found 3 times gives "search text total occurs 3
  // times; narrow the search".
  std::string operator()(const op_error::SearchTextAmbiguous& e) const {
    return join("search text ", e.text, " occurs ", e.count, " times; narrow the search");
  }
  std::string operator()(const op_error::EmptyRange&) const { return "the range is empty"; }
  std::string operator()(const op_error::InvalidRange& e) const {
    return join("invalid range ", e.start, "..", e.end);
  }
  std::string operator()(const op_error::IndexOutsideStory& e) const {
    return join("index ", e.index, " is outside the story length ", e.length);
  }
  std::string operator()(const op_error::PilcrowExpected& e) const {
    return join("expected a pilcrow embed at ", e.story, ":", e.index);
  }
  // `paragraph` is free text: an error converted from the document layer puts a "story:index"
  // position here.
  std::string operator()(const op_error::FinalParagraph& e) const {
    return join("paragraph ", e.paragraph, " is the final paragraph of its story");
  }
  std::string operator()(const op_error::FirstParagraph& e) const {
    return join("paragraph ", e.paragraph, " is the first paragraph of its story");
  }
  std::string operator()(const op_error::OverlapsTrackedChange&) const {
    return "the range overlaps a tracked change";
  }
  std::string operator()(const op_error::NotTopLevel&) const {
    return "the target is not top-level content of its story";
  }
  std::string operator()(const op_error::InsideLockedControl&) const {
    return "the target is inside a locked content control";
  }
  std::string operator()(const op_error::BreakInInsertedText&) const {
    return "inserted text may not contain paragraph or line breaks";
  }
  std::string operator()(const op_error::SchemaManagedProperty& e) const {
    return join("paragraph property ", e.property, " is managed by the schema");
  }
  std::string operator()(const op_error::InvalidFormatValue& e) const {
    return "invalid format value: " + e.detail;
  }
  std::string operator()(const op_error::TableNotFound& e) const {
    return join("table ", e.table, " was not found in story ", e.story);
  }
  std::string operator()(const op_error::InvalidTable& e) const {
    return "invalid table: " + e.detail;
  }
  std::string operator()(const op_error::InvalidComment& e) const {
    return "invalid comment: " + e.detail;
  }
  std::string operator()(const op_error::InvalidUpdate& e) const {
    return crdt_detail("update", e.detail);
  }
  // `write_content_control_block` returns this error before it writes anything, when an inserted
  // embed gives a text control a value. The message names the operation to use instead.
  std::string operator()(const op_error::TextControlContent&) const {
    return "a text content control holds its text as content; fill it with "
           "setContentControlText";
  }
  // The code point goes through `code_point_name` first, since `join` would write a bare integer
  // in decimal.
  std::string operator()(const op_error::UnwritableCharacter& e) const {
    return join("inserted text may not contain ", code_point_name(e.code_point),
                ", which XML cannot carry");
  }
};

// The overloads take non-const references so that they can move the strings out, which leaves the
// source error spent.
struct ToOpError {
  EditOpError operator()(doc_error::StoryExists& e) const {
    return {op_error::StoryExists{std::move(e.story)}};
  }
  EditOpError operator()(doc_error::StoryNotFound& e) const {
    return {op_error::StoryNotFound{std::move(e.story)}};
  }
  EditOpError operator()(doc_error::CommentNotFound& e) const {
    return {op_error::CommentNotFound{std::move(e.comment_id)}};
  }
  EditOpError operator()(doc_error::ParagraphNotFound& e) const {
    return {op_error::ParagraphNotFound{std::move(e.para_id)}};
  }
  EditOpError operator()(doc_error::InvalidRange& e) const {
    return {op_error::InvalidRange{e.start, e.end}};
  }
  EditOpError operator()(doc_error::IndexOutsideStory& e) const {
    return {op_error::IndexOutsideStory{e.index, e.length}};
  }
  EditOpError operator()(doc_error::PilcrowExpected& e) const {
    return {op_error::PilcrowExpected{std::move(e.story), e.index}};
  }
  // The operation error has one text field for the paragraph, so story "body" and index 12 are
  // folded into "body:12". The message changes from "cannot merge the final paragraph at body:12"
  // to "paragraph body:12 is the final paragraph of its story".
  EditOpError operator()(doc_error::FinalParagraphMerge& e) const {
    return {op_error::FinalParagraph{join(e.story, ":", e.index)}};
  }
  EditOpError operator()(doc_error::InvalidComment& e) const {
    return {op_error::InvalidComment{std::move(e.detail)}};
  }
  // A state vector and an update are both replica input: the operation names an update.
  EditOpError operator()(doc_error::InvalidStateVector& e) const {
    return {op_error::InvalidUpdate{std::move(e.detail)}};
  }
  EditOpError operator()(doc_error::InvalidUpdate& e) const {
    return {op_error::InvalidUpdate{std::move(e.detail)}};
  }
  EditOpError operator()(doc_error::SchemaManagedProperty& e) const {
    return {op_error::SchemaManagedProperty{std::move(e.property)}};
  }
};

}  // namespace

std::string EditingDocError::message() const { return std::visit(DocMessage{}, value); }

std::string EditOpError::message() const { return std::visit(OpMessage{}, value); }

// `error` is taken by value, so the moves in `ToOpError` empty this copy and not an error the
// caller still holds. It is visited as an lvalue because the overloads' non-const references would
// not bind to `std::move(error.value)`.
EditOpError to_edit_op_error(EditingDocError error) { return std::visit(ToOpError{}, error.value); }

}  // namespace qo::edit

/*
 * Turns one embedded object of a paragraph, given as a kind name and a key-to-value payload, into
 * the matching inline. walk_inline_object picks the branch: content controls and fields go on to
 * their own walks, while images, notes, comments, breaks and objects the export cannot represent
 * are built here from payload entries. References are looked up in tables the walker holds, and
 * one that cannot be resolved still yields an inline, with a diagnostic at the object's anchor.
 * The caller's template supplies anchor, marks, link and revisions, and is moved from only once
 * the kind is built, because the builders read the anchor out of it.
 */
#include "edit/export_walk/inline_objects.h"

#include <utility>

#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"
#include "edit/source/source_view.h"

namespace qo::structured {

namespace inline_object_walking {

// Null when the key is absent. The pointer leads into the payload, so it holds only while that map
// is unchanged. The key is copied to a string because the map's default hash takes no string_view.
const crdt::Any* payload_entry(const ObjectPayload& payload, std::string_view key) {
  auto found = payload.find(std::string(key));
  return found != payload.end() ? &found->second : nullptr;
}

std::optional<std::string> payload_text(const ObjectPayload& payload, std::string_view key) {
  return any_as_text(payload_entry(payload, key));
}

UnsupportedInline unsupported_object(ExportWalker& walker, const Anchor& anchor, std::string element,
                                     std::optional<std::string> alt_text) {
  // The message is built from `element` before the return statement moves it into the inline;
  // swapping the two would report an empty name.
  add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                 "An inline " + element + " is not represented in the export.");
  return UnsupportedInline{std::move(element), std::move(alt_text)};
}

// The alt text of a shape's model: its first string among description, title and name; an empty
// one gives none without looking further.
std::optional<std::string> shape_alt_text(const json::Value& shape) {
  if (!shape.is_object()) return std::nullopt;
  for (const char* key : {"description", "title", "name"}) {
    const auto* value = shape.find(key);
    if (value == nullptr || !value->is_string()) continue;
    if (value->as_string().empty()) return std::nullopt;
    return std::string(value->as_string());
  }
  return std::nullopt;
}

bool shape_is_text_box(const json::Value& shape) {
  // A missing, non-array or empty content list counts as a plain shape, so only a text box that
  // holds something is named "wps:txbx".
  const auto* content = json::json_pointer(shape, "/textBody/content");
  return content != nullptr && content->is_array() && !content->as_array().empty();
}

UnsupportedInline shape_object(ExportWalker& walker, const ObjectPayload& payload, const Anchor& anchor) {
  const auto* entry = payload_entry(payload, "shapeJson");
  const auto* text = entry != nullptr ? entry->if_text() : nullptr;
  // The size is put to the walker before parsing, so a refused model costs no parse. A missing,
  // refused or malformed model falls through to a plain shape without alt text.
  if (text != nullptr && walker.read_allowed(text->size())) {
    if (auto parsed = json::parse_value(*text)) {
      const json::Value& shape = parsed->root();
      return unsupported_object(walker, anchor, shape_is_text_box(shape) ? "wps:txbx" : "wps:wsp", shape_alt_text(shape));
    }
  }
  return unsupported_object(walker, anchor, "wps:wsp", std::nullopt);
}

ImageInline image_object(ExportWalker& walker, const StoryWalkContext& context, const ObjectPayload& payload,
                         const Anchor& anchor) {
  ImageInline image;
  image.relationship_id = payload_text(payload, "rId");
  // The target can be looked up only when the story's part, the source view and a relationship id
  // are all known. Otherwise the image keeps whatever id it has and no target, with no diagnostic
  // about it.
  if (context.source_part && walker.source_view && image.relationship_id) {
    const auto& parts = walker.source_view->part_relationships;
    const auto part = parts.find(*context.source_part);
    if (part == parts.end()) {
      add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Info, anchor,
                     "The relationships of part " + *context.source_part +
                         " are unavailable, so the image's target is unknown.");
    } else if (auto target = part->second.find(*image.relationship_id); target == part->second.end()) {
      add_diagnostic(walker, DiagnosticCode::UnresolvedReference, Severity::Warning, anchor,
                     "Part " + *context.source_part + " has no relationship " + *image.relationship_id +
                         " for this image.");
    } else if (target->second.external) {
      // An external target and a package part go to different fields, so at most one of the two is
      // set.
      image.external_target = target->second.target;
    } else {
      image.part = target->second.target;
    }
  }
  add_diagnostic(walker, DiagnosticCode::ImageDataOmitted, Severity::Info, anchor,
                 "Image data is not exported; the image is described by its alt text and relationship.");
  auto alt = payload_text(payload, "alt");
  // The title stands in only when "alt" gives no text at all. An "alt" of "" blocks the title and
  // is then dropped, leaving the image without alt text.
  if (!alt) alt = payload_text(payload, "title");
  if (alt && !alt->empty()) image.alt_text = std::move(alt);
  return image;
}

NoteReferenceInline note_reference(ExportWalker& walker, const ObjectPayload& payload, const Anchor& anchor) {
  NoteReferenceInline note;
  std::string prefix = "fn";
  // A footnote id wins when the payload holds both. Without either, the note becomes an endnote
  // with an empty id.
  if (auto footnote = payload_text(payload, "footnoteRefId")) {
    note.note_id = std::move(*footnote);
  } else {
    note.note_kind = NoteKind::Endnote;
    note.note_id = payload_text(payload, "endnoteRefId").value_or("");
    prefix = "en";
  }
  // Story keys carry the kind as a prefix, so footnote 3 is "fn:3" and endnote 3 is "en:3" and the
  // two cannot be confused. The story is set only when the document holds that key.
  std::string key = prefix + ":" + note.note_id;
  if (walker.document_story_keys.contains(key)) {
    note.story = std::move(key);
  } else {
    add_diagnostic(walker, DiagnosticCode::UnresolvedReference, Severity::Warning, anchor,
                   "The note reference names note " + note.note_id + ", which the document does not hold.");
  }
  return note;
}

CommentReferenceInline comment_reference(ExportWalker& walker, const ObjectPayload& payload, const Anchor& anchor) {
  CommentReferenceInline comment{payload_text(payload, "commentId").value_or(""), std::nullopt};
  // The set holds bare comment ids, while the story name gets the "comment:" prefix: id 7 is
  // looked up as "7" and gives "comment:7".
  if (walker.comment_story_ids.contains(comment.comment_id)) {
    comment.story = "comment:" + comment.comment_id;
  } else {
    add_diagnostic(walker, DiagnosticCode::UnresolvedReference, Severity::Warning, anchor,
                   "The comment reference names comment " + comment.comment_id + ", which the document does not hold.");
  }
  return comment;
}

}  // namespace inline_object_walking

Inline inline_from_template(const InlineTemplate& template_parts, InlineKind kind) {
  return Inline{"", template_parts.anchor, template_parts.marks, template_parts.link, template_parts.revisions,
                std::move(kind)};
}

Inline walk_inline_object(ExportWalker& walker, StoryWalkContext& context, const std::string& kind,
                          const std::unordered_map<std::string, crdt::Any>& payload, InlineTemplate template_parts,
                          std::optional<std::string> control_id, std::vector<SourceItem> items, std::uint64_t depth) {
  using namespace inline_object_walking;
  const Anchor& anchor = template_parts.anchor;
  // The tab is only a starting value; each branch below replaces it, the last one covering kinds
  // not named here.
  InlineKind made{TabInline{}};
  if (kind == "sdt") {
    made.kind = walk_inline_control(walker, context, payload, template_parts, control_id, std::move(items), depth);
  } else if (kind == "field") {
    // Comment references arrive as fields and are told apart by "modelKind", so this test has to
    // come before the general field walk.
    if (payload_text(payload, "modelKind") == "commentReference") {
      made.kind = comment_reference(walker, payload, anchor);
    } else {
      made.kind = walk_field(walker, context, payload, template_parts, depth);
    }
  } else if (kind == "image") {
    made.kind = image_object(walker, context, payload, anchor);
  } else if (kind == "noteRef") {
    made.kind = note_reference(walker, payload, anchor);
  } else if (kind == "break") {
    made.kind = BreakInline{BreakKind::Line};
  } else if (kind == "chart") {
    made.kind = unsupported_object(walker, anchor, "c:chart", payload_text(payload, "title"));
  } else if (kind == "math") {
    auto plain = payload_text(payload, "plainText");
    // Empty plain text becomes no alt text, so an equation is not described by an empty string.
    if (plain && plain->empty()) plain.reset();
    made.kind = unsupported_object(walker, anchor,
                                   payload_text(payload, "display") == "block" ? "m:oMathPara" : "m:oMath",
                                   std::move(plain));
  } else if (kind == "shape") {
    made.kind = shape_object(walker, payload, anchor);
  } else if (kind == "horizontalRule") {
    made.kind = unsupported_object(walker, anchor, "v:rect", std::nullopt);
  } else {
    // An unknown kind is reported under its own name, so it stays visible in the export and in the
    // diagnostics.
    made.kind = unsupported_object(walker, anchor, kind, std::nullopt);
  }
  // The template is moved from only here: `anchor` above refers into it, and the control and field
  // walks take it by reference.
  return Inline{"", std::move(template_parts.anchor), std::move(template_parts.marks), std::move(template_parts.link),
                std::move(template_parts.revisions), std::move(made)};
}

}  // namespace qo::structured

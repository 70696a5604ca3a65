/*
 * Produces the parts that hold a document's comments, along two separate paths.
 * `write_comments_xml` builds them from the model: while writing the bodies it settles a paragraph
 * id and a durable id per comment, keeps them as entries, and derives the companion texts from
 * those, so the parts agree on their ids. `write_comment_parts` edits the source text instead and
 * carries changed paragraph ids over to the companions that mention them. Both reach the parts
 * through one table by row number. `comments_need_para_ids` makes the id choice of the first path
 * ahead of time and has to change with it.
 */
#include "package/writer/comment_parts.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "common/ascii.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "package/reader/identity/para_id.h"
#include "package/writer/content_types.h"
#include "package/writer/main_part.h"
#include "package/writer/markup_scan.h"
#include "package/writer/text_edits.h"
#include "common/utf8.h"
#include "package/writer/notes_part.h"
#include "package/writer/part_paragraph_ids.h"
#include "package/writer/relationships_editor.h"
#include "xml/number_format.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

struct CommentPartRow {
  std::string_view part;
  std::string_view content_type;
  std::string_view relationship_type;
};

// Row order matters: the code below takes row 0 for the bodies, 1 for reply links and done flags,
// 2 for durable ids and 3 for UTC dates.
constexpr std::array<CommentPartRow, 4> kCommentPartRows = {{
    {"word/comments.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml",
     "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments"},
    {"word/commentsExtended.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsExtended+xml",
     "http://schemas.microsoft.com/office/2011/relationships/commentsExtended"},
    {"word/commentsIds.xml", "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsIds+xml",
     "http://schemas.microsoft.com/office/2016/09/relationships/commentsIds"},
    {"word/commentsExtensible.xml",
     "application/vnd.openxmlformats-officedocument.wordprocessingml.commentsExtensible+xml",
     "http://schemas.microsoft.com/office/2018/08/relationships/commentsExtensible"},
}};

constexpr std::string_view kAnnotationRun =
    R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:annotationRef/></w:r>)";

bool usable_para_id(const std::optional<std::string>& id) { return id && reader::parse_para_id(*id).has_value(); }

// A null pointer means the comment has no paragraphs, an empty optional that its last paragraph
// has no id. The pointer leads into the comment itself.
const std::optional<std::string>* last_paragraph_id(const model::Comment& comment) {
  return comment.content.empty() ? nullptr : &comment.content.back().para_id;
}

// "...:00.123Z" -> "...:00Z".
std::string without_milliseconds(std::string date) {
  // Cuts exactly three digits between a dot and a final Z: for "10:00:00.123Z" `n` is 13, the dot
  // sits at 8, and four characters go. Other dates come back as given. The size test keeps `n - 5`
  // from wrapping.
  const std::size_t n = date.size();
  if (n >= 5 && date[n - 1] == 'Z' && date[n - 5] == '.' && is_ascii_digit(date[n - 4]) &&
      is_ascii_digit(date[n - 3]) && is_ascii_digit(date[n - 2])) {
    date.erase(n - 5, 4);
  }
  return date;
}

bool comment_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::u32string comment_code_points(std::string_view text) {
  std::u32string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte: for C3 A9 the length is 2, C3 & 1F gives 3,
    // and 3 shifted by 6 and joined with 29 gives E9.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    out.push_back(c);
    at += length;
  }
  return out;
}

bool comment_text_needs_preserve(std::string_view text) {
  if (text.empty()) return false;
  const std::u32string points = comment_code_points(text);
  // Space at either edge asks for the attribute, and so do two ASCII spaces in a row: "a b" goes
  // without, " a" and "a  b" need it. Empty text has returned by now, because `front` and `back`
  // need a code point.
  if (comment_space(points.front()) || comment_space(points.back())) return true;
  return text.find("  ") != std::string_view::npos;
}

void write_comment_run(const model::Run& run, std::string& out) {
  const bool any = std::ranges::any_of(run.content, [](const model::RunContent& item) {
    return std::holds_alternative<model::run_content::Text>(item) ||
           std::holds_alternative<model::run_content::Break>(item);
  });
  // A run holding neither text nor break, such as one with just a comment reference, writes
  // nothing instead of an empty element.
  if (!any) return;
  out += "<w:r>";
  if (run.formatting) {
    const bool bold = run.formatting->bold.value_or(false);
    const bool italic = run.formatting->italic.value_or(false);
    if (bold || italic) {
      out += "<w:rPr>";
      if (bold) out += "<w:b/>";
      if (italic) out += "<w:i/>";
      out += "</w:rPr>";
    }
  }
  for (const model::RunContent& item : run.content) {
    if (const auto* text = std::get_if<model::run_content::Text>(&item)) {
      out += comment_text_needs_preserve(text->text) ? R"(<w:t xml:space="preserve">)" : "<w:t>";
      xml::escape_xml_into(text->text, out);
      out += "</w:t>";
    } else if (std::holds_alternative<model::run_content::Break>(item)) {
      out += "<w:br/>";
    }
  }
  out += "</w:r>";
}

void open_comment_paragraph(std::string& out, const std::optional<std::string>& id) {
  out += "<w:p";
  if (id) {
    out += " w14:paraId=\"";
    xml::escape_xml_attribute_into(*id, out);
    out += '"';
  }
  out += '>';
}

// What the companion parts need from a comment once its body is written, with both ids settled.
struct CommentEntry {
  double id = 0;
  std::optional<double> parent_id;
  std::string para_id;
  std::string durable_id;
  bool done = false;
};

// Wraps the children in a whole part. They use prefixes such as w14, w15, w16cid and w16cex, which
// the root has to declare; the 3000 spare bytes are room for the declaration and the root tags.
std::string comment_family_part(std::string_view root, const std::string& children) {
  std::string out;
  out.reserve(children.size() + 3000);
  out += kXmlDeclaration;
  out += '<';
  out += root;
  out += ' ';
  out += note_root_namespaces();
  out += ' ';
  out += note_root_ignorable();
  out += '>';
  out += children;
  out += "</";
  out += root;
  out += '>';
  return out;
}

void comment_attribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  xml::escape_xml_attribute_into(value, out);
  out += '"';
}

// Existing overrides and relationships stay as they are, so saving again adds no second entry.
// Edits gather in an editor and reach the package with `store`, which a failed addition returns
// ahead of.
std::expected<void, SaveError> register_comment_parts(PackageParts& parts) {
  if (auto types = ContentTypesEditor::open(parts)) {
    for (const CommentPartRow& row : kCommentPartRows) {
      const std::string name = "/" + std::string(row.part);
      if (types->has_override(name)) continue;
      if (auto added = types->add_override(name, row.content_type); !added) return added;
    }
    types->store(parts);
  }
  if (!parts.get_part(parts.main_relationships_path())) return {};
  RelationshipsEditor relationships = RelationshipsEditor::open(parts, parts.main_part_path());
  for (const CommentPartRow& row : kCommentPartRows) {
    if (relationships.id_for_part(row.part)) continue;
    if (auto added = relationships.add(relationships.next_id(), row.relationship_type,
                                       relationships.target_for(row.part), false);
        !added) {
      return added;
    }
  }
  relationships.store(parts);
  return {};
}

}  // namespace

bool comments_need_para_ids(const SaveRequest& request) {
  if (!request.document.comments) return false;
  return std::ranges::any_of(*request.document.comments, [](const model::Comment& comment) {
    const auto* last = last_paragraph_id(comment);
    // Tries the last paragraph's id, then the comment's own, as `write_comments_xml` does before
    // it draws a fresh one. An id that `parse_para_id` refuses counts as absent.
    return !(last != nullptr && usable_para_id(*last)) && !usable_para_id(comment.para_id);
  });
}

std::expected<void, SaveError> write_comments_xml(const SaveRequest& request, PackageParts& parts,
                                                  SerializerContext& context) {
  if (!request.document.comments || request.document.comments->empty()) return {};
  const std::vector<model::Comment>& comments = *request.document.comments;
  std::vector<const model::Comment*> order;
  // Top-level comments come first, then replies, both in model order: a reply 5 listed before its
  // parent 7 is written after it. New ids are drawn in this order too.
  for (const model::Comment& comment : comments) {
    if (!comment.parent_id) order.push_back(&comment);
  }
  for (const model::Comment& comment : comments) {
    if (comment.parent_id) order.push_back(&comment);
  }

  std::string bodies;
  std::vector<CommentEntry> entries;
  entries.reserve(order.size());
  for (const model::Comment* comment : order) {
    const auto* last = last_paragraph_id(*comment);
    std::string chosen;
    if (last != nullptr && usable_para_id(*last)) {
      chosen = **last;
    } else if (usable_para_id(comment->para_id)) {
      chosen = *comment->para_id;
    } else {
      chosen = allocate_fresh_para_id("comment:" + xml::format_xml_number(comment->id), context.used_para_ids);
    }
    bodies += "<w:comment";
    comment_attribute(bodies, "w:id", xml::format_xml_number(comment->id));
    if (!comment->author.empty()) comment_attribute(bodies, "w:author", comment->author);
    comment_attribute(bodies, "w:initials", comment->initials.value_or(""));
    if (comment->date && !comment->date->empty()) comment_attribute(bodies, "w:date", without_milliseconds(*comment->date));
    bodies += '>';
    // A comment without content still gets one paragraph, so that `chosen`, by which the companion
    // parts refer to the comment, stands on a paragraph in the bodies.
    if (comment->content.empty()) {
      open_comment_paragraph(bodies, chosen);
      bodies += kAnnotationRun;
      bodies += "</w:p>";
    }
    for (std::size_t i = 0; i < comment->content.size(); ++i) {
      const model::Paragraph& paragraph = comment->content[i];
      const bool is_last = i + 1 == comment->content.size();
      std::optional<std::string> id;
      // The last paragraph carries `chosen` even if its own id was missing or unusable, since the
      // companions repeat that value; earlier paragraphs keep a usable id or get none.
      if (is_last) {
        id = chosen;
      } else if (usable_para_id(paragraph.para_id)) {
        id = paragraph.para_id;
      }
      open_comment_paragraph(bodies, id);
      if (i == 0) bodies += kAnnotationRun;
      for (const model::ParagraphContent& item : paragraph.content) {
        const auto* node = std::get_if<model::InlineNode>(&item);
        const model::Run* run = node != nullptr ? node->get_if<model::Run>() : nullptr;
        if (run != nullptr) write_comment_run(*run, bodies);
      }
      bodies += "</w:p>";
    }
    bodies += "</w:comment>";
    std::string durable = comment->durable_id ? *comment->durable_id : context.id_allocator.next_id();
    entries.push_back({comment->id, comment->parent_id, std::move(chosen), std::move(durable),
                       comment->done.value_or(false)});
  }

  // The last entry, in writing order, and the last comment, in model order, with each id.
  std::unordered_map<double, const CommentEntry*> entry_by_id;
  // The map points into `entries`, which must not grow from here on, or the pointers would dangle.
  for (const CommentEntry& entry : entries) entry_by_id[entry.id] = &entry;
  std::unordered_map<double, const model::Comment*> comment_by_id;
  for (const model::Comment& comment : comments) comment_by_id[comment.id] = &comment;
  std::string extended;
  std::string ids;
  std::string extensible;
  for (const CommentEntry& entry : entries) {
    extended += "<w15:commentEx";
    comment_attribute(extended, "w15:paraId", entry.para_id);
    comment_attribute(extended, "w15:done", entry.done ? "1" : "0");
    if (entry.parent_id) {
      // A parent id that matches no comment leaves the link out, so the reply is written like a
      // top-level comment. With parent 7 on paragraph id "1A2B3C4D", reply 5 gets that value as
      // its `paraIdParent`.
      if (const auto parent = entry_by_id.find(*entry.parent_id); parent != entry_by_id.end()) {
        comment_attribute(extended, "w15:paraIdParent", parent->second->para_id);
      }
    }
    extended += "/>";
    ids += "<w16cid:commentId";
    comment_attribute(ids, "w16cid:paraId", entry.para_id);
    comment_attribute(ids, "w16cid:durableId", entry.durable_id);
    ids += "/>";
    const model::Comment* dated = comment_by_id.at(entry.id);
    if (dated != nullptr && dated->date && !dated->date->empty()) {
      std::string date = *dated->date;
      // The Z has to be there before the milliseconds are cut, since the cut looks for it:
      // "10:00:00.250" becomes "10:00:00.250Z" and then "10:00:00Z".
      if (!date.ends_with('Z')) date += 'Z';
      extensible += "<w16cex:commentExtensible";
      comment_attribute(extensible, "w16cex:durableId", entry.durable_id);
      comment_attribute(extensible, "w16cex:dateUtc", without_milliseconds(std::move(date)));
      extensible += "/>";
    }
  }
  // A companion is put even when it has no children, because the registration that follows covers
  // the whole table.
  parts.put_part(kCommentPartRows[0].part, comment_family_part("w:comments", bodies));
  parts.put_part(kCommentPartRows[1].part, comment_family_part("w15:commentsEx", extended));
  parts.put_part(kCommentPartRows[2].part, comment_family_part("w16cid:commentsIds", ids));
  parts.put_part(kCommentPartRows[3].part, comment_family_part("w16cex:commentsExtensible", extensible));
  return register_comment_parts(parts);
}

// Counts the ids in the bodies, gathers those the companions mention, turns the assignments into
// old-to-new pairs, then edits the texts. `parts` stays unchanged, so giving up late leaves no
// half-done renaming.
std::optional<std::vector<std::pair<std::string, std::string>>> write_comment_parts(
    const PackageParts& parts, std::span<const std::pair<std::uint32_t, std::string>> assignments) {
  const auto text_of = [&](std::string_view name) -> std::optional<std::string_view> {
    const auto bytes = parts.source_part(name);
    if (!bytes) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  };
  const auto comments = text_of(kCommentPartRows[0].part);
  if (!comments || !is_valid_utf8(*comments)) return std::nullopt;
  const auto paragraphs = scan_paragraph_ids(*comments);
  if (!paragraphs) return std::nullopt;
  std::unordered_map<std::uint32_t, std::size_t> occurrences;
  for (const ScannedParagraph& paragraph : *paragraphs) {
    if (!paragraph.para_id) continue;
    if (const auto id = reader::parse_para_id(*paragraph.para_id)) ++occurrences[*id];
  }
  std::vector<std::uint32_t> companion_ids;
  // Rows 1 and 2 refer to comments by paragraph id; row 3 uses durable ids, which a new paragraph
  // id doesn't touch.
  for (const std::size_t row : {1u, 2u}) {
    if (const auto text = text_of(kCommentPartRows[row].part)) reader::scan_para_id_attributes(*text, companion_ids);
  }
  const std::unordered_set<std::uint32_t> referenced(companion_ids.begin(), companion_ids.end());

  std::unordered_map<std::uint32_t, std::string> renamed;
  IdsByOrdinal by_ordinal;
  for (const auto& [ordinal, id] : assignments) {
    // Recorded before the tests below, which decide just about renaming in the companions: a
    // paragraph that had no id, or one that no companion mentions, still goes to the stamping.
    by_ordinal[ordinal] = id;
    if (ordinal >= paragraphs->size()) continue;
    const auto& old_text = (*paragraphs)[ordinal].para_id;
    const auto old_id = old_text ? reader::parse_para_id(*old_text) : std::nullopt;
    if (!old_id) continue;
    const auto new_id = reader::parse_para_id(id);
    if (new_id && *new_id == *old_id) continue;
    if (referenced.empty() || !referenced.contains(*old_id)) continue;
    // If two paragraphs share the old id, a companion's mention could mean either, so the whole
    // attempt is given up. A shared id that isn't mentioned has already been passed over.
    if (occurrences[*old_id] != 1) return std::nullopt;
    renamed[*old_id] = id;
  }
  auto stamped = stamp_para_ids(*comments, by_ordinal, true);
  if (!stamped) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  out.emplace_back(std::string(kCommentPartRows[0].part), std::move(*stamped));
  for (const std::size_t row : {1u, 2u}) {
    const auto text = text_of(kCommentPartRows[row].part);
    if (!text) continue;
    if (!is_valid_utf8(*text)) return std::nullopt;
    const auto tags = scan_markup_tags(*text);
    if (!tags) return std::nullopt;
    std::vector<TextEdit> edits;
    for (const MarkupTag& tag : *tags) {
      for (const MarkupAttribute& attribute : tag.attributes) {
        const std::size_t colon = attribute.name.find(':');
        // Matching goes by local name, so `w15:paraId` and `w16cid:paraId` are both found whatever
        // prefix the file uses, and `durableId` is passed over.
        const std::string_view local = colon == std::string_view::npos ? attribute.name : attribute.name.substr(colon + 1);
        if (local != "paraId" && local != "paraIdParent") continue;
        const auto value = unescape_markup_value(attribute_value(*text, attribute));
        const auto id = value ? reader::parse_para_id(*value) : std::nullopt;
        if (!id) continue;
        // Lookup uses the id in the source text, and the edits are applied together afterwards, so
        // a swap works: with A to B and B to A, an A becomes B and isn't turned back.
        if (const auto found = renamed.find(*id); found != renamed.end()) {
          edits.push_back({attribute.value_start, attribute.value_end, found->second});
        }
      }
    }
    out.emplace_back(std::string(kCommentPartRows[row].part), apply_text_edits(*text, edits));
  }
  return out;
}

}  // namespace qo::writer

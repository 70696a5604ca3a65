/*
 * Turns the comments part into a list of comment records joined with the companion parts' facts.
 * open_comments_part finds the parts and prepares a context; load_comments reads the companion
 * tables, then each comment element in document order, and links replies once all comments are
 * known. Within one comment the attributes come first, then the content, then the facts keyed by
 * its last paragraph, which fill what the attributes left open. A budget, parse or content error
 * ends the load without a partial list.
 */
#include "package/reader/stories/comments_loader.h"

#include <unordered_map>

#include "model/paragraph.h"
#include "package/reader/content/block_reader.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kCommentsPart = "word/comments.xml";
constexpr std::size_t kIdentifierUnits = 255;

// Gives each distinct author text its position of first appearance.
class AuthorPalette {
 public:
  // The size is taken before the insertion, so a new author gets the next number from 0 and a
  // known one keeps its own: authors A, B, A give 0, 1, 0.
  double index_of(const std::string& author) {
    const auto [found, added] = positions_.try_emplace(author, positions_.size());
    return static_cast<double>(found->second);
  }

 private:
  std::unordered_map<std::string, std::size_t> positions_;
};

// A comment with the key that link_threads matches on. The key is empty when no direct paragraph
// child has an identifier.
struct ReadComment {
  model::Comment record;
  std::string last_para_id;
};

std::optional<std::string_view> companion_bytes(const PackageEntryTable& entries,
                                                std::string_view name) {
  const PackageEntry* entry = find_package_entry(entries, name);
  if (entry == nullptr) return std::nullopt;
  return entry_text(*entry);
}

// The upper-cased w14:paraId of the last direct paragraph child that carries one.
std::string last_paragraph_id(const xml::XmlElement& comment) {
  // A later paragraph without an identifier does not clear an earlier one: paragraphs with "0a1b"
  // and then none give "0A1B". Paragraphs inside tables or other wrappers are not looked at.
  std::string last;
  for (const xml::XmlNode& child : comment.children) {
    const xml::XmlElement* element = child.as_element();
    if (element == nullptr || xml::local_name(element->name) != "p") continue;
    if (const auto para_id = element->attr("w14", "paraId")) last = ascii_upper(*para_id);
  }
  return last;
}

std::optional<std::string> cut_identifier(std::optional<std::string> value) {
  if (!value) return std::nullopt;
  return truncate_utf16_units(*value, kIdentifierUnits);
}

void read_attributes(const xml::XmlElement& element, const CommentCompanions& companions,
                     model::Comment& comment) {
  // A comment without a usable number gets id 0 and is kept.
  comment.id = element.attr_number("w", "id").value_or(0.0);
  const auto author = element.attr("w", "author");
  comment.author = author ? std::string(*author) : std::string("Unknown");
  if (const auto initials = element.attr("w", "initials")) comment.initials = std::string(*initials);
  if (const auto date = element.attr("w", "date")) comment.date = std::string(*date);
  // This looks up the identifier on the comment element itself, not that of its last paragraph. A
  // date found in the companions replaces w:date too, so date and date_utc then agree.
  if (const auto own_para_id = first_present_attr(element, {"w14", "paraId"}, {"w", "paraId"})) {
    if (const std::string* utc = companions.dates_by_para_id.find(ascii_upper(*own_para_id))) {
      comment.date_utc = *utc;
      comment.date = *utc;
    }
  }
  // Any other value, "0" included, leaves done as it was, so apply_last_paragraph can still set it
  // from the companions.
  const auto done = element.attr("w", "done");
  if (done == "1" || done == "true") comment.done = true;
  // A parent set here takes precedence: link_threads passes over comments that already have one.
  if (const auto parent = first_present_attr(element, {"w16cid", "parentId"}, {"w", "parentId"})) {
    comment.parent_id = xml::parse_leading_int(*parent);
  }
  comment.author_id =
      cut_identifier(first_present_attr(element, {"w16du", "personId"}, {"w16cid", "personId"}));
}

// Companion facts only fill gaps: a done mark or durable id already read from the attributes
// stays.
void apply_last_paragraph(const std::string& last_para_id, const CommentCompanions& companions,
                          model::Comment& comment) {
  if (!comment.done && !last_para_id.empty() && companions.done_para_ids.contains(last_para_id)) {
    comment.done = true;
  }
  if (!comment.durable_id) {
    if (const std::string* durable = companions.durable_id_by_para_id.find(last_para_id)) {
      comment.durable_id = *durable;
    }
  }
  // Derived after both sources of done have been consulted; setting it earlier would miss a thread
  // that only the companions mark as done.
  comment.status = comment.done == true ? "resolved" : "active";
  if (!last_para_id.empty()) comment.para_id = last_para_id;
}

std::expected<ReadComment, package::DocxParseError> read_comment(const xml::XmlElement& element,
                                                                 const CommentCompanions& companions,
                                                                 const ReadContext& context,
                                                                 AuthorPalette& palette) {
  // Counted before anything is read, so a comment over the limit costs no content work.
  if (auto counted = context.budget.count_comment(context.part_name); !counted) {
    return std::unexpected(std::move(counted.error()));
  }
  ReadComment read;
  model::Comment& comment = read.record;
  read_attributes(element, companions, comment);
  auto blocks = read_block_content(context, element, 0, false);
  if (!blocks) return std::unexpected(std::move(blocks.error()));
  comment.block_content = std::move(*blocks);
  // block_content keeps the full structure, while content receives copies of its top-level
  // paragraphs only; text inside a table appears in the first and not in the second.
  for (const model::BlockContent& block : comment.block_content) {
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      comment.content.push_back(paragraph->get());
    }
  }
  read.last_para_id = last_paragraph_id(element);
  // Must come before apply_last_paragraph, which takes the companions' durable id only when this
  // one is absent.
  comment.durable_id = cut_identifier(
      first_present_attr(element, {"w16cid", "durableId"}, {"w16cex", "durableId"}));
  apply_last_paragraph(read.last_para_id, companions, comment);
  // Needs the author that read_attributes has set. Numbers follow the order of calls, so comments
  // have to be read in document order for stable results.
  comment.palette_index = palette.index_of(comment.author);
  return read;
}

// Replies named in the companions take the id of the comment whose last paragraph they answer.
void link_threads(std::vector<ReadComment>& comments, const CommentCompanions& companions) {
  if (companions.parent_by_para_id.empty()) return;
  // All identifiers are gathered before any link is made, because a reply may stand before its
  // parent. If comment 3 ends in paragraph "0A", comment 7 in "0B", and the companions name "0A"
  // as parent of "0B", comment 7 gets parent_id 3. When two comments share an identifier, the
  // later one's id is used.
  std::unordered_map<std::string, double> id_by_para_id;
  for (const ReadComment& comment : comments) {
    if (!comment.last_para_id.empty()) id_by_para_id[comment.last_para_id] = comment.record.id;
  }
  for (ReadComment& comment : comments) {
    if (comment.record.parent_id || comment.last_para_id.empty()) continue;
    const std::string* parent = companions.parent_by_para_id.find(comment.last_para_id);
    if (parent == nullptr) continue;
    // A parent that matches no comment read here leaves the reply without a parent_id; it is not
    // an error.
    if (const auto found = id_by_para_id.find(*parent); found != id_by_para_id.end()) {
      comment.record.parent_id = found->second;
    }
  }
}

}  // namespace

// Returns a copy, so the value does not depend on the element staying alive.
std::optional<std::string> first_present_attr(const xml::XmlElement& element, AttrName first,
                                              AttrName second) {
  auto found = element.attr(first.prefix, first.local);
  if (!found) found = element.attr(second.prefix, second.local);
  if (!found) return std::nullopt;
  return std::string(*found);
}

std::expected<std::vector<model::Comment>, package::DocxParseError> load_comments(
    const xml::XmlElement& root, const CommentCompanionParts& companion_parts,
    const ReadContext& context) {
  if (xml::local_name(root.name) != "comments") return std::vector<model::Comment>{};
  // Read ahead of the comments because read_comment consults these tables for each one.
  auto companions = read_comment_companions(companion_parts, context.budget);
  if (!companions) return std::unexpected(std::move(companions.error()));
  AuthorPalette palette;
  std::vector<ReadComment> read;
  // Every child is examined; the comments limit is what bounds the work.
  for (const xml::XmlNode& child : root.children) {
    const xml::XmlElement* element = child.as_element();
    if (element == nullptr || xml::local_name(element->name) != "comment") continue;
    auto comment = read_comment(*element, *companions, context, palette);
    if (!comment) return std::unexpected(std::move(comment.error()));
    read.push_back(std::move(*comment));
  }
  // Has to run before the records are moved out below, since it reads their ids and writes their
  // parents.
  link_threads(read, *companions);
  std::vector<model::Comment> comments;
  comments.reserve(read.size());
  for (ReadComment& comment : read) comments.push_back(std::move(comment.record));
  return comments;
}

std::expected<std::vector<model::Comment>, package::DocxParseError> open_comments_part(
    const PackageEntryTable& entries, const ReadContext& main) {
  const PackageEntry* part = find_package_entry(entries, kCommentsPart);
  // A part that is absent, empty or not text means a package without comments, not a failure.
  if (part == nullptr || part->bytes.empty() || !is_text_part(part->bytes)) {
    return std::vector<model::Comment>{};
  }
  // Stays empty when the part has no relationships of its own, and the main part's are used below.
  // Relationships that exist but cannot be read fail the load instead. Held at this scope, the map
  // lasts until load_comments returns.
  std::optional<RelationshipMap> own_relationships;
  if (const PackageEntry* rels = find_package_entry(entries, relationships_part_path(part->name))) {
    auto map = read_relationships(entry_text(*rels), rels->name, main.budget);
    if (!map) return std::unexpected(std::move(map.error()));
    own_relationships = std::move(*map);
  }
  // Parsed against the main context's budget, as the relationships and companions are, so all
  // these parts draw on one allowance.
  auto nodes =
      xml::parse_part_xml(entry_text(*part), part->name, main.budget, xml::XmlInput::Lasting);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  if (root == nullptr) return std::vector<model::Comment>{};
  const CommentCompanionParts companions{
      companion_bytes(entries, "word/commentsExtensible.xml"),
      companion_bytes(entries, "word/commentsExtended.xml"),
      companion_bytes(entries, "word/commentsIds.xml")};
  // An empty set of definitions, kept with its lookup in this scope so that both last through the
  // read of the comments.
  const model::NumberingDefinitions no_numbering;
  const NumberingLookup no_numbering_lookup(no_numbering);
  ReadContext context = main.for_part(
      part->name, own_relationships ? *own_relationships : main.relationships);
  // Repeats the part's context value by value, with the empty lookup in place of its numbering.
  // The values are matched by position, so this list must follow ReadContext whenever that
  // changes. The scratch pointer is not among the values passed on.
  ReadContext without_numbering{context.media,        context.media_warnings,
                                context.charts,       context.diagrams,
                                context.diagram_warnings, context.budget,
                                context.text_id_state, context.part_name,
                                context.relationships, context.theme,
                                context.styles,       context.document_defaults,
                                no_numbering_lookup,  context.drawing_memo};
  return load_comments(*root, companions, without_numbering);
}

}  // namespace qo::reader

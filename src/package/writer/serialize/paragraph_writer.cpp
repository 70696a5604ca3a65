/*
 * Turns a paragraph model into w:p markup, appending to one growing string. append_paragraph
 * drives the work: start tag with its attributes, then the paragraph properties, then the field
 * ends the context still owes, then the content items in their stored order. Inline nodes are
 * appended directly, while tracked changes, move marks and comment ranges come back from
 * write_item as separate strings. The serializer context is shared with the inline writers and
 * carries the page-break stack, which gains an entry for the duration of the paragraph. A
 * CommentReferenceRule lives as long as the paragraph, so its range ends agree on which comment
 * references have been dealt with.
 */
#include "package/writer/serialize/paragraph_writer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/ascii.h"
#include "common/white_space.h"
#include "package/writer/serialize/inline_writer.h"
#include "package/writer/serialize/paragraph_properties_writer.h"
#include "package/writer/serialize/run_writer.h"
#include "xml/namespaces.h"
#include "xml/number_format.h"
#include "package/writer/serialize/table_shapes.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

using model::Paragraph;
using model::RawAttribute;

// An id that is present but empty counts as missing, so no empty paraId or textId attribute is
// written.
bool id_text_set(const std::optional<std::string>& text) { return text && !text->empty(); }

// Pops the paragraph's page-break entry on every way out.
class PendingBreakEntry {
 public:
  PendingBreakEntry(SerializerContext& context, bool flagged) : context_(context) {
    // The flag has to be on the stack before the content is written, because the inline writers
    // receive the same context.
    context_.pending_page_breaks.push_back(flagged);
  }
  ~PendingBreakEntry() {
    // Calling pop_back on an empty standard container is undefined behaviour, hence the test.
    if (!context_.pending_page_breaks.empty()) context_.pending_page_breaks.pop_back();
  }
  // A copy would pop a second entry, one belonging to an enclosing paragraph, so copying is ruled
  // out.
  PendingBreakEntry(const PendingBreakEntry&) = delete;
  PendingBreakEntry& operator=(const PendingBreakEntry&) = delete;

 private:
  SerializerContext& context_;
};

// ASCII letters, digits, '-', '.', ':' and '_' only.
bool usable_attribute_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    const bool ok = is_ascii_alphanumeric(c) || c == '-' || c == '.' || c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Without a colon, find returns npos and substr yields the whole name: "w14:paraId" gives "w14",
// "id" gives "id". The view points into the argument.
std::string_view prefix_part(std::string_view name) { return name.substr(0, name.find(':')); }

// The default value means the usual prefix can be used as it is; standard is false for a prefix
// taken from a kept declaration or made up here.
struct W14Prefix {
  std::string prefix = "w14";
  bool standard = true;
};

// The prefix the paragraph's w14 attributes go under: "w14" unless a kept declaration (or, without
// one, the part's root) binds it to another namespace, then a kept binding of the w14 namespace,
// else the first free "w14pN".
W14Prefix choose_w14_prefix(const std::vector<RawAttribute>& attributes, bool root_rebinds_w14) {
  // The root's binding is just the starting point. A declaration on the paragraph itself overrides
  // it in either direction: one that binds w14 to the expected namespace clears the conflict, one
  // that binds it elsewhere raises it.
  bool conflict = root_rebinds_w14;
  for (const RawAttribute& a : attributes) {
    if (a.name == "xmlns:w14") conflict = trim_white_space(a.value) != xml::kW14Namespace;
  }
  if (!conflict) return {};
  for (const RawAttribute& a : attributes) {
    if (a.name.starts_with("xmlns:") && trim_white_space(a.value) == xml::kW14Namespace) {
      // Drops the six characters of "xmlns:", so a kept "xmlns:x14" bound to the w14 namespace
      // yields the prefix "x14".
      return {a.name.substr(6), false};
    }
  }
  // Holds views into the attribute names, so the attributes must stay unchanged while it is in
  // use. Both prefixes in use and prefixes being declared count as taken.
  std::unordered_set<std::string_view> taken;
  for (const RawAttribute& a : attributes) {
    taken.insert(prefix_part(a.name));
    // The name is turned into a view before cutting; substr on the string itself would make a
    // temporary and leave a dangling view in the set.
    if (a.name.starts_with("xmlns:")) taken.insert(std::string_view(a.name).substr(6));
  }
  // Ends because the set is finite: with "w14p0" taken and "w14p1" free, the second pass returns
  // "w14p1".
  for (std::size_t counter = 0;; ++counter) {
    std::string candidate = "w14p" + std::to_string(counter);
    if (!taken.contains(candidate)) return {std::move(candidate), false};
  }
}

// Writes the namespace declaration if one is needed, then the model's ids, then the kept
// attributes. As put ignores a name it has already written, this order lets the model's ids win
// over kept attributes of the same name.
void write_start_attributes(xml::XmlWriter& writer, const Paragraph& p, bool root_rebinds_w14) {
  const W14Prefix w14 = choose_w14_prefix(p.extra_attributes, root_rebinds_w14);
  const bool has_para_id = id_text_set(p.para_id);
  const bool has_text_id = id_text_set(p.text_id);
  std::vector<std::string> written;  // a paragraph has few attributes: a list is quicker than a set
  const auto put = [&writer, &written](std::string name, std::string_view value) {
    // A repeated name would make the part malformed.
    if (std::ranges::find(written, name) != written.end()) return;
    writer.attribute_dynamic(name, value);
    written.push_back(std::move(name));
  };
  // A declaration is of use only when an id will carry the prefix. With the made-up prefix "w14p0"
  // and a paragraph id, the tag gets xmlns:w14p0 followed by w14p0:paraId.
  if (!w14.standard && (has_para_id || has_text_id)) {
    const std::string declaration = "xmlns:" + w14.prefix;
    bool kept = false;
    for (const RawAttribute& a : p.extra_attributes) kept = kept || a.name == declaration;
    // A declaration among the kept attributes is left to the loop below, which may write it after
    // the ids, since XML gives attribute order no meaning.
    if (!kept) put(declaration, xml::kW14Namespace);
  }
  if (has_para_id) put(w14.prefix + ":paraId", *p.para_id);
  if (has_text_id) put(w14.prefix + ":textId", *p.text_id);
  for (const RawAttribute& a : p.extra_attributes) {
    if (!usable_attribute_name(a.name)) continue;
    // Leaves out older spellings of the paragraph id that put would not catch, because their names
    // differ from the one just written. When the prefix is not the standard one, "w14:paraId"
    // belongs to another namespace and is kept, unless para_id_attribute names it.
    if (has_para_id && (a.name == "w:paraId" || (w14.standard && a.name == "w14:paraId") ||
                        (p.para_id_attribute && a.name == *p.para_id_attribute))) {
      continue;
    }
    put(a.name, a.value);
  }
}

// Maps the model's change type to its element; an empty view marks a type without a wrapper, which
// write_tracked turns into empty text rather than an error.
std::string_view wrapper_name(std::string_view type) {
  if (type == "insertion") return "w:ins";
  if (type == "deletion") return "w:del";
  if (type == "moveFrom") return "w:moveFrom";
  if (type == "moveTo") return "w:moveTo";
  return {};
}

// Works in one pass and does not search inserted text again. The search text must not be empty, or
// the position would stop advancing and the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size()) {
    out.append(text, start, found - start);
    out += to;
  }
  // A match moves start past zero, so zero here means nothing was found and the text can stay
  // untouched.
  if (start == 0) return;
  out.append(text, start);
  text = std::move(out);
}

// Deleted runs hold w:delText and w:delInstrText in place of w:t and w:instrText.
void rewrite_deleted_text(std::string& run) {
  // The character after the name is part of the pattern so that "w:t" does not also match longer
  // names such as w:tab or w:tbl. The four forms cover a bare start tag, one with attributes, a
  // self-closing tag and an end tag.
  static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
      {"<w:t>", "<w:delText>"},
      {"<w:t ", "<w:delText "},
      {"<w:t/", "<w:delText/"},
      {"</w:t>", "</w:delText>"},
      {"<w:instrText>", "<w:delInstrText>"},
      {"<w:instrText ", "<w:delInstrText "},
      {"<w:instrText/", "<w:delInstrText/"},
      {"</w:instrText>", "</w:delInstrText>"},
  };
  for (const auto& [from, to] : kReplacements) replace_all(run, from, to);
}

// Writes the wrapper with its revision attributes and puts the already serialized children inside.
// The first child that fails ends the work and its error is returned, dropping the partial text.
WriteResult write_tracked(const model::TrackedInline& tracked, SerializerContext& context) {
  const std::string_view name = wrapper_name(tracked.type);
  if (name.empty()) return std::string();
  const bool deleted = tracked.type == "deletion" || tracked.type == "moveFrom";
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(256);
  writer.start_element(name);
  writer::write_revision_attributes(
      writer, {tracked.info->id, tracked.info->author,
               tracked.info->date ? std::optional<std::string_view>(*tracked.info->date) : std::nullopt});
  writer.raw("");
  for (const model::InlineNode& node : tracked.content) {
    // Runs and hyperlinks are the inline kinds written inside a tracked change.
    // referenced_comment_ids applies the same choice, so a kind added here has to be added there
    // too.
    if (const auto* run = node.get_if<model::Run>()) {
      auto written = write_run(*run, context);
      if (!written) return written;
      if (deleted && !run_holds_picture(*run)) rewrite_deleted_text(*written);
      writer.raw(*written);
    } else if (const auto* link = node.get_if<model::Hyperlink>()) {
      auto written = write_hyperlink(*link, context);
      if (!written) return written;
      writer.raw(*written);
    }
  }
  writer.end_element();
  return std::move(writer).finish();
}

// The range name is a pointer so that an absent name differs from an empty one: end marks and
// comment marks pass none and get no w:name, while a move start with an empty name still gets the
// attribute.
std::string id_mark(std::string_view name, double id, const std::string* range_name = nullptr) {
  xml::XmlWriter writer = xml::XmlWriter::with_capacity(64);
  writer.start_element(name);
  writer.attribute("w:id", xml::format_xml_number(id));
  if (range_name != nullptr) writer.attribute("w:name", *range_name);
  writer.end_element();
  return std::move(writer).finish();
}

// The id is the sole variable part and is formatted as a number, so the markup can be joined
// without escaping.
std::string comment_reference_run(double id) {
  return "<w:r><w:rPr><w:rStyle w:val=\"CommentReference\"/></w:rPr><w:commentReference w:id=\"" +
         xml::format_xml_number(id) + "\"/></w:r>";
}

// The comment ids referenced anywhere the paragraph writes, collected once per paragraph.
std::unordered_set<double> referenced_comment_ids(const Paragraph& p) {
  std::unordered_set<double> ids;
  for (const model::ParagraphContent& item : p.content) {
    if (const auto* node = std::get_if<model::InlineNode>(&item)) {
      collect_comment_reference_ids(*node, ids);
    } else if (const auto* tracked = std::get_if<model::TrackedInline>(&item)) {
      for (const model::InlineNode& child : tracked->content) {
        // Mirrors the kinds write_tracked puts out. Counting a reference in a child that is not
        // written would suppress the added run and leave the comment without a reference.
        if (child.get_if<model::Run>() || child.get_if<model::Hyperlink>()) collect_comment_reference_ids(child, ids);
      }
    }
  }
  return ids;
}

// Decides per paragraph whether a range end needs a reference run. It keeps a reference to the
// paragraph, which must outlive it.
struct CommentReferenceRule {
  const Paragraph& paragraph;
  std::optional<std::unordered_set<double>> referenced;
  std::unordered_set<double> added;

  // The reference run to add after a range end with this id, or nothing.
  std::string after_range_end(double id) {
    // Handles a repeated range end: for two ends with id 3 and no reference in the content, the
    // first gets a run and the second gets nothing.
    if (added.contains(id)) return {};
    // The scan waits for the first comment range end, so other paragraphs do not pay for it. It
    // covers the whole content, which means a reference placed after the range end is found as
    // well.
    if (!referenced) referenced = referenced_comment_ids(paragraph);
    if (referenced->contains(id)) return {};
    added.insert(id);
    return comment_reference_run(id);
  }
};

// Tries the variant's alternatives in turn; a range type it does not know gives empty text, not an
// error.
WriteResult write_item(const model::ParagraphContent& item, SerializerContext& context,
                       CommentReferenceRule& rule) {
  if (const auto* node = std::get_if<model::InlineNode>(&item)) return write_inline_node(*node, context);
  if (const auto* tracked = std::get_if<model::TrackedInline>(&item)) return write_tracked(*tracked, context);
  if (const auto* start = std::get_if<model::RangeStart>(&item)) {
    if (start->type == "moveToRangeStart") return id_mark("w:moveToRangeStart", start->id, &start->name);
    if (start->type == "moveFromRangeStart") return id_mark("w:moveFromRangeStart", start->id, &start->name);
    return std::string();
  }
  if (const auto* end = std::get_if<model::RangeEnd>(&item)) {
    if (end->type == "moveToRangeEnd") return id_mark("w:moveToRangeEnd", end->id);
    if (end->type == "moveFromRangeEnd") return id_mark("w:moveFromRangeEnd", end->id);
    return std::string();
  }
  // Whatever was not matched above is taken to be a comment range. A new alternative in the
  // variant needs its own branch before this, or std::get throws.
  const auto& range = std::get<model::CommentRange>(item);
  if (range.type == "commentRangeStart") return id_mark("w:commentRangeStart", range.id);
  if (range.type != "commentRangeEnd") return std::string();
  return id_mark("w:commentRangeEnd", range.id) + rule.after_range_end(range.id);
}

}  // namespace

// On failure the text appended so far stays in the output without its end tag, so the caller has
// to discard it.
std::expected<void, SaveError> append_paragraph(std::string& out, const Paragraph& p,
                                                SerializerContext& context) {
  const PendingBreakEntry entry(context, p.rendered_page_break_before.value_or(false));
  // The start tag comes from the writer as an empty element, "<w:p …/>", opened here.
  xml::XmlWriter start = xml::XmlWriter::continuing(std::move(out));
  start.start_element("w:p");
  write_start_attributes(start, p, context.root_rebinds_w14);
  start.end_element();
  out = std::move(start).finish();
  // Cuts the slash and closing bracket that end an empty element. This relies on the writer's
  // self-closing form and on nothing being appended since the element was finished.
  out.resize(out.size() - 2);
  out += '>';

  ParagraphPropertiesInput properties;
  // An unset optional becomes a null pointer. The pointers and the span refer into the paragraph
  // and are used just for the call below.
  properties.formatting = p.formatting ? &*p.formatting : nullptr;
  if (p.property_changes) properties.changes = *p.property_changes;
  properties.mark_insertion = p.p_pr_ins ? &*p.p_pr_ins : nullptr;
  properties.mark_deletion = p.p_pr_del ? &*p.p_pr_del : nullptr;
  properties.section = p.section_properties ? &*p.section_properties : nullptr;
  // The schema wants w:pPr as the first child of w:p, so nothing, including the owed field ends,
  // may be written before it.
  append_paragraph_properties(out, properties);
  out += write_owed_field_ends(context);
  CommentReferenceRule rule{p, std::nullopt, {}};
  for (const model::ParagraphContent& item : p.content) {
    if (const auto* node = std::get_if<model::InlineNode>(&item)) {
      if (auto done = append_inline_node(out, *node, context); !done) return done;
      continue;
    }
    // These items go through write_item because comment range ends need the shared rule.
    auto written = write_item(item, context, rule);
    if (!written) return std::unexpected(std::move(written.error()));
    out += *written;
  }
  out += "</w:p>";
  return {};
}

// Starts from an empty string of its own, so the partial text of a failed paragraph is dropped
// here and the caller sees the error alone.
WriteResult write_paragraph(const Paragraph& p, SerializerContext& context) {
  std::string out;
  out.reserve(512);
  if (auto done = append_paragraph(out, p, context); !done) return std::unexpected(std::move(done.error()));
  return out;
}

}  // namespace qo::writer

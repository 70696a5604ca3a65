/*
 * Finds paragraph tags in raw markup and counts the paragraphs held by the model's blocks. The
 * scan and the fragment count share one tokenizer; the scan also pairs start and end tags on a
 * stack to get byte spans. The census recurses from census_blocks through paragraphs, inline nodes
 * and runs, and comes back to census_blocks for text boxes, adding to one PatchCensus whose
 * addressed ids must be filled in beforehand. A false return ends the walk at once with partial
 * totals, whereas the unsafe flag is set while counting goes on.
 */
#include "package/writer/paragraph_spans.h"

#include "common/utf8.h"
#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/run.h"
#include "model/shape.h"
#include "model/table.h"
#include "package/writer/markup_scan.h"
#include "package/writer/serialize/inline_writer.h"
#include "xml/fragment_validation.h"

namespace qo::writer {
namespace {

enum class SpanTokenKind { Skipped, Tag };

// A half-open byte range: "<w:p/>" found at offset 10 has start 10 and end 16, so the next search
// can begin at end.
struct SpanToken {
  SpanTokenKind kind = SpanTokenKind::Skipped;
  std::size_t start = 0;
  std::size_t end = 0;
};

// End and Unterminated are kept apart because count_paragraph_start_tags accepts text after the
// last tag but refuses a construct that never closes. The token is complete only when Token is
// returned.
enum class SpanStep { Token, End, Unterminated };

// The construct at the next "<": a comment or CDATA section (skipped), else a tag up to the
// first ">" outside quoted values. End when no "<" remains.
SpanStep next_span_token(std::string_view text, std::size_t from, SpanToken& token) {
  const std::size_t open = text.find('<', from);
  if (open == std::string_view::npos) return SpanStep::End;
  token.start = open;
  const std::string_view rest = text.substr(open);
  const auto skip_to = [&](std::string_view close) {
    const std::size_t found = text.find(close, open);
    if (found == std::string_view::npos) return SpanStep::Unterminated;
    token.kind = SpanTokenKind::Skipped;
    token.end = found + close.size();
    return SpanStep::Token;
  };
  if (rest.starts_with("<!--")) return skip_to("-->");
  if (rest.starts_with("<![CDATA[")) return skip_to("]]>");
  char quote = 0;
  // End tags, processing instructions and declarations go through this loop too and come back as
  // Tag. The callers tell paragraph tags from them by their opening bytes.
  for (std::size_t at = open + 1; at < text.size(); ++at) {
    const char c = text[at];
    // Only the character that opened a value closes it, so an apostrophe or a ">" inside a
    // double-quoted value is plain data.
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      token.kind = SpanTokenKind::Tag;
      token.end = at + 1;
      return SpanStep::Token;
    }
  }
  return SpanStep::Unterminated;
}

bool is_span_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// The byte after the opening decides: "<w:p>" matches, while "<w:pPr>" begins the same way but
// goes on with a letter. The size test comes first so that this byte exists.
bool is_paragraph_start_tag(std::string_view tag) {
  if (tag.size() <= kParagraphTagOpening.size() || !tag.starts_with(kParagraphTagOpening)) return false;
  const char c = tag[kParagraphTagOpening.size()];
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '/' || c == '>';
}

// "</w:p>", with white space before the ">" allowed.
bool is_paragraph_end_tag(std::string_view tag) {
  constexpr std::string_view kOpening = "</w:p";
  if (!tag.starts_with(kOpening)) return false;
  tag.remove_prefix(kOpening.size());
  while (!tag.empty() && is_span_space(tag.front())) tag.remove_prefix(1);
  // Whatever is left must be exactly ">", so "</w:pPr>" leaves "Pr>" and does not match.
  return tag == ">";
}

// Expects a whole tag ending in ">"; the index would wrap on an empty view. It steps back over
// white space, so "<w:p / >" also counts as self-closing.
bool is_self_closing_tag(std::string_view tag) {
  std::size_t at = tag.size() - 1;  // the ">"
  while (at > 0 && is_span_space(tag[at - 1])) --at;
  return at > 0 && tag[at - 1] == '/';
}

// The first w14:paraId of a paragraph start tag, read attribute by attribute.
std::optional<std::string> span_paragraph_id(std::string_view tag) {
  // Reading starts right after "<w:p", so the tag must already have passed is_paragraph_start_tag.
  std::size_t at = kParagraphTagOpening.size();
  const std::size_t limit = tag.size() - 1;  // the ">"
  while (at < limit) {
    while (at < limit && is_span_space(tag[at])) ++at;
    if (at >= limit || tag[at] == '/' || tag[at] == '>') return std::nullopt;
    const std::size_t name_start = at;
    while (at < limit && !is_span_space(tag[at]) && tag[at] != '/' && tag[at] != '=' && tag[at] != '>') ++at;
    const std::string_view name = tag.substr(name_start, at - name_start);
    while (at < limit && is_span_space(tag[at])) ++at;
    // A name without "=" is passed over, and the loop reads on from the byte where it stopped.
    if (at >= limit || tag[at] != '=') continue;
    ++at;
    while (at < limit && is_span_space(tag[at])) ++at;
    if (at >= limit || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char quote = tag[at];
    const std::size_t value_start = at + 1;
    const std::size_t value_end = tag.find(quote, value_start);
    // The value has to close before the tag's final ">". Otherwise the tag is treated as having no
    // id.
    if (value_end == std::string_view::npos || value_end >= limit) return std::nullopt;
    if (name == "w14:paraId") {
      const std::string_view value = tag.substr(value_start, value_end - value_start);
      // The id is returned as written, without decoding entities; one that is not valid UTF-8
      // counts as no id.
      if (!is_valid_utf8(value)) return std::nullopt;
      return std::string(value);
    }
    at = value_end + 1;
  }
  return std::nullopt;
}

// A kept fragment the writer would replay: its check, then its paragraphs counted.
template <class Check>
bool census_fragment(PatchCensus& census, std::string_view fragment, Check check) {
  // The check comes before the count, and the shared total grows only when both succeed, so a
  // refused fragment adds nothing.
  if (!check(fragment)) return false;
  const auto count = count_paragraph_start_tags(fragment);
  if (!count) return false;
  census.paragraph_count += *count;
  return true;
}

bool census_replayed(PatchCensus& census, std::string_view fragment) {
  return census_fragment(census, fragment,
                         [](std::string_view text) { return xml::validate_replayed_fragment(text).has_value(); });
}

bool census_raw(PatchCensus& census, std::string_view fragment, std::string_view local) {
  return census_fragment(census, fragment, [local](std::string_view text) {
    return xml::validate_raw_fragment(text, "w", local).has_value();
  });
}

// Properties kept as raw XML go through the same check and count as other fragments; absent ones
// pass and add nothing.
bool census_control_properties(PatchCensus& census, const model::SdtProperties& properties) {
  if (properties.raw_properties_xml && !census_raw(census, *properties.raw_properties_xml, "sdtPr")) return false;
  if (properties.raw_end_properties_xml && !census_raw(census, *properties.raw_end_properties_xml, "sdtEndPr")) {
    return false;
  }
  return true;
}

// Content of a kind not tested here adds no paragraphs and passes. A missing id on a drawing or
// shape sets the flag without ending the walk, so the count still covers what follows.
bool census_run(PatchCensus& census, const model::Run& run) {
  for (const model::RunContent& item : run.content) {
    if (const auto* drawing = std::get_if<model::run_content::Drawing>(&item)) {
      const auto& id = drawing->image.get().id;
      if (!id || id->empty()) census.unsafe = true;
    } else if (const auto* shape_item = std::get_if<model::run_content::Shape>(&item)) {
      const model::Shape& shape = shape_item->shape.get();
      if (!shape.id || shape.id->empty()) census.unsafe = true;
      if (shape.text_body) {
        // While the depth is above zero, census_paragraph counts paragraphs without recording a
        // place for them. It is a counter because a text box can hold another, and it is lowered
        // before the result is tested so that a failure leaves it balanced too.
        ++census.text_box_depth;
        const bool counted = census_blocks(census, shape.text_body->content);
        --census.text_box_depth;
        if (!counted) return false;
      }
    } else if (const auto* rule = std::get_if<model::run_content::HorizontalRule>(&item)) {
      if (!census_replayed(census, rule->rule.get().xml)) return false;
    } else if (const auto* chart = std::get_if<model::run_content::Chart>(&item)) {
      const auto& drawing_xml = chart->chart.get().drawing_xml;
      if (!drawing_xml || !census_raw(census, *drawing_xml, "drawing")) return false;
    } else if (const auto* opaque = std::get_if<model::run_content::OpaqueDrawing>(&item)) {
      if (!census_replayed(census, *opaque->xml)) return false;
    }
  }
  return true;
}

// Looks at runs alone; a child of another kind passes and adds nothing to the count.
bool census_link_runs(PatchCensus& census, const std::vector<model::InlineNode>& children) {
  for (const model::InlineNode& child : children) {
    if (const auto* run = child.get_if<model::Run>(); run != nullptr && !census_run(census, *run)) return false;
  }
  return true;
}

bool census_runs(PatchCensus& census, const std::vector<model::Run>& runs) {
  for (const model::Run& run : runs) {
    if (!census_run(census, run)) return false;
  }
  return true;
}

// Handles one inline node by its kind, calling itself for the nodes inside content controls and
// structured field results. A kind not listed passes without adding to the count.
bool census_inline(PatchCensus& census, const model::InlineNode& node) {
  if (const auto* run = node.get_if<model::Run>()) return census_run(census, *run);
  if (const auto* link = node.get_if<model::Hyperlink>()) return census_link_runs(census, link->children);
  if (const auto* simple = node.get_if<model::SimpleField>()) return census_runs(census, simple->content);
  if (const auto* complex = node.get_if<model::ComplexField>()) {
    // A field that runs on over later blocks owes its end mark to another paragraph, which a
    // paragraph written alone cannot place.
    if (spanned_block_count(*complex) > 0) census.unsafe = true;
    if (!census_runs(census, complex->field_code)) return false;
    const auto& result = complex->structured_result;
    // The inline nodes are counted in place of field_result, never as well as it, so a result is
    // not counted twice. When the structured result has blocks or lacks inline nodes, the plain
    // runs are counted.
    if (result && result->inline_nodes && !result->blocks) {
      for (const model::InlineNode& inner : *result->inline_nodes) {
        if (!census_inline(census, inner)) return false;
      }
      return true;
    }
    return census_runs(census, complex->field_result);
  }
  if (const auto* control = node.get_if<model::InlineSdt>()) {
    if (!census_control_properties(census, control->properties)) return false;
    for (const model::InlineNode& inner : control->content) {
      if (!census_inline(census, inner)) return false;
    }
    return true;
  }
  if (const auto* math = node.get_if<model::MathEquation>()) {
    // An equation without markup has nothing to check and passes; the validator is not run on it.
    return math->omml_xml.empty() ||
           census_fragment(census, math->omml_xml,
                           [](std::string_view text) { return xml::validate_math_fragment(text).has_value(); });
  }
  if (const auto* raw = node.get_if<model::RawInlineXml>()) return census_replayed(census, raw->xml);
  return true;
}

bool census_paragraph(PatchCensus& census, const model::Paragraph& paragraph) {
  // The place is taken before the count grows, so it is zero-based. A body paragraph holding a
  // text box with one paragraph, followed by a second body paragraph, gives places 0 and 2 and a
  // count of 3.
  if (census.text_box_depth == 0) census.block_paragraph_places.push_back(census.paragraph_count);
  ++census.paragraph_count;
  const std::string* id = nullptr;
  // The model's own id comes first. An empty one is treated like a missing one, and then the first
  // raw "w14:paraId" attribute is used.
  if (paragraph.para_id && !paragraph.para_id->empty()) {
    id = &*paragraph.para_id;
  } else {
    for (const model::RawAttribute& attribute : paragraph.extra_attributes) {
      if (attribute.name == "w14:paraId") {
        id = &attribute.value;
        break;
      }
    }
  }
  // The paragraph is copied, so the collected one does not depend on the model afterwards. Two
  // paragraphs with the same id give two entries, which shows the duplicate to the caller.
  if (id != nullptr && census.addressed_ids.contains(*id)) census.collected[*id].push_back(paragraph);
  for (const model::ParagraphContent& item : paragraph.content) {
    if (const auto* node = std::get_if<model::InlineNode>(&item)) {
      if (!census_inline(census, *node)) return false;
    } else if (const auto* tracked = std::get_if<model::TrackedInline>(&item)) {
      const bool known = tracked->type == "insertion" || tracked->type == "deletion" ||
                         tracked->type == "moveFrom" || tracked->type == "moveTo";
      // A tracked change of any other type is passed over with its content, so its paragraphs and
      // fragments are neither counted nor checked.
      if (!known) continue;
      for (const model::InlineNode& inner : tracked->content) {
        if (const auto* run = inner.get_if<model::Run>()) {
          if (!census_run(census, *run)) return false;
        } else if (const auto* link = inner.get_if<model::Hyperlink>()) {
          if (!census_link_runs(census, link->children)) return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

// Keeps open paragraphs on a stack, since a text box puts paragraphs inside a paragraph and an end
// tag belongs to the innermost open one. Paragraphs without an id are counted and paired but get
// no span.
std::optional<ParagraphSpanScan> scan_paragraph_spans(std::string_view text) {
  struct Open {
    std::size_t start;
    std::optional<std::string> id;
  };
  ParagraphSpanScan scan;
  std::vector<Open> open;
  std::size_t at = 0;
  SpanToken token;
  while (at < text.size()) {
    const SpanStep step = next_span_token(text, at, token);
    // End is a failure here as well: the loop runs while bytes remain, so finding no further "<"
    // means text follows the last tag, even if it is a single newline.
    if (step != SpanStep::Token) return std::nullopt;  // trailing text or an unterminated construct
    at = token.end;
    if (token.kind != SpanTokenKind::Tag) continue;
    const std::string_view tag = text.substr(token.start, token.end - token.start);
    if (is_paragraph_start_tag(tag)) {
      ++scan.paragraph_count;
      auto id = span_paragraph_id(tag);
      // A self-closing paragraph has no end tag to come, so its span is the tag itself and it must
      // not go on the stack.
      if (is_self_closing_tag(tag)) {
        if (id) scan.spans[*id].push_back({token.start, token.end});
      } else {
        open.push_back({token.start, std::move(id)});
      }
    } else if (is_paragraph_end_tag(tag)) {
      if (open.empty()) return std::nullopt;
      Open closed = std::move(open.back());
      open.pop_back();
      if (closed.id) scan.spans[*closed.id].push_back({closed.start, token.end});
    }
  }
  if (!open.empty()) return std::nullopt;
  return scan;
}

// Unlike scan_paragraph_spans, this does not pair tags and accepts text after the last one, so a
// fragment without tags gives zero.
std::optional<std::uint64_t> count_paragraph_start_tags(std::string_view fragment) {
  std::uint64_t count = 0;
  std::size_t at = 0;
  SpanToken token;
  for (;;) {
    const SpanStep step = next_span_token(fragment, at, token);
    if (step == SpanStep::End) return count;
    if (step == SpanStep::Unterminated) return std::nullopt;
    at = token.end;
    if (token.kind == SpanTokenKind::Tag &&
        is_paragraph_start_tag(fragment.substr(token.start, token.end - token.start))) {
      ++count;
    }
  }
}

bool census_blocks(PatchCensus& census, const std::vector<model::BlockContent>& blocks) {
  for (const model::BlockContent& block : blocks) {
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      if (!census_paragraph(census, paragraph->get())) return false;
    } else if (const auto* table = block.get_if<model::Table>()) {
      for (const model::TableRow& row : table->get().rows) {
        for (const model::TableCell& cell : row.cells) {
          if (!census_blocks(census, cell.content)) return false;
          // An empty cell still adds one paragraph, because the count follows what a full write
          // would produce. No place is recorded, as the model has no such paragraph.
          if (cell.content.empty()) ++census.paragraph_count;
        }
      }
    } else if (const auto* control = block.get_if<model::BlockSdt>()) {
      if (!census_control_properties(census, control->get().properties)) return false;
      if (!census_blocks(census, control->get().content)) return false;
    } else if (const auto* raw = block.get_if<model::RawInlineXml>()) {
      if (!census_replayed(census, raw->get().xml)) return false;
    }
  }
  return true;
}

}  // namespace qo::writer

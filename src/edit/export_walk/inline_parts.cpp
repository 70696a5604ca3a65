/*
 * Holds the steps shared by the walks that build inlines: reading revisions, links and marks out
 * of attribute records, turning source items into inlines, measuring and cutting text, and merging
 * neighbours. Text is UTF-8 while positions count UTF-16 code units, so the cutting and counting
 * helpers have to weigh characters alike. The merge comes last, once a list is complete, and
 * relies on marks being listed in one fixed order and on ranges that touch. Apart from
 * source_item_inline, which updates the walker's byte count, diagnostics and exclusion flag, the
 * functions work on their arguments alone.
 */
#include "edit/export_walk/inline_parts.h"

#include <cmath>
#include <cstring>

#include "common/json/number_text.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace {

// Folds an empty text into an absent one, so later comparisons and keys need not tell the two
// apart.
std::optional<std::string> non_empty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

const crdt::AnyText* text_entry(const crdt::AnyMap& map, std::string_view key) {
  const auto* value = map.find(key);
  return value != nullptr ? value->if_text() : nullptr;
}

// The id text of a revision record: texts unchanged, big integers in decimal, finite numbers in
// plain decimal; none for anything else.
std::optional<std::string> revision_id_text(const crdt::Any& id) {
  switch (id.kind()) {
    case crdt::Any::Kind::Text: return std::string(id.as_text());
    case crdt::Any::Kind::Integer: return std::to_string(id.as_integer());
    case crdt::Any::Kind::Number:
      // Infinity and NaN have no decimal form, so such an id counts as unusable.
      if (!std::isfinite(id.as_number())) return std::nullopt;
      return json::plain_decimal_text(id.as_number());
    default: return std::nullopt;
  }
}

// The accepted view drops what was deleted or moved away, the original view what was inserted or
// moved in. Any other view keeps everything.
bool view_leaves_out(RevisionView view, RevisionKind kind) {
  if (view == RevisionView::Accepted) return kind == RevisionKind::Deletion || kind == RevisionKind::MoveFrom;
  if (view == RevisionView::Original) return kind == RevisionKind::Insertion || kind == RevisionKind::MoveTo;
  return false;
}

Revision break_revision(const seed::BreakRevision& record) {
  // The order of this table is the meaning of the record's number: 0 insertion, 1 deletion, 2 move
  // from, 3 move to. A number of 4 or more is read as an insertion, which also keeps the index
  // inside the table.
  static constexpr RevisionKind kKinds[] = {RevisionKind::Insertion, RevisionKind::Deletion, RevisionKind::MoveFrom,
                                            RevisionKind::MoveTo};
  return Revision{kKinds[record.kind < 4 ? record.kind : 0], record.id, record.author, record.date};
}

BreakKind break_kind_of(std::uint8_t type) {
  if (type == seed::kPageBreak) return BreakKind::Page;
  if (type == seed::kColumnBreak) return BreakKind::Column;
  return BreakKind::Line;
}

bool same_anchor_for_merge(const Anchor& a, const Anchor& b) {
  const auto* ra = std::get_if<TextRange>(&a.place);
  const auto* rb = std::get_if<TextRange>(&b.place);
  // Ranges merge only when the second starts exactly where the first ends: 3 to 7 and 7 to 9 do, 3
  // to 7 and 8 to 9 do not. A range never merges with another sort of anchor, and two other
  // anchors must be equal.
  if (ra != nullptr && rb != nullptr) return ra->story == rb->story && ra->view == rb->view && ra->end == rb->start;
  if (ra != nullptr || rb != nullptr) return false;
  return a == b;
}

}  // namespace

std::string move_key(bool insertion, const Revision& revision) {
  std::string key = insertion ? "ins" : "del";
  for (const auto* part : {&revision.id, &revision.author, &revision.date}) {
    // The separator is written even for an absent part, so an id without an author cannot give the
    // same key as an author without an id.
    key += '\x01';
    if (*part) key += **part;
  }
  return key;
}

Revision revision_from_attribute(const crdt::Any& value, bool insertion, const MoveKeys* move_keys) {
  Revision revision{insertion ? RevisionKind::Insertion : RevisionKind::Deletion, std::nullopt, std::nullopt,
                    std::nullopt};
  const crdt::AnyMap* record = nullptr;
  // Any value yields a revision; one without a usable record just has no id, author or date. A
  // nested "info" map is preferred over the outer map, which is used when "info" is missing or not
  // a map.
  if (const auto* map = value.if_map(); map != nullptr && !map->empty()) {
    const auto* info = map->find("info");
    record = info != nullptr && info->if_map() != nullptr ? info->if_map() : map;
  }
  if (record != nullptr && !record->empty()) {
    const crdt::Any* id = record->find("id");
    // "revisionId" is tried only when "id" is absent, not when "id" is there but has no text form.
    if (id == nullptr) id = record->find("revisionId");
    if (id != nullptr) {
      // Author and date are taken only when the id has a text form. An empty id text still lets
      // them through, though the id itself is then left unset.
      if (auto text = revision_id_text(*id)) {
        revision.id = non_empty(std::move(text));
        if (const auto* author = text_entry(*record, "author")) revision.author = non_empty(author->str());
        if (const auto* date = text_entry(*record, "date")) revision.date = non_empty(date->str());
      }
    }
  }
  // The key is made from the finished id, author and date, so this has to follow the reading
  // above. A match turns an insertion into the target of a move and a deletion into its source.
  if (move_keys != nullptr && move_keys->contains(move_key(insertion, revision))) {
    revision.kind = insertion ? RevisionKind::MoveTo : RevisionKind::MoveFrom;
  }
  return revision;
}

// The value may be a bare address text or a map with "href" and an optional "tooltip". No address,
// or an empty one, means no link.
std::optional<Link> link_from_attribute(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  if (const auto* text = value->if_text()) {
    if (text->empty()) return std::nullopt;
    return Link{text->str(), std::nullopt};
  }
  const auto* map = value->if_map();
  if (map == nullptr) return std::nullopt;
  auto href = any_as_text(map->find("href"));
  if (!href || href->empty()) return std::nullopt;
  return Link{std::move(*href), any_as_text(map->find("tooltip"))};
}

std::optional<crdt::Any> mark_attribute(const crdt::AnyMap* formatting, std::string_view name) {
  if (formatting == nullptr || formatting->empty()) return std::nullopt;
  if (name == "subscript" || name == "superscript") {
    // The record's own "subscript" or "superscript" entry is not consulted; only the alignment
    // decides, so at most one of the two marks can be on.
    auto align = any_as_text(formatting->find("vertAlign"));
    if (align && *align == name) return crdt::Any::boolean(true);
    return std::nullopt;
  }
  const auto* value = formatting->find(name);
  if (value == nullptr) return std::nullopt;
  return *value;
}

std::vector<FormattingMark> formatting_marks(const crdt::AnyMap* formatting) {
  std::vector<FormattingMark> marks;
  auto on = [&](std::string_view name) {
    auto value = mark_attribute(formatting, name);
    return attribute_is_on(value ? &*value : nullptr);
  };
  // Marks are added in a fixed order because the merge compares mark lists element by element; the
  // same set in another order would keep equal runs apart.
  if (on("bold")) marks.push_back({BoldMark{}});
  if (on("italic")) marks.push_back({ItalicMark{}});
  if (auto underline = mark_attribute(formatting, "underline")) {
    if (const auto* map = underline->if_map()) {
      // A map without a style still underlines, as "single"; only the style "none" switches it
      // off.
      auto style = any_as_text(map->find("style")).value_or("single");
      if (style != "none") marks.push_back({UnderlineMark{std::move(style)}});
    } else if (attribute_is_on(&*underline)) {
      marks.push_back({UnderlineMark{"single"}});
    }
  }
  if (on("strike")) marks.push_back({StrikeMark{}});
  if (on("subscript")) marks.push_back({SubscriptMark{}});
  if (on("superscript")) marks.push_back({SuperscriptMark{}});
  if (on("hidden")) marks.push_back({HiddenMark{}});
  return marks;
}

std::optional<Inline> source_item_inline(ExportWalker& walker, const Anchor& anchor, const SourceItem& item) {
  const bool formatting = walker.options->include_formatting;
  // With formatting exported the marks are an empty list, without it they are absent, as for
  // inlines made from chunks. The tab is replaced in both branches below.
  Inline made{"", anchor, formatting ? std::optional<std::vector<FormattingMark>>(std::vector<FormattingMark>{})
                                     : std::nullopt,
              std::nullopt, {}, InlineKind{TabInline{}}};
  if (const auto* element = std::get_if<SourceElementItem>(&item.item)) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, anchor,
                   "An inline " + element->element + " is not represented in the export; it stays in the package.");
    made.kind = InlineKind{UnsupportedInline{element->element, std::nullopt}};
  } else {
    const auto& source_break = std::get<SourceBreakItem>(item.item);
    if (source_break.revision) {
      Revision revision = break_revision(*source_break.revision);
      if (view_leaves_out(walker.options->revision_view, revision.kind)) {
        // Records that the view hid something, since the caller only sees that no inline came
        // back.
        walker.revision_content_excluded = true;
        return std::nullopt;
      }
      if (walker.options->revision_view == RevisionView::Markup) made.revisions.push_back(std::move(revision));
    }
    made.kind = InlineKind{BreakInline{break_kind_of(source_break.break_type)}};
  }
  // The inline is charged by its full JSON length and returned whatever the budget check answers.
  walker.pending_bytes = saturating_sum(walker.pending_bytes, made.json_len());
  budget_allows(walker);
  return made;
}

std::uint32_t utf16_units(std::string_view utf8) {
  std::uint32_t units = 0;
  std::size_t i = 0;
  // Eight ASCII bytes at a time are eight units.
  while (utf8.size() - i >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, utf8.data() + i, 8);
    // One set top bit among the eight bytes means a non-ASCII character; the loop below then
    // counts the rest byte by byte.
    if ((word & 0x8080808080808080ULL) != 0) break;
    units += 8;
    i += 8;
  }
  for (; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // Continuation bytes add nothing, and a lead byte from 0xF0 up starts a four-byte character
    // that takes a surrogate pair. An "a", a three-byte and a four-byte character make 1 + 1 + 2 =
    // 4 units.
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::pair<std::string_view, std::string_view> cut_text_at(std::string_view text, std::uint32_t units) {
  std::uint32_t seen = 0;
  std::size_t at = 0;
  while (at < text.size() && seen < units) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // A character is never split. For "a", a four-byte character and "b", cutting at 2 counts 1,
    // then 3, and puts the first two characters in the head. Zero units give an empty head, too
    // many an empty tail.
    seen += lead >= 0xF0 ? 2 : 1;
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return {text.substr(0, at), text.substr(at)};
}

// Empty pieces are kept, so the number of tabs is the number of pieces less one: "a", tab, tab,
// "b" gives "a", "" and "b". The views point into `text`.
std::vector<std::string_view> split_at_tabs(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const auto tab = text.find('\t', start);
    if (tab == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, tab - start));
    start = tab + 1;
  }
}

std::vector<Inline> coalesce_text_inlines(std::vector<Inline> inlines) {
  // Merged in place: `kept` inlines stay at the front, each later one joins the last kept one or
  // moves up behind it.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < inlines.size(); ++i) {
    auto& next = inlines[i];
    if (kept > 0) {
      auto& last = inlines[kept - 1];
      auto* last_text = std::get_if<TextInline>(&last.kind.kind);
      auto* next_text = std::get_if<TextInline>(&next.kind.kind);
      if (last_text != nullptr && next_text != nullptr && last.marks == next.marks && last.link == next.link &&
          last.revisions == next.revisions && same_anchor_for_merge(last.anchor, next.anchor)) {
        last_text->text += next_text->text;
        if (auto* range = std::get_if<TextRange>(&last.anchor.place)) {
          // Ranges 3 to 5 and 5 to 9 become 3 to 9. The next anchor is known to be a range here,
          // because the merge test refuses mixed pairs.
          range->end = std::get<TextRange>(next.anchor.place).end;
        }
        continue;
      }
    }
    // The test avoids moving an inline onto itself while nothing has been merged yet.
    if (kept != i) inlines[kept] = std::move(next);
    ++kept;
  }
  inlines.erase(inlines.begin() + static_cast<std::ptrdiff_t>(kept), inlines.end());
  return inlines;
}

}  // namespace qo::structured

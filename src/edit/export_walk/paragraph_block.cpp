/*
 * Turns one paragraph of the projection into an exported block: a paragraph, a heading, a list
 * item, or an unsupported-revision block when the requested view cannot show its tracked changes.
 * walk_paragraph_block asks three checks for a reason to give up, then settles style, heading and
 * numbering, and walks the inlines last. The view decides which side of a tracked change is read:
 * the accepted projection supplies the attributes, while the original one can supply the style.
 * The caller's list_state and context are shared from paragraph to paragraph, the first carrying
 * list counters and the second the current paragraph style. Section breaks are emitted by a
 * separate entry point, which keeps them behind a paragraph that is still held back.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "common/json/number_text.h"
#include "edit/core/list_markers.h"
#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/inline_walker.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::structured {

namespace {

// The number formats for which list_info_of accepts a marker; any other name gives an
// UnsupportedNumbering diagnostic and leaves the marker unset. Keep the array size equal to the
// number of names, since a spare slot would be an empty name that an empty format would match.
constexpr std::array<std::string_view, 11> kRenderedFormats = {
    "none",        "bullet",      "decimal",     "upperRoman",   "lowerRoman",  "upperLetter",
    "lowerLetter", "decimalZero", "decimalZero3", "decimalZero4", "decimalZero5"};

// Accepts a null map and gives null for a missing key or a value that is not a map, so look-ups
// can be chained without a test at each step.
const crdt::AnyMap* map_entry(const crdt::AnyMap* map, std::string_view key) {
  if (map == nullptr) return nullptr;
  const auto* value = map->find(key);
  return value != nullptr ? value->if_map() : nullptr;
}

const crdt::AnyMap* map_entry(const BorrowedEntries& attributes, std::string_view key) {
  const auto* value = attributes.find(key);
  return value != nullptr ? value->if_map() : nullptr;
}

// The first tracked paragraph property change when it is a map.
const crdt::AnyMap* change_record(const BorrowedEntries& attributes) {
  const auto* changes = attributes.find("pPrChange");
  const auto* list = changes != nullptr ? changes->if_array() : nullptr;
  if (list == nullptr || list->empty()) return nullptr;
  return (*list)[0].if_map();
}

// Tells why the paragraph's extent is uncertain in this view, or nothing. The accepted view reads
// the second flag of the pair and the original view the first, while the markup view objects to
// any tracked mark.
std::optional<std::string> mark_change_message(const StoryWalkContext& context, std::size_t index, RevisionView view) {
  auto moved = [&](std::size_t i) {
    if (view == RevisionView::Accepted) return context.mark_flags[i].second;
    if (view == RevisionView::Original) return context.mark_flags[i].first;
    return context.accepted->paragraphs[i].mark_tracked;
  };
  // A paragraph is bounded by its own mark and by the mark of the paragraph before it, so both are
  // tested. A moved mark at index 3 therefore blocks paragraphs 3 and 4; paragraph 0 has no
  // predecessor and tests its own alone.
  if (moved(index) || (index > 0 && moved(index - 1))) {
    return "A tracked paragraph-mark change moves this paragraph's boundaries, which this view cannot reconstruct.";
  }
  return std::nullopt;
}

// Gives the first reason why a tracked property change cannot be shown, or nothing. The accepted
// view needs no earlier state, so it passes at once, as does a paragraph without a change record.
// The tests run from those that concern both remaining views to those of a single view.
std::optional<std::string> property_change_message(const ExportWalker& walker, const StoryWalkContext& context,
                                                   std::size_t index, const crdt::AnyMap* record) {
  const auto view = walker.options->revision_view;
  if (view == RevisionView::Accepted || record == nullptr) return std::nullopt;
  const auto& paragraph = context.accepted->paragraphs[index];
  const crdt::AnyMap* previous = map_entry(record, "previousFormatting");
  const crdt::AnyMap* original = map_entry(paragraph.attributes, "_originalFormatting");
  const auto& accepted_style = paragraph.style_id;
  std::optional<std::string> original_style;
  // The original projection can hold fewer paragraphs than the accepted one, so the index is
  // checked before use. Out of range, the earlier style stays empty and counts as a change if the
  // accepted paragraph has a style.
  if (previous != nullptr && index < context.original->paragraphs.size()) {
    original_style = context.original->paragraphs[index].style_id;
  }
  // Past this test, a record without previousFormatting implies that the accepted style is empty
  // too, so both styles are empty and style_changed comes out false.
  if (previous == nullptr && accepted_style) {
    return "A tracked paragraph formatting change records no earlier properties, so the paragraph's earlier style "
           "cannot be reconstructed.";
  }
  const bool style_changed = accepted_style != original_style;
  bool run_formatting_changed = false;
  if (style_changed && walker.options->include_formatting) {
    const auto* styles = source_styles(walker.source_view.get());
    // Without a style table the two styles cannot be compared, so their run formatting is taken to
    // differ. The comparison is made just when the style changed and formatting is exported,
    // because otherwise no mark depends on it.
    run_formatting_changed =
        styles == nullptr ||
        !seed::same_basic_run_formatting(*styles, accepted_style ? std::optional<std::string_view>(*accepted_style)
                                                                 : std::nullopt,
                                         original_style ? std::optional<std::string_view>(*original_style)
                                                        : std::nullopt);
  }
  // Stands in for a missing previousFormatting, so that the paragraph is compared as having had no
  // properties. It is a named local because the reference below may bind to it and must stay valid
  // to the end of the function.
  const crdt::AnyMap empty;
  const crdt::AnyMap& earlier = previous != nullptr ? *previous : empty;
  if (property_changed(&earlier, original, "numPr")) {
    return "A tracked paragraph formatting change alters this paragraph's numbering, which this view cannot "
           "reconstruct.";
  }
  if (view == RevisionView::Original && run_formatting_changed) {
    return "A tracked paragraph style change alters the style's run formatting, which this view cannot reconstruct "
           "in the paragraph's marks.";
  }
  // Only the markup view stops here. The original view can go on, because heading_of reads the
  // earlier outline level from the record and walk_paragraph_block takes the style from the
  // original projection.
  if (view == RevisionView::Markup && (style_changed || property_changed(&earlier, original, "outlineLevel"))) {
    return "A tracked paragraph formatting change alters this paragraph's style or outline level, which the markup "
           "view cannot attribute.";
  }
  return std::nullopt;
}

// True when tracked run formatting leaves the exported marks as they are, so that the change can
// be ignored. It needs at least one run with a propertyChanges list; with none found the answer is
// false, which makes run_formatting_message report the paragraph rather than assume that nothing
// changed.
bool run_changes_keep_marks(const BorrowedEntries& attributes) {
  const auto* boundaries = attributes.find("_originalRunBoundaries");
  const auto* list = boundaries != nullptr ? boundaries->if_array() : nullptr;
  if (list == nullptr) return false;
  bool any_changes = false;
  for (const auto& element : *list) {
    const auto* run = element.if_map();
    const auto* changes = run != nullptr ? run->find("propertyChanges") : nullptr;
    if (changes == nullptr || changes->if_array() == nullptr) continue;
    any_changes = true;
    const auto current = formatting_marks(map_entry(run, "formatting"));
    for (const auto& change : *changes->if_array()) {
      // Each recorded earlier state is compared with the run's current marks, not just one of
      // them. One state with different marks settles the answer for the whole paragraph, even if a
      // later record agrees again.
      if (!marks_equal(current, formatting_marks(map_entry(change.if_map(), "previousFormatting")))) return false;
    }
  }
  return any_changes;
}

// Gives a reason when tracked run formatting would make the marks wrong for this view. The
// accepted view shows the current marks, and an export without formatting has no marks to get
// wrong, so both pass.
std::optional<std::string> run_formatting_message(const ExportWalker& walker, const StoryWalkContext& context,
                                                  std::size_t index) {
  if (walker.options->revision_view == RevisionView::Accepted || !walker.options->include_formatting) {
    return std::nullopt;
  }
  const auto& paragraph = context.accepted->paragraphs[index];
  // Either the projection's own flag or the source record can report a tracked change. The flag is
  // tested first, which spares the look-up in the source when it is set.
  if (!paragraph.run_formatting_changed &&
      !has_tracked_run_formatting(walker.source_view.get(), context.story, paragraph.para_id)) {
    return std::nullopt;
  }
  if (run_changes_keep_marks(paragraph.attributes)) return std::nullopt;
  return "Tracked run formatting changes alter this paragraph's marks, which this view cannot reconstruct.";
}

std::optional<double> outline_number(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  return edit::number_value(*value);
}

// Finds the heading, if any, from an outline level and a style. In the original view with a
// previousFormatting record the level comes from that record alone, so a level set by the tracked
// change does not make the earlier paragraph a heading.
std::optional<HeadingInfo> heading_of(const ExportWalker& walker, const BorrowedEntries& attributes,
                                      const crdt::AnyMap* previous, const std::optional<std::string>& style_id) {
  ParagraphOutline outline;
  if (walker.options->revision_view == RevisionView::Original && previous != nullptr) {
    outline.formatting_record_level = outline_number(previous->find("outlineLevel"));
  } else {
    outline = paragraph_outline_level(attributes.find("outlineLevel"), attributes.find("_originalFormatting"),
                                      attributes.find("pStyle"));
  }
  // Set last so that it replaces whatever paragraph_outline_level took from pStyle. The caller's
  // style_id already follows the view, so the outline sheet is asked about the earlier style in
  // the original view.
  outline.p_style = style_id;
  return style_outline_level(outline, walker.outline_sheet.get());
}

// The format of the list level: "bullet", the level's own format, the list's format; none when
// unresolved.
std::optional<std::string> list_format(const BorrowedEntries& attributes, std::size_t level,
                                       std::vector<std::string>& level_formats) {
  // The level formats are collected before the bullet test because they are also an output:
  // list_info_of needs them to check the formats of other levels named in the marker text.
  const auto* levels = attributes.find("listLevelNumFmts");
  if (levels != nullptr && levels->if_array() != nullptr) {
    for (const auto& entry : *levels->if_array()) {
      // Nine entries cover levels 0 to 8, the range that list_info_of accepts.
      if (level_formats.size() == 9) break;
      if (const auto* text = entry.if_text()) level_formats.push_back(text->str());
    }
  }
  const auto* bullet = attributes.find("listIsBullet");
  if (bullet != nullptr && bullet->is(crdt::Any::Kind::Boolean) && bullet->as_boolean()) return "bullet";
  // With three level formats, level 2 takes the third, while level 3 falls back to the list's own
  // listNumFmt.
  if (level < level_formats.size()) return level_formats[level];
  return any_as_text(attributes.find("listNumFmt"));
}

// A copy of the attributes a list marker is rendered from: the numbering and the list's own
// attributes, all named "list...".
crdt::AnyMap list_marker_attributes(const BorrowedEntries& attributes) {
  crdt::AnyMap copy;
  for (const auto& [key, value] : attributes.entries()) {
    if (key == "numPr" || key.starts_with("list")) copy.set(std::string(key), *value);
  }
  return copy;
}

// Describes the paragraph's place in its list. Where the marker cannot be resolved, a warning is
// raised and list.marker stays unset, but the list item itself is still exported with its level
// and numbering ids.
ListInfo list_info_of(ExportWalker& walker, const BorrowedEntries& attributes, const crdt::AnyMap& numbering,
                      ListState& list_state, const Anchor& anchor) {
  ListInfo list;
  list.num_id = any_as_text(numbering.find("numId")).value_or("");
  list.abstract_num_id = any_as_text(attributes.find("listAbstractNumId"));
  const auto suffix = any_as_text(attributes.find("listMarkerSuffix"));
  list.suffix = suffix == "space" ? ListMarkerSuffix::Space : suffix == "nothing" ? ListMarkerSuffix::Nothing
                                                                                 : ListMarkerSuffix::Tab;
  const auto* hidden = attributes.find("listMarkerHidden");
  list.marker_hidden = hidden != nullptr && hidden->is(crdt::Any::Kind::Boolean) && hidden->as_boolean();
  const double level = edit::number_value(numbering, "ilvl").value_or(0.0);
  // Written as a negated range test so that NaN is refused too, and ordered so that the cast to
  // int sees only values from 0 to 8. Level 9 is stored as 8, while -1 and 1.5 are stored as 0.
  // This path returns before the renderer is called, so the list counters are not passed on for
  // such a paragraph.
  if (!(level >= 0 && level <= 8 && level == static_cast<double>(static_cast<int>(level)))) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedNumbering, Severity::Warning, anchor,
                   "Numbering level " + json::plain_decimal_text(level) + " is outside 0..8, so the marker is unresolved.");
    list.level = level > 8 ? 8 : 0;
    return list;
  }
  list.level = static_cast<std::uint8_t>(level);
  std::vector<std::string> level_formats;
  const auto format = list_format(attributes, list.level, level_formats);
  // Rendered before the format checks, so the counters are handed over for this paragraph even
  // when its marker is then reported as unresolved. Moving the call into the last branches would
  // withhold such paragraphs from the counting.
  auto marker = edit::render_list_marker(list_marker_attributes(attributes), list_state.counters);
  std::vector<std::string> to_check;
  const auto marker_text = any_as_text(attributes.find("listMarker"));
  // A bullet, or a list without marker text, depends on its own format alone. Otherwise the text
  // can refer to several levels, so each placeholder number from 1 to 9 is looked up and one
  // unrendered format among them refuses the whole marker.
  if (format == "bullet" || !marker_text) {
    if (format) to_check.push_back(*format);
  } else {
    for (std::uint32_t n = 1; n <= 9; ++n) {
      if (auto placeholder = placeholder_level_format(level_formats, format, *marker_text, n)) {
        to_check.push_back(std::move(*placeholder));
      }
    }
  }
  const auto unrendered = std::ranges::find_if(to_check, [](const std::string& f) {
    return std::ranges::find(kRenderedFormats, f) == kRenderedFormats.end();
  });
  list.format = format.value_or("");
  // The order sets which warning is raised: a missing format first, then an unrendered one, and
  // the renderer's own result only after both. At most one of them is reported per paragraph.
  if (!format) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedNumbering, Severity::Warning, anchor,
                   "Numbering instance " + list.num_id + " has no resolved format, so its marker is unresolved.");
  } else if (unrendered != to_check.end()) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedNumbering, Severity::Warning, anchor,
                   "Numbering format " + *unrendered + " is not rendered, so the marker is unresolved.");
  } else if (std::holds_alternative<std::monostate>(marker)) {
    // An empty marker is a resolved one, for which the renderer had nothing to write. It differs
    // from an unset marker, which goes with a warning.
    list.marker = "";
  } else if (const auto* refusal = std::get_if<edit::ListMarkerRefusal>(&marker)) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedNumbering, Severity::Warning, anchor,
                   "Number " + std::to_string(refusal->value) + " cannot be written in format " + refusal->format +
                       ", so the marker is unresolved.");
  } else {
    list.marker = std::get<std::string>(marker);
  }
  return list;
}

// A numId of 0 switches numbering off in WordprocessingML, so a paragraph with that id, or with
// one that cannot be read as a number, is exported as an ordinary paragraph or heading.
bool is_list_item(const crdt::AnyMap* numbering) {
  if (numbering == nullptr) return false;
  const auto num_id = edit::number_value(*numbering, "numId");
  return num_id && *num_id != 0.0;
}

// An absent break type compares unequal to each literal, so it ends up as NextPage together with
// unrecognised values.
SectionBreakKind section_break_kind(const std::optional<std::string>& text) {
  if (text == "continuous") return SectionBreakKind::Continuous;
  if (text == "nextColumn") return SectionBreakKind::NextColumn;
  if (text == "oddPage") return SectionBreakKind::OddPage;
  if (text == "evenPage") return SectionBreakKind::EvenPage;
  return SectionBreakKind::NextPage;
}

}  // namespace

Block walk_paragraph_block(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                           std::size_t index, const Anchor& anchor, ParagraphChunks chunks, std::uint64_t depth,
                           ListState& list_state) {
  const auto view = walker.options->revision_view;
  const auto& paragraph = context.accepted->paragraphs[index];
  const crdt::AnyMap* record = change_record(paragraph.attributes);
  // Each check runs only if the ones before it found nothing, so a paragraph carries a single
  // reason. Returning here leaves context.paragraph_style and the list counters untouched.
  auto message = mark_change_message(context, index, view);
  if (!message) message = property_change_message(walker, context, index, record);
  if (!message) message = run_formatting_message(walker, context, index);
  if (message) return unsupported_revision_block(walker, anchor, "w:p", std::move(*message));

  std::optional<std::string> style_id = paragraph.style_id;
  if (view == RevisionView::Original && index < context.original->paragraphs.size()) {
    style_id = context.original->paragraphs[index].style_id;
  }
  if (style_id && walker.source_view != nullptr) {
    const auto* styles = source_styles(walker.source_view.get());
    // Raised for every such paragraph but kept for few, so the message is built only when kept.
    if (styles != nullptr && !styles->styles.contains(*style_id) &&
        count_diagnostic(walker, DiagnosticCode::UnresolvedStyle)) {
      walker.pending_diagnostics.push_back(
          Diagnostic{DiagnosticCode::UnresolvedStyle, Severity::Warning, anchor,
                     "Style " + *style_id + " is not defined in the document; the default paragraph style applies."});
    }
  }
  // Set before walk_inlines receives the context, and before style_id is moved into the block
  // data. It is assigned even when empty, so that the style of an earlier paragraph does not
  // linger.
  context.paragraph_style = style_id;
  const crdt::AnyMap* previous = view == RevisionView::Original ? map_entry(record, "previousFormatting") : nullptr;
  auto heading = heading_of(walker, paragraph.attributes, previous, style_id);
  std::optional<ListInfo> list;
  if (const auto* numbering = map_entry(paragraph.attributes, "numPr"); is_list_item(numbering)) {
    list = list_info_of(walker, paragraph.attributes, *numbering, list_state, anchor);
  }
  // Members in braces are initialised from left to right, and style_id is empty of use after this
  // line, so the heading and the diagnostics that read it have to come earlier.
  ParagraphData data{std::move(style_id), walk_inlines(walker, session, context, index, anchor, chunks, depth)};
  // Numbering takes precedence over the outline level: a numbered heading becomes a list item that
  // carries its heading information along.
  if (list) return Block{"", anchor, BlockKind{ListItemBlock{std::move(data), std::move(*list), std::move(heading)}}};
  if (heading) return Block{"", anchor, BlockKind{HeadingBlock{std::move(data), std::move(*heading)}}};
  return Block{"", anchor, BlockKind{ParagraphBlock{std::move(data)}}};
}

// Emits the break after a paragraph that ends a section. Breaks belong to the body of the document
// itself, so other stories and content walked under a session anchor or session source are left
// out.
void emit_section_break(ExportWalker& walker, StoryWalkContext& context, std::size_t index, const Anchor& anchor,
                        HeldSlot slot) {
  if (context.story != "body" || context.session_anchor || context.session_source) return;
  const auto& para_id = context.accepted->paragraphs[index].para_id;
  auto found = walker.section_by_para_id.find(para_id);
  if (found == walker.section_by_para_id.end()) return;
  // The break's kind is stored with the section that follows it. A paragraph that ends section 0
  // reads sections[1] and gives the block index 1; with no following section the kind falls back
  // to NextPage.
  const std::size_t next = found->second + 1;
  const auto kind = section_break_kind(next < walker.sections.size() ? walker.sections[next].break_type : std::nullopt);
  if (walker.stopped) return;
  // Counted before the budget is asked, so that the check includes this block.
  ++walker.pending_blocks;
  if (!budget_allows(walker)) return;
  Block block{"", anchor, BlockKind{SectionBreakBlock{static_cast<std::uint32_t>(next), kind}}};
  // The paragraph just walked is itself being held for a merge, so the break is queued behind it;
  // emitting it now would put it ahead of its own paragraph.
  if (slot.held.held && slot.held.held->merge_key == index) {
    slot.held.deferred.push_back(PendingBlock{std::nullopt, std::move(block), {}});
    return;
  }
  emit_or_hold_block(walker, {}, slot.target, slot.held, PendingBlock{std::nullopt, std::move(block), {}}, std::nullopt);
}

}  // namespace qo::structured

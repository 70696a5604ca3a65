/*
 * Opens a DOCX package in fixed stages: archive entries, main part, shared parts, body, other
 * stories, then the passes over all stories and the model's assembly. One ParseBudget goes through
 * the reading stages, and the first error ends the open. PackageParts holds what the story readers
 * share, and they write to it as well: warnings, pools and story marks gather there as the stories
 * are read. The shared parts must therefore be filled before the first story, and the assembly,
 * which moves both structs' contents into the model, must follow the last one.
 */
#include "package/reader/package_reader.h"

#include <memory>
#include <string_view>

#include "common/base64.h"
#include "common/sha256.h"
#include "package/canonical_document.h"
#include "common/ascii.h"
#include "package/reader/stories/body_reader.h"
#include "package/reader/sections/body_sections.h"
#include "package/canonical_digest.h"
#include "package/reader/chart/chart_part_reader.h"
#include "package/reader/chart/chart_parts.h"
#include "package/reader/stories/comment_marks.h"
#include "package/reader/stories/comments_loader.h"
#include "package/reader/identity/determinism_seed.h"
#include "package/reader/drawing/support/drawing_read_memo.h"
#include "package/reader/fonts_settings/embedded_font_parts.h"
#include "package/reader/fonts_settings/font_table_step.h"
#include "package/reader/stories/header_footer_loader.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/numbering/list_rendering_pool.h"
#include "package/reader/properties/markup_pool.h"
#include "package/reader/parts/main_part.h"
#include "package/reader/parts/main_part_content_type.h"
#include "package/reader/stories/notes_loader.h"
#include "package/reader/numbering/numbering_loader.h"
#include "package/reader/numbering/numbering_lookup.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/parts/part_index.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/part_roles.h"
#include "package/reader/content/read_context.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/reader/identity/repeated_para_ids.h"
#include "package/reader/sections/section_ranges.h"
#include "package/reader/fonts_settings/settings_reader.h"
#include "package/reader/styles/style_loader.h"
#include "package/reader/content/template_variables.h"
#include "package/reader/theme/theme_reader.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

using Error = package::DocxParseError;

// Ends up first among the document's warnings; the open itself still succeeds.
constexpr std::string_view kMissingMainPartWarning = "No document.xml found in DOCX";

// The part readers' results that every story reader shares.
struct PackageParts {
  model::DocumentSettings settings;
  model::Theme theme;
  LoadedStyles styles;
  model::NumberingDefinitions numbering;
  // Story readers use it through their context, so `numbering` has to stay in place until the last
  // story is read; the assembly moves it out only after that.
  std::unique_ptr<NumberingLookup> numbering_lookup;  // over `numbering`, built once per open
  model::FontTable font_table;
  RelationshipMap main_relationships;
  ImagePartTable images;
  ChartPartMap charts;
  DiagramParts diagrams;
  std::vector<std::string> media_warnings;
  std::vector<std::string> diagram_warnings;
  // This memo and the pools below are handed to each context by address, so what the body read is
  // there again for notes, headers and comments.
  DrawingReadMemo drawing_memo;
  ListRenderingPool list_renderings;
  ParagraphPropertiesPool paragraph_properties;
  RunPropertiesPool run_properties;
  CellPropertiesPool cell_properties;
  // Seeded from the package or the caller's seed before the first story.
  std::optional<TextIdState> text_ids;
  // Filled while stories are read; the assembly looks here to decide which passes over the stories
  // it can skip.
  StoryMarks story_marks;
};

// Unset and empty differ here: with options.notes off, for instance, the four note lists stay
// unset.
struct Stories {
  model::DocumentBody body;
  // The body's sections, made straight from its blocks (none for a main part without a body).
  std::optional<std::vector<model::SectionRange>> sections;
  std::optional<std::string> main_part_warning;
  bool body_may_name_variables = false;  // see may_name_template_variables
  std::optional<std::vector<model::HeaderFooterEntry>> headers;
  std::optional<std::vector<model::HeaderFooterEntry>> footers;
  std::optional<std::vector<model::Note>> footnotes;
  std::optional<std::vector<model::Note>> endnotes;
  std::optional<std::vector<model::Note>> footnote_separators;
  std::optional<std::vector<model::Note>> endnote_separators;
};

// A main part without a relationships part is valid and gives an empty map; an error comes only
// from a part that is there and cannot be read.
std::expected<RelationshipMap, Error> read_main_relationships(const PackageEntryTable& table,
                                                              std::string_view main_part,
                                                              package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(table, relationships_part_path(main_part));
  if (entry == nullptr) return RelationshipMap{};
  return read_relationships(entry_text(*entry), entry->name, budget);
}

// Without a seed the ids derive from the input bytes, so the same package gets the same ids on
// each open. With a seed the bytes are not looked at. A seed that is set but does not parse fails
// the open; it does not fall back to the bytes.
std::expected<TextIdState, Error> text_id_state(std::span<const std::uint8_t> data,
                                                const PackageReadOptions& options) {
  if (!options.determinism_seed) return TextIdState(data);
  auto seed = parse_determinism_seed(*options.determinism_seed);
  if (!seed) return std::unexpected(std::move(seed.error()));
  return TextIdState(*seed);
}

// Everything read before the first story. The media parts' own buffers become shared with the
// image records.
std::expected<void, Error> read_package_parts(std::span<const std::uint8_t> data,
                                              PackageEntryTable& table,
                                              std::string_view main_part,
                                              const PackageReadOptions& options,
                                              const package::ParseLimits& limits,
                                              package::ParseBudget& budget, PackageParts& parts) {
  // The order of these steps follows their inputs: the theme needs the settings' font language,
  // and the styles and numbering need the theme. Each result is moved into `parts` before the next
  // step reads it from there.
  auto settings = read_settings_part(table, budget);
  if (!settings) return std::unexpected(std::move(settings.error()));
  parts.settings = std::move(*settings);
  auto theme = read_theme_part(table, parts.settings.theme_font_lang, budget);
  if (!theme) return std::unexpected(std::move(theme.error()));
  parts.theme = std::move(*theme);
  auto styles = load_styles(table, parts.theme, budget);
  if (!styles) return std::unexpected(std::move(styles.error()));
  parts.styles = std::move(*styles);
  auto numbering = load_numbering(table, parts.theme, budget);
  if (!numbering) return std::unexpected(std::move(numbering.error()));
  parts.numbering = std::move(*numbering);
  // Built only after the move above, so that it works on the definitions kept in `parts` and not
  // on the local result.
  parts.numbering_lookup = std::make_unique<NumberingLookup>(parts.numbering);
  auto font_table = load_font_table(table, budget);
  if (!font_table) return std::unexpected(std::move(font_table.error()));
  parts.font_table = std::move(*font_table);
  auto relationships = read_main_relationships(table, main_part, budget);
  if (!relationships) return std::unexpected(std::move(relationships.error()));
  parts.main_relationships = std::move(*relationships);
  // Lets the role check ask whether a path is in the package without knowing the entry table.
  const auto exists = [&table](std::string_view path) { return find_package_entry(table, path) != nullptr; };
  // Comes before images, charts and stories, so a package that fails this check costs no further
  // reading. Its error has this function's own type and is returned as it is.
  if (auto roles = check_part_roles(parts.main_relationships.records(), main_part,
                                    relationships_part_path(main_part), exists);
      !roles) {
    return roles;
  }

  // Needs the table as non-const, which is why this function, unlike the story readers, takes it
  // that way.
  parts.images = collect_image_parts(table.entries);
  const PartIndex index = build_part_index(table.entries);
  // Works under the limits, not the shared budget, and its result is stored without an error
  // check: a chart does not end the open at this step.
  parts.charts = load_chart_parts(index, limits, read_chart_part);
  parts.diagrams = collect_diagram_parts(index);
  // Seeding comes last, so an error in any of the parts above is reported ahead of a bad seed.
  auto text_ids = text_id_state(data, options);
  if (!text_ids) return std::unexpected(std::move(text_ids.error()));
  parts.text_ids = std::move(*text_ids);
  return {};
}

// Bundles the shared parts for one round of story reading. It dereferences text_ids and
// numbering_lookup without a test, so read_package_parts must have succeeded first. The context
// keeps pointers into `parts`, which therefore has to outlive it and must not be moved meanwhile.
ReadContext main_part_context(PackageParts& parts, package::ParseBudget& budget,
                              std::string part_name) {
  // Stays null when there is no style sheet or the sheet has no document defaults. Otherwise it
  // points into the sheet, so take_sheet may run only when no context is in use any more.
  const model::DocDefaults* defaults = nullptr;
  if (parts.styles.sheet && parts.styles.sheet->doc_defaults) {
    defaults = &*parts.styles.sheet->doc_defaults;
  }
  ReadContext context{parts.images,     parts.media_warnings,     parts.charts,
                      parts.diagrams,   parts.diagram_warnings,   budget,
                      *parts.text_ids,  std::move(part_name),     parts.main_relationships,
                      parts.theme,      parts.styles.lookup,      defaults,
                      *parts.numbering_lookup, &parts.drawing_memo, &parts.list_renderings,
                      &parts.paragraph_properties, &parts.run_properties, &parts.cell_properties};
  // Both contexts of an open point to the same marks, so a mark noted in a footnote counts as much
  // as one in the body.
  context.marks = &parts.story_marks;
  return context;
}

// Whether the body is read while its part is parsed, which spares holding the part's whole tree.
// Not with diagram parts: their readers parse those parts under the open's XML budget, and
// reading the body after the whole part is parsed keeps those charges after all of the main
// part's, so a limit gives the same error either way.
bool streams_body(const PackageParts& parts) { return parts.diagrams.empty(); }

// A missing or empty main part is a warning, one without any node an empty body.
std::expected<void, Error> read_main_story(const PackageEntryTable& table,
                                           std::string_view main_part, PackageParts& parts,
                                           package::ParseBudget& budget, Stories& stories) {
  const PackageEntry* entry = find_package_entry(table, main_part);
  // Leaves a default body and no sections. The caller goes on to the other stories, so headers or
  // comments may still be loaded.
  if (entry == nullptr || entry->bytes.empty()) {
    stories.main_part_warning = std::string(kMissingMainPartWarning);
    return {};
  }
  // Lives outside the block because it is needed after the tree it is read from has been freed.
  bool has_body = false;
  std::expected<model::DocumentBody, Error> body;
  // A test on the raw text, made once here so that the assembly can skip walking the body when it
  // finds nothing.
  stories.body_may_name_variables = may_name_template_variables(entry_text(*entry));
  {
    ReadContext context = main_part_context(parts, budget, entry->name);
    std::optional<StreamedBody> stream;
    // Declared after the context it works with, and so destroyed before it. When it is empty, the
    // part is parsed into a tree first and read_body walks that.
    if (streams_body(parts)) stream.emplace(context);
    // The table keeps the entry's bytes, unchanged, until after every part is read.
    auto nodes = stream ? xml::parse_part_xml(entry_text(*entry), entry->name, budget,
                                              xml::XmlInput::Lasting, *stream)
                        : xml::parse_part_xml(entry_text(*entry), entry->name, budget,
                                              xml::XmlInput::Lasting);
    // Checked before the body's own result, so malformed XML is reported first whether or not the
    // body was streamed.
    if (!nodes) return std::unexpected(std::move(nodes.error()));
    const xml::XmlElement* root = root_element(*nodes);
    // Returns with the default body and unset sections, and adds no warning, unlike the empty part
    // above.
    if (root == nullptr) return {};
    has_body = document_body_element(*root) != nullptr;
    // Both ways give the same type of result, so one error check after the block serves them both.
    body = stream ? stream->finish(*root) : read_body(*root, context);
  }  // the part's XML tree is freed here, before the section list is built beside the blocks
  if (!body) return std::unexpected(std::move(body.error()));
  // A main part whose root holds no body element leaves the sections unset, which differs from a
  // list worked out for an empty body.
  if (has_body) {
    // Has to run before the move below, which takes the blocks it reads.
    stories.sections = section_ranges_of_blocks(body->content, body->final_section_properties);
  }
  stories.body = std::move(*body);
  return {};
}

// Both parts are looked up by fixed names, not through the main part's relationships. Nothing is
// written to `stories` until both have loaded, so a failure in the endnotes leaves no footnotes
// behind.
std::expected<void, Error> read_notes(const PackageEntryTable& table, const ReadContext& context,
                                      Stories& stories) {
  auto footnotes = load_notes(table, "word/footnotes.xml", NoteKind::Footnote, context);
  if (!footnotes) return std::unexpected(std::move(footnotes.error()));
  auto endnotes = load_notes(table, "word/endnotes.xml", NoteKind::Endnote, context);
  if (!endnotes) return std::unexpected(std::move(endnotes.error()));
  // Separator notes hold the line drawn between the text and its notes, so they are kept in lists
  // of their own and do not show up among the notes.
  SplitNotes split_footnotes = split_separator_notes(std::move(*footnotes));
  SplitNotes split_endnotes = split_separator_notes(std::move(*endnotes));
  stories.footnotes = std::move(split_footnotes.notes);
  stories.footnote_separators = std::move(split_footnotes.separators);
  stories.endnotes = std::move(split_endnotes.notes);
  stories.endnote_separators = std::move(split_endnotes.separators);
  return {};
}

// The stories beside the body.
std::expected<void, Error> read_other_stories(const PackageEntryTable& table,
                                              const MainPartLookup& main_part,
                                              const PackageReadOptions& options,
                                              PackageParts& parts, package::ParseBudget& budget,
                                              Stories& stories) {
  // A second context over the same parts: pools and marks carry on from the body, and charges add
  // to the budget the body has already used.
  const ReadContext context = main_part_context(parts, budget, main_part.path);
  // When turned off, these parts are not loaded here at all, so they neither use up budget nor
  // raise errors at this step.
  if (options.headers_footers) {
    auto loaded = load_headers_footers(table, main_part, context);
    if (!loaded) return std::unexpected(std::move(loaded.error()));
    stories.headers = std::move(loaded->headers);
    stories.footers = std::move(loaded->footers);
  }
  if (options.notes) {
    if (auto read = read_notes(table, context, stories); !read) return read;
  }
  // No option turns comments off: the later pass needs the loaded ids to tell which range marks
  // still have a comment.
  auto comments = open_comments_part(table, context);
  if (!comments) return std::unexpected(std::move(comments.error()));
  // An empty result leaves the field unset, so having no comments has one form only. This must
  // come after read_main_story, whose assignment to stories.body would wipe the comments.
  if (!comments->empty()) stories.body.comments = std::move(*comments);
  return {};
}

// Edits the notes in place and leaves an unset list unset.
void drop_marks_in_notes(std::optional<std::vector<model::Note>>& notes,
                         const DefinedCommentIds& defined) {
  if (!notes) return;
  for (model::Note& note : *notes) drop_undefined_comment_marks(note.content, defined);
}

// Same rule as for notes, but here the blocks sit one level deeper, in the entry's record.
void drop_marks_in_header_footers(std::optional<std::vector<model::HeaderFooterEntry>>& entries,
                                  const DefinedCommentIds& defined) {
  if (!entries) return;
  for (model::HeaderFooterEntry& entry : *entries) {
    drop_undefined_comment_marks(entry.record.content, defined);
  }
}

// Comment range marks of comments that were not loaded leave every story.
void drop_undefined_comment_marks_everywhere(Stories& stories) {
  // One set serves all stories. If comments 0 and 2 were loaded, range marks for 1 go and those
  // for 0 and 2 stay. If none were loaded, the set is empty and no comment range mark is left.
  DefinedCommentIds defined;
  if (stories.body.comments) {
    for (const model::Comment& comment : *stories.body.comments) defined.insert(comment.id);
  }
  drop_undefined_comment_marks(stories.body.content, defined);
  drop_marks_in_header_footers(stories.headers, defined);
  drop_marks_in_header_footers(stories.footers, defined);
  drop_marks_in_notes(stories.footnotes, defined);
  drop_marks_in_notes(stories.endnotes, defined);
  drop_marks_in_notes(stories.footnote_separators, defined);
  drop_marks_in_notes(stories.endnote_separators, defined);
}

// The order is fixed: the main part's warning, then media, then diagrams, each group in the order
// it was gathered. Without a warning the result is unset, not an empty list.
std::optional<std::vector<std::string>> package_warnings(const Stories& stories,
                                                         const PackageParts& parts) {
  std::vector<std::string> warnings;
  if (stories.main_part_warning) warnings.push_back(*stories.main_part_warning);
  warnings.insert(warnings.end(), parts.media_warnings.begin(), parts.media_warnings.end());
  warnings.insert(warnings.end(), parts.diagram_warnings.begin(), parts.diagram_warnings.end());
  if (warnings.empty()) return std::nullopt;
  return warnings;
}

// Copies the records in map order, with the id both as the entry's key and inside the record.
std::vector<model::RelationshipEntry> relationship_entries(const RelationshipMap& map) {
  std::vector<model::RelationshipEntry> entries;
  entries.reserve(map.size());
  for (const model::Relationship& record : map.records()) entries.push_back({record.id, record});
  return entries;
}

// Takes the table by value and drains it, so keys and parts move into the model without being
// copied. The caller has to hand it over with std::move to gain from that.
std::vector<model::MediaEntryItem> media_entries(ImagePartTable images) {
  std::vector<model::MediaEntryItem> entries;
  for (auto& [key, part] : std::move(images).take_entries()) {
    entries.push_back({std::move(key), std::move(part)});
  }
  return entries;
}

std::vector<model::ChartEntry> chart_entries(ChartPartMap charts) {
  std::vector<model::ChartEntry> entries;
  for (auto& [key, chart] : std::move(charts).take_entries()) {
    // The key is moved, but the chart is passed by dereferencing its handle, which leaves the
    // object behind the handle as it was.
    entries.push_back({std::move(key), *chart});
  }
  return entries;
}

// The passes over all stories, then the model root.
model::ParsedDocx assemble_document(Stories stories, PackageParts parts,
                                    const PackageReadOptions& options) {
  // Runs after all stories and the comments are loaded, since only then are the defined ids
  // complete. Without range marks in any story the walk is skipped.
  if (parts.story_marks.comment_ranges) drop_undefined_comment_marks_everywhere(stories);
  // Takes all the stories in one call, because the same paragraph id can occur in two of them,
  // such as the body and a footer.
  if (parts.story_marks.paragraph_ids) {
    mark_repeated_para_ids(stories.body.content, stories.headers, stories.footers, stories.footnotes,
                           stories.endnotes, stories.footnote_separators,
                           stories.endnote_separators);
  }
  model::ParsedDocx document;
  // There are three outcomes: unset when not asked for, an empty list when the raw text test ruled
  // names out, and otherwise what a walk over the body finds. Headers, footers and notes are not
  // searched.
  if (options.template_variables) {
    document.template_variables = stories.body_may_name_variables
                                      ? collect_template_variables(stories.body.content)
                                      : std::vector<std::string>{};
  }
  document.warnings = package_warnings(stories, parts);

  // From here on the stories and parts are moved out piece by piece, so any pass that reads them
  // belongs above. The section ranges worked out while reading are put in after build_sections has
  // taken the body.
  model::DocxPackage& package = document.package;
  package.document = build_sections(std::move(stories.body));
  package.document.sections = std::move(stories.sections);
  package.styles = parts.styles.take_sheet();
  package.theme = std::move(parts.theme);
  package.numbering = std::move(parts.numbering);
  package.settings = std::move(parts.settings);
  package.font_table = std::move(parts.font_table);
  package.header_entries = std::move(stories.headers);
  package.footer_entries = std::move(stories.footers);
  package.footnotes = std::move(stories.footnotes);
  package.endnotes = std::move(stories.endnotes);
  package.footnote_separators = std::move(stories.footnote_separators);
  package.endnote_separators = std::move(stories.endnote_separators);
  package.relationship_entries = relationship_entries(parts.main_relationships);
  package.media_entries = media_entries(std::move(parts.images));
  package.chart_entries = chart_entries(std::move(parts.charts));
  return document;
}

// The canonical text of the whole model with the input bytes, and its digest.
std::expected<void, Error> add_canonical_digest(std::span<const std::uint8_t> data,
                                                ParsedPackage& result) {
  // Reads the finished document from `result`, so the caller must have stored it there first.
  auto value = model::canonical_document_value(result.document, data);
  if (!value) return std::unexpected(std::move(value.error()));
  auto text = canonical_document_text(*value);
  // The text encoder has an error type of its own, which is turned into the parse error that
  // callers of the open expect.
  if (!text) return std::unexpected(model::canonical_encoding_error_to_parse_error(text.error()));
  // Both values come from the same text: decoding the Base64 and hashing it gives this digest
  // again. They are set together, or not at all on an error.
  result.canonical_digest_hex = sha256_hex(std::string_view(*text));
  result.canonical_text_base64 = base64_encode(std::string_view(*text));
  return {};
}

}  // namespace

std::expected<ParsedPackage, package::DocxParseError> parse_docx_package(
    std::span<const std::uint8_t> data, const PackageReadOptions& options,
    const package::ParseLimits& limits) {
  // The table lives until the end of this function, because the XML readers rely on the entries'
  // bytes staying in place while parts are read.
  auto table = read_package_entries(data, options.stored_entries);
  if (!table) return std::unexpected(std::move(table.error()));
  package::ParseBudget budget(limits);
  // Set before the budget reaches its first reader, so that it holds for all parts alike.
  budget.record_source_ordinals = options.source_ordinals;
  auto main_part = look_up_main_part(*table, budget);
  if (!main_part) return std::unexpected(std::move(main_part.error()));
  // Comes before the settings, styles and stories, so a package of the wrong type fails without
  // their being read.
  if (auto checked = check_main_part_content_type(*table, main_part->path, budget); !checked) {
    return std::unexpected(std::move(checked.error()));
  }

  PackageParts parts;
  if (auto read = read_package_parts(data, *table, main_part->path, options, limits, budget, parts);
      !read) {
    return std::unexpected(std::move(read.error()));
  }
  Stories stories;
  if (auto read = read_main_story(*table, main_part->path, parts, budget, stories); !read) {
    return std::unexpected(std::move(read.error()));
  }
  if (auto read = read_other_stories(*table, *main_part, options, parts, budget, stories); !read) {
    return std::unexpected(std::move(read.error()));
  }

  ParsedPackage result;
  // Has to be taken before the next statement moves `parts` away.
  result.package_digest = parts.text_ids->package_digest();
  result.document = assemble_document(std::move(stories), std::move(parts), options);
  // An encoding error here fails the whole open, even though the document is already built.
  if (options.canonical_digest) {
    if (auto added = add_canonical_digest(data, result); !added) {
      return std::unexpected(std::move(added.error()));
    }
  }
  // Reads the table's entries, so it must stay above the move below, which empties them.
  if (options.font_parts) {
    result.embedded_fonts = collect_parts_as_base64(table->entries);
    result.font_table_relationships_xml = font_table_relationships_xml(*table);
  }
  result.entries = std::move(table->entries);
  result.stored = std::move(table->stored);
  return result;
}

}  // namespace qo::reader

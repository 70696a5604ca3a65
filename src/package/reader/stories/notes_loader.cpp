/*
 * Reads a footnotes or endnotes part into note models and can sort the result into separators and
 * proper notes. load_notes finds the part, picks the relationships, parses the XML and gives each
 * matching child of the root to read_note in document order. read_note builds the blocks, then
 * adds namespace bindings and, for some markup, a verbatim copy. The first error discards the
 * notes already read. split_separator_notes is a separate later step that relies on the note_type
 * set here.
 */
#include "package/reader/stories/notes_loader.h"

#include <algorithm>
#include <optional>

#include "package/reader/content/block_reader.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/reader/stories/root_bindings.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

// The local names of the part's root and of its note elements, then the type string stored in the
// model.
struct NoteNames {
  std::string_view root;
  std::string_view element;
  std::string_view type;
};

NoteNames names_of(NoteKind kind) {
  if (kind == NoteKind::Footnote) return {"footnotes", "footnote", "footnote"};
  return {"endnotes", "endnote", "endnote"};
}

bool is_separator_kind(std::string_view note_type) {
  return note_type == "separator" || note_type == "continuationSeparator" ||
         note_type == "continuationNotice";
}

// An absent or unknown w:type becomes "normal", which split_separator_notes later puts among the
// proper notes.
std::string note_type_of(const xml::XmlElement& note) {
  const auto type = note.attr("w", "type");
  if (type && is_separator_kind(*type)) return std::string(*type);
  return "normal";
}

bool has_binding(const std::vector<model::RawAttribute>& bindings, std::string_view name) {
  return std::any_of(bindings.begin(), bindings.end(),
                     [&](const model::RawAttribute& binding) { return binding.name == name; });
}

// The root's custom declarations, then the note's own prefixed declarations not yet listed.
std::vector<model::RawAttribute> note_bindings(const xml::XmlElement& root,
                                               const xml::XmlElement& note) {
  // A note without foreign content gets no bindings, which also spares it the walk over the root's
  // attributes.
  if (!has_foreign_content(note)) return {};
  std::vector<model::RawAttribute> bindings = collect_custom_root_bindings(root.attributes);
  for (const xml::XmlAttribute& attribute : note.attributes) {
    // The note's declarations are not checked against the standard namespaces as the root's are,
    // so xmlns:w14 on the note itself is listed. A bare xmlns is left out.
    if (!attribute.name.starts_with("xmlns:") || has_binding(bindings, attribute.name)) continue;
    bindings.push_back({attribute.name, attribute.value});
  }
  return bindings;
}

// Markup directly under the note that the block reader does not keep.
bool needs_verbatim_copy(const xml::XmlElement& note) {
  // Direct children alone are tested: a bookmarkStart inside a paragraph of the note does not ask
  // for a copy.
  return std::any_of(note.children.begin(), note.children.end(), [](const xml::XmlNode& child) {
    const xml::XmlElement* element = child.as_element();
    if (element == nullptr) return false;
    const std::string_view local = xml::local_name(element->name);
    return local == "customXml" || local == "bookmarkStart" || local == "bookmarkEnd";
  });
}

std::string verbatim_xml(const xml::XmlElement& note,
                         const std::vector<model::RawAttribute>& bindings) {
  // Works on a copy so that the parsed tree keeps its attributes. The added declarations let the
  // string keep its custom prefixes once it is apart from the root.
  xml::XmlElement copy = note;
  for (const model::RawAttribute& binding : bindings) {
    const bool present =
        std::any_of(copy.attributes.begin(), copy.attributes.end(),
                    [&](const xml::XmlAttribute& attribute) { return attribute.name == binding.name; });
    // An attribute the note already has is kept as it is, since the same name twice on one element
    // is not well-formed XML.
    if (!present) copy.attributes.push_back({binding.name, binding.value});
  }
  return copy.to_xml_string();
}

std::expected<model::Note, package::DocxParseError> read_note(const xml::XmlElement& root,
                                                              const xml::XmlElement& element,
                                                              const NoteNames& names,
                                                              const ReadContext& context) {
  // Counting comes first, so a note beyond the limit fails before its blocks are built.
  if (auto counted = context.budget.count_note(context.part_name); !counted) {
    return std::unexpected(std::move(counted.error()));
  }
  model::Note note;
  note.type = std::string(names.type);
  note.note_type = note_type_of(element);
  auto blocks = read_block_content(context, element, 0, false);
  if (!blocks) return std::unexpected(std::move(blocks.error()));
  note.content = std::move(*blocks);
  note.custom_root_bindings = note_bindings(root, element);
  if (needs_verbatim_copy(element)) {
    // The bindings must have been set above, because the copy takes its added declarations from
    // them.
    note.verbatim_xml = verbatim_xml(element, note.custom_root_bindings);
    // The ordinal is recorded just for notes with a verbatim copy, and then only if the budget's
    // flag asks for it.
    if (context.budget.record_source_ordinals) note.source_ordinal = element.source_ordinal();
  }
  // A missing or unreadable id becomes 0 instead of failing, so ids are not certain to be unique.
  note.id = element.attr_number("w", "id").value_or(0.0);
  return note;
}

}  // namespace

std::expected<std::vector<model::Note>, package::DocxParseError> load_notes(
    const PackageEntryTable& entries, std::string_view part_name, NoteKind kind,
    const ReadContext& main) {
  const PackageEntry* part = find_package_entry(entries, part_name);
  if (part == nullptr) return std::vector<model::Note>{};
  std::optional<RelationshipMap> own_relationships;
  if (const PackageEntry* rels = find_package_entry(entries, relationships_part_path(part->name))) {
    auto map = read_relationships(entry_text(*rels), rels->name, main.budget);
    if (!map) return std::unexpected(std::move(map.error()));
    own_relationships = std::move(*map);
  }
  auto nodes =
      xml::parse_part_xml(entry_text(*part), part->name, main.budget, xml::XmlInput::Lasting);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  // root and the elements below point into the parsed nodes, which therefore have to live until
  // the loop ends.
  const xml::XmlElement* root = root_element(*nodes);
  const NoteNames names = names_of(kind);
  if (root == nullptr || xml::local_name(root->name) != names.root) {
    return std::vector<model::Note>{};
  }
  // A relationships part of its own replaces the main part's map entirely, even when it lists
  // nothing.
  const ReadContext context =
      main.for_part(part->name, own_relationships ? *own_relationships : main.relationships);
  std::vector<model::Note> notes;
  for (const xml::XmlNode& child : root->children) {
    const xml::XmlElement* element = child.as_element();
    // The root is matched by local name, but its children must match with the "w" prefix too;
    // other children are skipped and not counted.
    if (element == nullptr || !xml::qname_matches(element->name, "w", names.element)) continue;
    auto note = read_note(*root, *element, names, context);
    if (!note) return std::unexpected(std::move(note.error()));
    notes.push_back(std::move(*note));
  }
  return notes;
}

// Takes the list by value and moves each note out, keeping the relative order within both results.
// Callers that no longer need their list can move it in.
SplitNotes split_separator_notes(std::vector<model::Note> notes) {
  SplitNotes split;
  for (model::Note& note : notes) {
    (is_separator_kind(note.note_type) ? split.separators : split.notes).push_back(std::move(note));
  }
  return split;
}

}  // namespace qo::reader

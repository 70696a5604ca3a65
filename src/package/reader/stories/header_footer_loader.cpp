/*
 * Builds the header and footer stories that the main part's relationships point to.
 * load_headers_footers goes through those relationships in order, finds the package part of each
 * and hands it to read_story, which parses it and gathers content, watermark and root bindings.
 * Reading shares the one budget in the main context. The first error ends the whole load and drops
 * the stories read so far, while a missing part or one without a root element is passed over.
 */
#include "package/reader/stories/header_footer_loader.h"

#include <optional>

#include "package/reader/content/block_reader.h"
#include "package/reader/stories/header_watermark.h"
#include "package/reader/parts/main_part.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/reader/stories/root_bindings.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kHeaderType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr std::string_view kFooterType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

enum class StoryKind { Header, Footer };

// Types are compared as whole strings, and a relationship of another type gives none, which the
// caller skips.
std::optional<StoryKind> story_kind(const model::Relationship& relationship) {
  if (relationship.type == kHeaderType) return StoryKind::Header;
  if (relationship.type == kFooterType) return StoryKind::Footer;
  return std::nullopt;
}

// The story of one part, or none when the part holds no element.
std::expected<std::optional<model::HeaderFooter>, package::DocxParseError> read_story(
    const PackageEntryTable& entries, const PackageEntry& part, StoryKind kind,
    const ReadContext& main) {
  std::optional<RelationshipMap> own_relationships;
  if (const PackageEntry* rels = find_package_entry(entries, relationships_part_path(part.name))) {
    auto map = read_relationships(entry_text(*rels), rels->name, main.budget);
    if (!map) return std::unexpected(std::move(map.error()));
    own_relationships = std::move(*map);
  }
  auto nodes =
      xml::parse_part_xml(entry_text(part), part.name, main.budget, xml::XmlInput::Lasting);
  if (!nodes) return std::unexpected(std::move(nodes.error()));
  const xml::XmlElement* root = root_element(*nodes);
  // An empty optional inside a success tells the caller to leave this part out without failing the
  // load.
  if (root == nullptr) return std::optional<model::HeaderFooter>{};
  // The choice is between whole maps, not per id: once the part has its own relationships part, an
  // id absent there is not looked up in the main part's map.
  const RelationshipMap& relationships =
      own_relationships ? *own_relationships : main.relationships;
  const bool is_header = kind == StoryKind::Header;
  model::HeaderFooter story;
  story.type = is_header ? "header" : "footer";
  // The relationship does not tell first, even and default pages apart, so each story gets
  // "default".
  story.hdr_ftr_type = "default";
  // A root with another local name still gives a story: its content stays empty, but watermark and
  // bindings are read below.
  if (xml::local_name(root->name) == (is_header ? "hdr" : "ftr")) {
    auto blocks = read_block_content(main.for_part(part.name, relationships), *root, 0, true);
    if (!blocks) return std::unexpected(std::move(blocks.error()));
    story.content = std::move(*blocks);
  }
  if (is_header) story.watermark = detect_header_watermark(*root, relationships, main.media);
  story.custom_root_bindings = collect_custom_root_bindings(root->attributes);
  return story;
}

}  // namespace

std::expected<HeadersFooters, package::DocxParseError> load_headers_footers(
    const PackageEntryTable& entries, const MainPartLookup& main_part, const ReadContext& main) {
  // The root relationships are charged a second time here, as reading them again would be.
  auto main_path = look_up_main_part_again(entries, main_part, main.budget);
  if (!main_path) return std::unexpected(std::move(main_path.error()));
  HeadersFooters stories;
  for (const model::Relationship& relationship : main.relationships.records()) {
    const auto kind = story_kind(relationship);
    // An external target lies outside the package, so there is no part to find.
    if (!kind || relationship.target_mode == model::TargetMode::External) continue;
    // Targets are resolved against the main part's path. A target that cannot be resolved is an
    // error, unlike one that resolves to a part the package lacks.
    auto path = resolve_target_path(*main_path, relationship.target);
    if (!path) return std::unexpected(std::move(path.error()));
    const PackageEntry* part = find_package_entry(entries, *path);
    if (part == nullptr) continue;
    auto story = read_story(entries, *part, *kind, main);
    if (!story) return std::unexpected(std::move(story.error()));
    if (!*story) continue;
    auto& list = *kind == StoryKind::Header ? stories.headers : stories.footers;
    // The relationship id is stored with the story. Two relationships to one part give two
    // entries, each read and charged separately.
    list.push_back({relationship.id, std::move(**story)});
  }
  return stories;
}

}  // namespace qo::reader

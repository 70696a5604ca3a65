#include "edit/source/inventory/control_census.h"

#include <cmath>
#include <map>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/ascii.h"
#include "edit/source/package_reads.h"
#include "edit/source/scan/start_tags.h"
#include "model/block_sdt.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/parts/package_entry.h"

namespace qo::source {

namespace {

constexpr std::string_view kFootnoteStoriesPart = "word/footnotes.xml";
constexpr std::string_view kEndnoteStoriesPart = "word/endnotes.xml";
constexpr std::string_view kCommentBodiesPart = "word/comments.xml";
// The chunks one start tag of a story part gives a session at most: its own item, and the
// paragraph marks a story gets when it is empty or ends with a table or a block control.
constexpr std::uint64_t kChunksPerStartTag = 3;

// The controls seeding makes controls of the session: block controls among a story's blocks,
// and inline controls in a paragraph's own content or directly in another inline control's.
// Any other place is left out, so that its controls make the part's XML disagree.
class SeededControls {
 public:
  explicit SeededControls(std::uint32_t deepest) : deepest_(deepest) {}
  bool exact() const { return exact_; }

  std::uint64_t in_blocks(std::span<const model::BlockContent> blocks, std::uint32_t depth) {
    if (!within(depth)) return 0;
    std::uint64_t count = 0;
    for (const model::BlockContent& block : blocks) {
      if (const auto* paragraph = block.get_if<model::Paragraph>()) {
        count += in_paragraph(**paragraph, depth);
      } else if (const auto* table = block.get_if<model::Table>()) {
        check_table(**table, depth);
      } else if (const auto* control = block.get_if<model::BlockSdt>()) {
        exact_ = exact_ && (*control)->type == "blockSdt";
        count += 1 + in_blocks((*control)->content, depth + 1);
      }
    }
    return count;
  }

 private:
  bool within(std::uint32_t depth) {
    if (depth > deepest_) exact_ = false;
    return exact_;
  }

  std::uint64_t in_paragraph(const model::Paragraph& paragraph, std::uint32_t depth) {
    exact_ = exact_ && paragraph.type == "paragraph";
    std::uint64_t count = 0;
    for (const model::ParagraphContent& item : paragraph.content) {
      const auto* node = std::get_if<model::InlineNode>(&item);
      if (const model::InlineSdt* control = node != nullptr ? node->get_if<model::InlineSdt>() : nullptr)
        count += inline_control(*control, depth);
    }
    return count;
  }

  std::uint64_t inline_control(const model::InlineSdt& control, std::uint32_t depth) {
    if (!within(depth)) return 0;
    std::uint64_t count = 1;
    for (const model::InlineNode& node : control.content)
      if (const model::InlineSdt* nested = node.get_if<model::InlineSdt>()) count += inline_control(*nested, depth + 1);
    return count;
  }

  // A table's cells are stories of their own, walked one level deeper; a control in one is not
  // counted here.
  void check_table(const model::Table& table, std::uint32_t depth) {
    exact_ = exact_ && table.type == "table";
    for (const model::TableRow& row : table.rows)
      for (const model::TableCell& cell : row.cells)
        if (in_blocks(cell.content, depth + 1) != 0) exact_ = false;
  }

  std::uint32_t deepest_;
  bool exact_ = true;
};

// The seeded stories reading one part, and the controls they hold. A body, header or footer
// story reads the whole part; the notes of a part read one element of it each.
struct PartReaders {
  std::uint64_t whole = 0;
  bool notes = false;
  std::uint64_t controls = 0;

  std::uint64_t readings() const { return whole + (notes ? 1 : 0); }
};

class Census {
 public:
  Census(const StoryParts& parts, WalkBounds bounds) : parts_(parts), bounds_(bounds), seeded_(bounds.depth / 2) {}

  void add_story(StoryKind kind, std::optional<std::string> part, std::span<const model::BlockContent> blocks) {
    const std::uint64_t controls = seeded_.in_blocks(blocks, 0);
    if (!part) {
      exact_ = false;  // neither its controls nor its markup can be checked
      return;
    }
    PartReaders& readers = readers_[ascii_lower(*part)];
    if (kind == StoryKind::Footnote || kind == StoryKind::Endnote)
      readers.notes = true;
    else
      ++readers.whole;
    readers.controls += controls;
    counts_[static_cast<std::size_t>(kind)] += controls;
  }

  // The headers and footers in seeding order, each key once, with the part and kind the story
  // index gives the key.
  void add_header_footer_stories(const model::ParsedDocx& document) {
    const StoryIndex index = header_footer_story_index(document, parts_.main_part);
    std::unordered_set<std::string> seeded;
    for (const auto* entries : {&document.package.header_entries, &document.package.footer_entries}) {
      if (!*entries) continue;
      for (const model::HeaderFooterEntry& entry : **entries) {
        std::string key = "hf:" + entry.key;
        if (!seeded.insert(key).second) continue;
        // A colon in the id could make the key one of another story's nested stories.
        if (entry.key.find(':') != std::string::npos) exact_ = false;
        const auto position = index.story_positions.find(key);
        if (position == index.story_positions.end()) {
          exact_ = false;  // a story no family claims
          continue;
        }
        const StoryEntry& story = index.story_entries[position->second];
        add_story(story.kind, story.part, entry.record.content);
      }
    }
  }

  // The notes in seeding order, a repeated id seeded once, as its first note.
  void add_note_stories(const std::optional<std::vector<model::Note>>& notes, StoryKind kind, std::string_view part) {
    if (!notes) return;
    std::unordered_set<double> seeded;
    for (const model::Note& note : *notes) {
      if (std::isnan(note.id)) {  // no key to tell it by
        exact_ = false;
        continue;
      }
      if (seeded.insert(note.id).second) add_story(kind, std::string(part), note.content);
    }
  }

  std::optional<ControlCensus> finish() {
    if (!exact_ || !seeded_.exact()) return std::nullopt;
    auto comments = tally_of(kCommentBodiesPart);
    if (!comments || comments->controls != 0) return std::nullopt;
    std::uint64_t start_tags = 0;
    for (const auto& [part, readers] : readers_) {
      auto tally = tally_of(part);
      if (!tally || tally->controls != readers.controls) return std::nullopt;
      if (readers.readings() > 1 && readers.controls != 0) return std::nullopt;
      start_tags += tally->start_tags * readers.readings();
    }
    if (start_tags > bounds_.chunks / kChunksPerStartTag) return std::nullopt;
    return counts_;
  }

 private:
  // A part the package lacks holds nothing.
  std::optional<StartTagTally> tally_of(std::string_view part) const {
    const std::string wanted = ascii_lower(part);
    for (const reader::PackageEntry* entry : parts_.entries)
      if (ascii_lower(entry->name) == wanted) return tally_start_tags(reader::entry_text(*entry));
    return StartTagTally{};
  }

  const StoryParts& parts_;
  WalkBounds bounds_;
  SeededControls seeded_;
  std::map<std::string, PartReaders> readers_;
  ControlCensus counts_{};
  bool exact_ = true;
};

}  // namespace

std::optional<ControlCensus> census_listed_controls(const model::ParsedDocx& document, const StoryParts& parts,
                                                    WalkBounds bounds) {
  Census census(parts, bounds);
  census.add_story(StoryKind::Body, parts.main_part, document.package.document.content);
  census.add_header_footer_stories(document);
  census.add_note_stories(document.package.footnotes, StoryKind::Footnote, kFootnoteStoriesPart);
  census.add_note_stories(document.package.endnotes, StoryKind::Endnote, kEndnoteStoriesPart);
  return census.finish();
}

}  // namespace qo::source

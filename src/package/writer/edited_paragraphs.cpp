#include "package/writer/edited_paragraphs.h"

#include <optional>
#include <unordered_map>

#include "model/block_walks.h"
#include "model/paragraph.h"
#include "package/writer/main_part_patch.h"
#include "package/writer/opened_run_text.h"
#include "package/writer/paragraph_spans.h"
#include "package/writer/part_paragraph_ids.h"
#include "package/writer/save_error.h"
#include "package/writer/serialize/block_writer.h"
#include "package/writer/serialize/paragraph_writer.h"

namespace qo::writer {
namespace {

constexpr std::string_view kUnsafePatch = "selective document patch is unsafe";

// One paragraph of the body in document order, with the index of its block when it is a block of
// the body itself.
struct BodyParagraph {
  const model::Paragraph* paragraph = nullptr;
  std::optional<std::size_t> block;
};

std::vector<BodyParagraph> body_paragraphs(const std::vector<model::BlockContent>& blocks) {
  std::vector<BodyParagraph> out;
  std::vector<const model::Paragraph*> found;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    found.clear();
    model::collect_paragraphs(std::span(&blocks[i], 1), found);
    const bool top_level = blocks[i].get_if<model::Paragraph>() != nullptr;
    for (const model::Paragraph* paragraph : found) {
      out.push_back({paragraph, top_level ? std::optional<std::size_t>(i) : std::nullopt});
    }
  }
  return out;
}

// Finds the opened w:p of each edited paragraph, working out the model's paragraph count only
// when an id alone does not settle it.
class ParagraphLocator {
 public:
  ParagraphLocator(const std::vector<model::BlockContent>& blocks, const std::vector<ScannedParagraph>& scanned,
                   std::span<const EditedParagraph> edited)
      : blocks_(blocks), scanned_(scanned) {
    for (const EditedParagraph& paragraph : edited) carriers_.try_emplace(paragraph.opened_id);
    for (std::size_t i = 0; i < scanned.size(); ++i) {
      if (!scanned[i].para_id) continue;
      if (const auto found = carriers_.find(*scanned[i].para_id); found != carriers_.end()) found->second.push_back(i);
    }
  }

  // The index of the paragraph's w:p among the scanned ones; none when it is not certain.
  std::optional<std::size_t> locate(const EditedParagraph& paragraph) {
    const std::vector<std::size_t>& carriers = carriers_.at(paragraph.opened_id);
    if (carriers.size() == 1) return closed(carriers.front());
    const PatchCensus* census = counted();
    if (census == nullptr || census->paragraph_count != scanned_.size() ||
        paragraph.ordinal >= census->block_paragraph_places.size()) {
      return std::nullopt;
    }
    const std::uint64_t place = census->block_paragraph_places[paragraph.ordinal];
    if (scanned_[place].para_id != paragraph.opened_id) return std::nullopt;
    return closed(place);
  }

 private:
  std::optional<std::size_t> closed(std::size_t index) const {
    if (scanned_[index].element_end == 0) return std::nullopt;
    return index;
  }

  const PatchCensus* counted() {
    if (!census_) {
      census_.emplace();
      census_ok_ = census_blocks(*census_, blocks_);
    }
    return census_ok_ ? &*census_ : nullptr;
  }

  const std::vector<model::BlockContent>& blocks_;
  const std::vector<ScannedParagraph>& scanned_;
  std::unordered_map<std::string, std::vector<std::size_t>> carriers_;  // opened id -> its w:p elements
  std::optional<PatchCensus> census_;
  bool census_ok_ = false;
};

}  // namespace

std::expected<std::string, SaveError> patch_edited_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const EditedParagraph> edited,
    SerializerContext& context) {
  if (edited.empty()) return std::string(text);
  const auto scanned = scan_opened_paragraphs(text);
  if (!scanned) return std::unexpected(save_error(kUnsafePatch));
  const std::vector<BodyParagraph> body = body_paragraphs(blocks);
  const std::vector<FieldEndMark> end_marks = field_end_marks(blocks);
  ParagraphLocator locator(blocks, *scanned, edited);
  std::vector<PatchEdit> patches;
  for (const EditedParagraph& paragraph : edited) {
    const auto found = locator.locate(paragraph);
    if (!found || paragraph.ordinal >= body.size()) return std::unexpected(save_error(kUnsafePatch));
    const BodyParagraph& model_paragraph = body[paragraph.ordinal];
    // A paragraph where a field begun in an earlier block ends opens with its end mark.
    for (const FieldEndMark& mark : end_marks) {
      if (mark.block == model_paragraph.block) context.owed_field_ends.push_back(mark.properties);
    }
    auto written = write_paragraph(*model_paragraph.paragraph, context);
    context.owed_field_ends.clear();
    if (!written) return std::unexpected(std::move(written.error()));
    const ScannedParagraph& opened = (*scanned)[*found];
    const std::string_view opened_text = text.substr(opened.start, opened.element_end - opened.start);
    auto rewritten = with_written_text(opened_text, *written);
    if (!rewritten) rewritten = merge_patched_paragraph(opened_text, *written);
    if (!rewritten) return std::unexpected(save_error(kUnsafePatch));
    patches.push_back({opened.start, opened.element_end, std::move(*rewritten)});
  }
  sort_patches_descending(patches);
  if (patches_overlap(patches)) return std::unexpected(save_error(kUnsafePatch));
  return apply_patches(text, patches);
}

std::optional<std::vector<ScannedParagraph>> scan_opened_paragraphs(std::string_view text) {
  // The opened main part was read whole at open, so its w:p tags alone usually tell the paragraphs.
  auto scanned = find_paragraphs_of_read_part(text);
  if (!scanned) scanned = scan_paragraph_ids(text);
  return scanned;
}

std::optional<std::size_t> locate_edited_paragraph(const std::vector<model::BlockContent>& blocks,
                                                   const std::vector<ScannedParagraph>& scanned,
                                                   const EditedParagraph& paragraph) {
  ParagraphLocator locator(blocks, scanned, std::span(&paragraph, 1));
  return locator.locate(paragraph);
}

}  // namespace qo::writer

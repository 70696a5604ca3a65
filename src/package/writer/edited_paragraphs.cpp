#include "package/writer/edited_paragraphs.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "model/block_walks.h"
#include "model/paragraph.h"
#include "package/writer/new_markup_form.h"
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
  out.reserve(blocks.size());
  std::vector<const model::Paragraph*> found;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (const auto* paragraph = blocks[i].get_if<model::Paragraph>()) {
      out.push_back({&paragraph->get(), i});
      continue;
    }
    found.clear();
    model::collect_paragraphs(std::span(&blocks[i], 1), found);
    for (const model::Paragraph* paragraph : found) out.push_back({paragraph, std::nullopt});
  }
  return out;
}

// Finds the opened w:p of each edited paragraph among the opened body paragraphs: by its place
// when that settles it, else by its id, else by its place among all the w:p elements a full write
// of the model would give. The carriers of the ids and the count of the full write are worked
// out at their first need.
class ParagraphLocator {
 public:
  ParagraphLocator(const OpenedParagraphs& opened, const std::vector<model::BlockContent>& blocks,
                   std::uint64_t body_paragraph_count, std::span<const EditedParagraph> edited)
      : opened_(opened), blocks_(blocks), edited_(edited),
        counts_agree_(opened.body.size() == body_paragraph_count) {}

  std::optional<std::size_t> locate(const EditedParagraph& paragraph) {
    if (counts_agree_ && paragraph.ordinal < opened_.body.size()) {
      const std::size_t index = opened_.body[paragraph.ordinal];
      if (carries(index, paragraph)) return index;
    }
    const std::vector<std::size_t>& carriers = carriers_of(paragraph.opened_id);
    if (carriers.size() == 1) return carriers.front();
    return by_written_place(paragraph);
  }

 private:
  bool carries(std::size_t index, const EditedParagraph& paragraph) const {
    return opened_.scanned[index].para_id == paragraph.opened_id;
  }

  const std::vector<std::size_t>& carriers_of(const std::string& id) {
    if (!carriers_) {
      carriers_.emplace();
      for (const EditedParagraph& paragraph : edited_) carriers_->try_emplace(paragraph.opened_id);
      for (const std::size_t index : opened_.body) {
        const auto& carried = opened_.scanned[index].para_id;
        if (!carried) continue;
        if (const auto found = carriers_->find(*carried); found != carriers_->end()) found->second.push_back(index);
      }
    }
    return carriers_->at(id);
  }

  // The model's count reaches w:p elements the body paragraphs leave out (those of raw blocks,
  // text boxes): where the opened part holds as many, the place is that of the paragraph's w:p,
  // when a body paragraph stands there with its id.
  std::optional<std::size_t> by_written_place(const EditedParagraph& paragraph) {
    if (!census_) {
      census_.emplace();
      census_ok_ = census_blocks(*census_, blocks_) && census_->paragraph_count == opened_.scanned.size();
    }
    if (!census_ok_ || paragraph.ordinal >= census_->block_paragraph_places.size()) return std::nullopt;
    const std::size_t place = census_->block_paragraph_places[paragraph.ordinal];
    if (!std::ranges::binary_search(opened_.body, place) || !carries(place, paragraph)) return std::nullopt;
    return place;
  }

  const OpenedParagraphs& opened_;
  const std::vector<model::BlockContent>& blocks_;
  std::span<const EditedParagraph> edited_;
  bool counts_agree_ = false;
  // opened id -> the body w:p elements carrying it
  std::optional<std::unordered_map<std::string, std::vector<std::size_t>>> carriers_;
  std::optional<PatchCensus> census_;
  bool census_ok_ = false;
};

// The opened w:p with the written paragraph's text, else its content, in the part's form; none
// when neither can be written.
std::optional<std::string> rewritten_paragraph(std::string_view opened, std::string_view written,
                                               NewMarkupForm form) {
  if (auto rewritten = with_written_text(opened, written, form)) return rewritten;
  const auto encoded = markup_in_form(written, form);
  if (!encoded) return std::nullopt;
  return merge_patched_paragraph(opened, *encoded);
}

}  // namespace

std::optional<OpenedParagraphs> scan_opened_paragraphs(std::string_view text) {
  // The opened main part was read whole at open, so its w:p tags alone usually tell the paragraphs.
  auto scanned = find_paragraphs_of_read_part(text);
  if (!scanned) scanned = scan_paragraph_ids(text);
  if (!scanned) return std::nullopt;
  OpenedParagraphs opened{std::move(*scanned), {}};
  std::size_t outer_end = 0;  // the end of the last body paragraph
  for (std::size_t i = 0; i < opened.scanned.size(); ++i) {
    const ScannedParagraph& paragraph = opened.scanned[i];
    if (paragraph.element_end == 0) return std::nullopt;
    if (paragraph.start < outer_end) continue;
    opened.body.push_back(i);
    outer_end = paragraph.element_end;
  }
  return opened;
}

std::optional<std::size_t> locate_edited_paragraph(const OpenedParagraphs& opened,
                                                   const std::vector<model::BlockContent>& blocks,
                                                   std::uint64_t body_paragraph_count,
                                                   const EditedParagraph& paragraph) {
  return ParagraphLocator(opened, blocks, body_paragraph_count, std::span(&paragraph, 1)).locate(paragraph);
}

std::expected<std::vector<PatchEdit>, SaveError> edited_paragraph_patches(
    const std::vector<model::BlockContent>& blocks, std::string_view text, const OpenedParagraphs& opened,
    std::span<const EditedParagraph> edited, SerializerContext& context) {
  const std::vector<BodyParagraph> body = body_paragraphs(blocks);
  const std::vector<FieldEndMark> end_marks = field_end_marks(blocks);
  const NewMarkupForm form = new_markup_form(text);
  ParagraphLocator locator(opened, blocks, body.size(), edited);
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
    const ScannedParagraph& place = opened.scanned[*found];
    auto rewritten = rewritten_paragraph(text.substr(place.start, place.element_end - place.start), *written, form);
    if (!rewritten) return std::unexpected(save_error(kUnsafePatch));
    patches.push_back({place.start, place.element_end, std::move(*rewritten)});
  }
  return patches;
}

std::expected<std::string, SaveError> patch_edited_paragraphs(
    const std::vector<model::BlockContent>& blocks, std::string_view text, std::span<const EditedParagraph> edited,
    SerializerContext& context) {
  if (edited.empty()) return std::string(text);
  const auto opened = scan_opened_paragraphs(text);
  if (!opened) return std::unexpected(save_error(kUnsafePatch));
  auto patches = edited_paragraph_patches(blocks, text, *opened, edited, context);
  if (!patches) return std::unexpected(std::move(patches.error()));
  sort_patches_descending(*patches);
  if (patches_overlap(*patches)) return std::unexpected(save_error(kUnsafePatch));
  return apply_patches(text, *patches);
}

}  // namespace qo::writer

/*
 * Updates the relationship ids of pictures and hyperlinks, block by block, in two passes. One
 * traversal is compiled twice: the read-only form asks the handler about each item and records the
 * changes by position, and the mutable form walks the same block again and sets the recorded ids.
 * The second pass runs only when the first recorded something, so other blocks are not opened for
 * writing. An error from the handler ends the update, with the blocks before it already changed.
 */
#include "package/writer/story_links.h"

#include <type_traits>
#include <utility>

#include "model/block_sdt.h"
#include "model/field.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/shape.h"
#include "model/table.h"

namespace qo::writer {
namespace {

template <bool Mut, class T>
using LinkRef = std::conditional_t<Mut, T&, const T&>;

// One decision per picture or hyperlink whose id changes, by its position in walk order.
struct LinkChange {
  // Pictures and hyperlinks are numbered separately, so this flag is part of the key: picture 0
  // and hyperlink 0 may both have a record.
  bool picture = false;
  std::size_t ordinal = 0;
  std::optional<std::string> id;
};

// Reads decisions from the handler (Mut false) or applies the recorded ones (Mut true). Both
// walks visit the same items in the same order, so ordinals agree.
template <bool Mut>
class StoryLinkWalk {
 public:
  // Neither pointer is owned. The deciding walk calls the handler and fills the list; the applying
  // walk only reads the list.
  StoryLinkWalk(StoryLinkHandler* handler, std::vector<LinkChange>* changes)
      : handler_(handler), changes_(changes) {}

  const std::optional<SaveError>& failure() const { return failure_; }

  void blocks(LinkRef<Mut, std::vector<model::BlockContent>> list) {
    for (auto& block : list) {
      // Once a failure is set, each level of the recursion stops at its next item, so the handler
      // is not asked again.
      if (failure_) return;
      this->block(block);
    }
  }

  void block(LinkRef<Mut, model::BlockContent> block) {
    if (auto* paragraph = open<model::Paragraph>(block)) {
      for (auto& item : paragraph->content) {
        if (auto* node = std::get_if<model::InlineNode>(&item)) {
          inline_node(*node);
        } else if (auto* tracked = std::get_if<model::TrackedInline>(&item)) {
          nodes(tracked->content);
        }
      }
    } else if (auto* table = open<model::Table>(block)) {
      for (auto& row : table->rows) {
        for (auto& cell : row.cells) blocks(cell.content);
      }
    } else if (auto* control = open<model::BlockSdt>(block)) {
      blocks(control->content);
    }
  }

 private:
  // Applying goes through unshare_if, which gives a block that may be written to; deciding only
  // looks through the shared handle. Both give null when the block holds another type, which the
  // chain in block() relies on.
  template <class T>
  static auto open(LinkRef<Mut, model::BlockContent> block) {
    if constexpr (Mut) {
      return block.template unshare_if<T>();
    } else {
      const auto* handle = block.template get_if<T>();
      return handle == nullptr ? static_cast<const T*>(nullptr) : &handle->get();
    }
  }

  template <class T>
  static auto open_field(LinkRef<Mut, model::InlineNode> node) {
    if constexpr (Mut) {
      return node.template unshare_if<T>();
    } else {
      return node.template get_if<T>();
    }
  }

  void nodes(LinkRef<Mut, std::vector<model::InlineNode>> list) {
    for (auto& node : list) {
      if (failure_) return;
      inline_node(node);
    }
  }

  void runs(LinkRef<Mut, std::vector<model::Run>> list) {
    // No failure check is needed here, since run() makes one before each item of its content.
    for (auto& item : list) run(item);
  }

  // A simple field boxes its structured result, a complex field holds it in place.
  template <class OptionalContent>
  void structured(OptionalContent& content) {
    // Blocks of a field that spans paragraphs are the story's own blocks, visited there.
    if (content && content->inline_nodes) nodes(*content->inline_nodes);
  }

  void inline_node(LinkRef<Mut, model::InlineNode> node) {
    if (auto* run_record = node.template get_if<model::Run>()) {
      run(*run_record);
    } else if (auto* link = node.template get_if<model::Hyperlink>()) {
      // The link is numbered before its children, so an outer link comes before any link nested in
      // it.
      hyperlink(*link);
      if (link->structured_children) nodes(*link->structured_children);
      nodes(link->children);
    } else if (auto* simple = open_field<model::SimpleField>(node)) {
      runs(simple->content);
      structured(simple->structured_result);
    } else if (auto* complex = open_field<model::ComplexField>(node)) {
      // Plain code and result come before the structured ones. The order decides when the handler
      // sees each item, and it is the same in both passes because they share this code.
      runs(complex->field_code);
      runs(complex->field_result);
      structured(complex->structured_code);
      structured(complex->structured_result);
    } else if (auto* control = node.template get_if<model::InlineSdt>()) {
      nodes(control->content);
    }
  }

  void run(LinkRef<Mut, model::Run> record) {
    for (auto& item : record.content) {
      if (failure_) return;
      if (auto* drawing = std::get_if<model::run_content::Drawing>(&item)) {
        picture(drawing->image.get());
      } else if (auto* shape = std::get_if<model::run_content::Shape>(&item)) {
        // The blocks of a text box go through the same walk, so its pictures and links continue
        // the numbering of the block around it.
        if (shape->shape.get().text_body) text_box(*shape->shape.get().text_body);
      }
    }
  }

  void text_box(LinkRef<Mut, model::ShapeTextBody> body) { blocks(body.content); }

  void picture(LinkRef<Mut, model::Image> image) {
    // Every picture is counted, changed or not. If only the third of three changes, the record has
    // ordinal 2, and the applying walk passes 0 and 1 without a match before it sets the id.
    const std::size_t ordinal = pictures_++;
    if constexpr (Mut) {
      if (const LinkChange* change = next_change(true, ordinal)) image.r_id = change->id.value_or("");
    } else {
      auto decided = handler_->picture(image);
      if (!decided) {
        failure_ = std::move(decided.error());
        return;
      }
      if (*decided) changes_->push_back({true, ordinal, std::move(*decided)});
    }
  }

  void hyperlink(LinkRef<Mut, model::Hyperlink> link) {
    const std::size_t ordinal = links_++;
    if constexpr (Mut) {
      // The whole optional is assigned, so a record without an id clears the link's id.
      if (const LinkChange* change = next_change(false, ordinal)) link.r_id = change->id;
    } else {
      auto decided = handler_->hyperlink(link);
      // The outer optional says whether to change the link at all, the inner one what to set; only
      // the outer one is tested here.
      if (decided) changes_->push_back({false, ordinal, std::move(*decided)});
    }
  }

  // The recorded change for this item, in the order they were recorded.
  const LinkChange* next_change(bool picture, std::size_t ordinal) {
    // Comparing only the next unapplied record is enough, because records were added in the order
    // in which this walk meets the items. A mismatch leaves the position alone, so the record
    // waits for its own item.
    if (applied_ >= changes_->size()) return nullptr;
    const LinkChange& change = (*changes_)[applied_];
    if (change.picture != picture || change.ordinal != ordinal) return nullptr;
    ++applied_;
    return &change;
  }

  StoryLinkHandler* handler_;
  std::vector<LinkChange>* changes_;
  std::optional<SaveError> failure_;
  std::size_t pictures_ = 0;
  std::size_t links_ = 0;
  std::size_t applied_ = 0;
};

}  // namespace

std::expected<void, SaveError> update_story_links(std::vector<model::BlockContent>& blocks,
                                                  StoryLinkHandler& handler) {
  std::vector<LinkChange> changes;
  for (model::BlockContent& block : blocks) {
    // Each walk numbers its items from 0, so records left from the previous block would match the
    // wrong items in this one.
    changes.clear();
    StoryLinkWalk<false> decide(&handler, &changes);
    decide.block(block);
    if (decide.failure()) return std::unexpected(*decide.failure());
    // The applying walk unshares what it passes through, so running it without changes would copy
    // for nothing.
    if (changes.empty()) continue;
    StoryLinkWalk<true> apply(&handler, &changes);
    apply.block(block);
  }
  return {};
}

}  // namespace qo::writer

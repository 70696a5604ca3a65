#pragma once
// Records one open read from small fragments of markup, kept by the markup as written, so that
// content written alike, as most paragraph and run properties of a story are, shares one record
// instead of reading and holding its own. What such markup reads as depends on the markup and on
// the open's theme, styles and numbering alone, so equal markup reads alike within one open.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/list_rendering.h"
#include "model/paragraph_formatting.h"
#include "model/revision_info.h"
#include "model/row_cell_formatting.h"
#include "model/shared_handle.h"
#include "model/text_formatting.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Markup a few levels deep and a few dozen nodes large at most: cheap to copy and compare.
bool is_small_markup(const xml::XmlElement& element);
// A digest of what same_markup compares, so most unequal markup is told apart by it alone.
std::uint64_t markup_digest(const xml::XmlElement& element);
// A digest of all that same_markup compares, at every level, for markup as deep as small markup
// and somewhat larger, which is compared where it stands instead of copied; none for other markup.
std::optional<std::uint64_t> viewed_markup_digest(const xml::XmlElement& element);
// Names, attributes and character data as written; `kept` is small markup, or markup that
// viewed_markup_digest takes, which bounds the comparison's recursion.
bool same_markup(const xml::XmlElement& read, const xml::XmlElement& kept);

template <class Record>
class MarkupPool {
 public:
  // What a recent element written as `markup` read as, else null (valid until the next call),
  // and the markup's digest, for remember.
  struct Lookup {
    const Record* record = nullptr;
    std::uint64_t digest = 0;
  };
  Lookup find(const xml::XmlElement& markup) {
    const std::uint64_t digest = markup_digest(markup);
    for (const Entry& entry : recent_) {
      if (entry.digest == digest && same_markup(markup, entry.markup)) return {&entry.record, digest};
    }
    return {nullptr, digest};
  }
  // Keeps what `markup`, of the digest find gave, read as, when it is small markup, in place of
  // the oldest kept one.
  void remember(const xml::XmlElement& markup, std::uint64_t digest, Record record) {
    if (!is_small_markup(markup)) return;
    Entry entry{digest, markup, std::move(record)};
    if (recent_.size() < kRecent) {
      recent_.push_back(std::move(entry));
    } else {
      recent_[oldest_] = std::move(entry);
      oldest_ = (oldest_ + 1) % kRecent;
    }
  }

 private:
  static constexpr std::size_t kRecent = 8;
  struct Entry {
    std::uint64_t digest = 0;
    xml::XmlElement markup;  // an own copy: the tree it was read from may be gone
    Record record;
  };
  std::vector<Entry> recent_;
  std::size_t oldest_ = 0;
};

struct PooledParagraphProperties {
  model::SharedOptional<model::ParagraphFormatting> formatting;
  model::SharedOptional<model::ListRendering> list_rendering;
  // The paragraph mark's tracked insertion and deletion: every mark of a tracked passage states
  // them alike, and they must not keep its paragraphs from sharing their formatting.
  model::SharedOptional<model::TrackedChangeInfo> p_pr_ins;
  model::SharedOptional<model::TrackedChangeInfo> p_pr_del;
};

// What a w:pPr gave a paragraph when it gave formatting and mark revisions alone.
using ParagraphPropertiesPool = MarkupPool<PooledParagraphProperties>;
// What a w:rPr gave a run when it held no tracked change.
using RunPropertiesPool = MarkupPool<model::SharedOptional<model::TextFormatting>>;
// What a w:tcPr gave a cell's formatting.
using CellPropertiesPool = MarkupPool<model::SharedOptional<model::TableCellFormatting>>;

}  // namespace qo::reader

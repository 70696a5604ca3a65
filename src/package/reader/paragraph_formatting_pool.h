#pragma once
// The paragraph properties one open has read, so that paragraphs whose w:pPr is written alike,
// as most paragraphs of a story are, share one formatting record and one list rendering instead
// of reading and holding their own. What a w:pPr reads as depends on its markup and on the
// open's theme, styles and numbering alone, so equal markup reads alike within one open.
#include <vector>

#include "model/list_rendering.h"
#include "model/paragraph_formatting.h"
#include "model/shared_handle.h"
#include "xml/xml_node.h"

namespace qo::reader {

struct PooledParagraphProperties {
  model::SharedOptional<model::ParagraphFormatting> formatting;
  model::SharedOptional<model::ListRendering> list_rendering;
};

class ParagraphFormattingPool {
 public:
  // What a recent w:pPr written as `ppr` read as, else null.
  const PooledParagraphProperties* find(const xml::XmlElement& ppr);
  // Keeps what `ppr` read as, when its markup is small enough to compare cheaply.
  void remember(const xml::XmlElement& ppr, const PooledParagraphProperties& read);

 private:
  struct Entry {
    xml::XmlElement ppr;  // an own copy: the tree it was read from may be gone
    PooledParagraphProperties read;
  };
  // A few, the most recently used last, so a look-up stays short.
  std::vector<Entry> recent_;
};

}  // namespace qo::reader

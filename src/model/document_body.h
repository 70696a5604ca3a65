#pragma once
// The body of the main part: its blocks, their split into sections, the closing section
// properties, the root attributes raw content relies on, and the comments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/comment.h"
#include "model/raw_attribute.h"
#include "model/section_properties.h"

namespace qo::model {

struct Section {
  std::optional<std::string> id;
  SectionProperties properties;
  std::vector<BlockContent> content;

  friend bool operator==(const Section&, const Section&) = default;
};

// A section of the parsed document: the blocks [content_start, content_end) of the body.
struct SectionRange {
  std::optional<std::string> id;
  SectionProperties properties;
  std::uint64_t content_start = 0;
  std::uint64_t content_end = 0;

  friend bool operator==(const SectionRange&, const SectionRange&) = default;
};

template <class SectionT>
struct BasicDocumentBody {
  std::vector<BlockContent> content;
  std::optional<std::vector<SectionT>> sections;
  std::optional<SectionProperties> final_section_properties;
  std::vector<RawAttribute> custom_root_bindings;
  std::optional<std::vector<Comment>> comments;

  friend bool operator==(const BasicDocumentBody&, const BasicDocumentBody&) = default;
};

using DocumentBody = BasicDocumentBody<Section>;
// The body as the parsed document holds it: sections as ranges of the body's blocks.
using ParsedBody = BasicDocumentBody<SectionRange>;

}  // namespace qo::model

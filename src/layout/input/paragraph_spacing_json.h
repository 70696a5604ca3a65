#pragma once
// JSON form of paragraph spacing, explicit-spacing flags and indentation. The paragraph block
// writers write them; they have no writer of their own.
#include <cstddef>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/input/paragraph_spacing.h"

namespace qo::layout {

extern const json::Codec<ParagraphSpacing> kParagraphSpacingJson;
extern const json::Codec<SpacingExplicit> kSpacingExplicitJson;
extern const json::Codec<ParagraphIndent> kParagraphIndentJson;

// Each reads a value that is not null (the caller takes null as no record).
json::Result<ParagraphSpacing> read_paragraph_spacing(const json::Content& content);
json::Result<SpacingExplicit> read_spacing_explicit(const json::Content& content);
json::Result<ParagraphIndent> read_paragraph_indent(const json::Content& content);

// Declaration index of a key, or the field count (7, 2, 4) for any other key.
std::size_t match_paragraph_spacing_field(std::string_view key);
std::size_t match_spacing_explicit_field(std::string_view key);
std::size_t match_paragraph_indent_field(std::string_view key);

}  // namespace qo::layout

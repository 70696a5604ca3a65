#pragma once
// One w:r into a Run: direct formatting, tracked formatting changes, content, and the effective
// formatting layered from the document defaults and the character styles.
#include <optional>
#include <span>

#include "model/run.h"
#include "model/run_property_change.h"
#include "model/text_formatting.h"
#include "model/theme.h"
#include "package/reader/properties/markup_pool.h"
#include "package/reader/styles/style_table.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The run and its effective formatting, which is held in memory beside the run and is not part
// of the run's JSON form.
struct ReadRun {
  model::Run run;
  std::optional<model::TextFormatting> effective_formatting;
};

// The run as its w:r says it, without the effective formatting (the body's runs need none).
model::Run read_direct_run(std::span<const xml::XmlNode> children, const model::Theme* theme);
// The same, read into `run` (a fresh record) where it stays; with a pool, a w:rPr written like
// a recent one shares what that one read.
void read_direct_run_into(std::span<const xml::XmlNode> children, const model::Theme* theme,
                          model::Run& run, RunPropertiesPool* pool = nullptr);

// `children` are those of the w:r (or the one w:rPr of a paragraph mark). Without a style table
// or defaults their layers are skipped. Never fails.
ReadRun read_run(std::span<const xml::XmlNode> children, const model::Theme* theme,
                 const StyleTable* styles, const model::TextFormatting* document_defaults);

// None when the change yields neither a previous nor a current formatting.
std::optional<model::RunPropertyChange> read_rpr_change(
    const model::Theme* theme, const std::optional<model::TextFormatting>& current,
    const xml::XmlElement& rpr_change);

// Document defaults, then the default character style, then the run's own character style,
// then the direct formatting.
std::optional<model::TextFormatting> effective_run_formatting(
    const std::optional<model::TextFormatting>& direct, const StyleTable* styles,
    const model::TextFormatting* document_defaults);

}  // namespace qo::reader

#pragma once
// The properties of a content control (w:sdtPr) built from its record, for controls an edit
// created; controls read from a document replay their stored properties instead.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "model/sdt_properties.h"
#include "package/writer/save_error.h"

namespace qo::writer {

// Always a w:sdtPr element, with nothing inside when no child applies.
std::string write_sdt_properties(const model::SdtProperties& properties);

// The stored properties without their direct w:showingPlcHdr children, every other byte kept;
// none when there was nothing to remove. Malformed markup gives the reader's message.
std::expected<std::optional<std::string>, SaveError> canonicalize_sdt_properties_xml(
    std::string_view properties_xml);

}  // namespace qo::writer

/*
 * Builds the optional and list codecs that the package-level records share, once for the codec
 * files that include it. The record codecs among them, such as kNotePropertiesJson, are extern
 * constants whose contents cannot be read in a constant expression, so the constexpr wrappers can
 * rely only on their address.
 */
#pragma once
// For the codec files of the package-level records: the codecs of the records they hold whole,
// and the optional forms of the plain field types they share.
#include "common/json/codec_impl.h"
#include "model/json/content/block_content_json.h"
#include "model/json/stories/note_properties_json.h"
#include "model/json/formatting/paragraph_formatting_json.h"
#include "model/json/content/paragraph_json.h"
#include "model/json/pictures_shapes/payload_json.h"
#include "model/json/content/raw_attribute_json.h"
#include "model/json/tables/row_cell_formatting_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/tables/table_formatting_json.h"
#include "model/json/formatting/text_formatting_json.h"
#include "model/json/parts/theme_fonts_json.h"

namespace qo::model {

inline constexpr auto kOptF64 = json::optional_of(json::kF64);
inline constexpr auto kOptU32 = json::optional_of(json::kU32);
inline constexpr auto kOptString = json::optional_of(json::kString);
inline constexpr auto kOptBool = json::optional_of(json::kBool);
inline constexpr auto kStringList = json::list_of(json::kString);
// Tells an absent list from an empty one: null reads as none, while [] reads as a list with no
// strings.
inline constexpr auto kOptStringList = json::optional_of(kStringList);
// These two bind by reference, so they are further names for existing codecs and not new ones.
inline constexpr const auto& kBlockList = kBlockListJson;
inline constexpr const auto& kRawAttributeList = kRawAttributeListJson;

inline constexpr auto kOptTextFormatting = json::optional_of(kTextFormattingJson);
inline constexpr auto kOptParagraphFormatting = json::optional_of(kParagraphFormattingJson);
inline constexpr auto kOptTableFormatting = json::optional_of(kTableFormattingJson);
inline constexpr auto kOptRowFormatting = json::optional_of(kTableRowFormattingJson);
inline constexpr auto kOptCellFormatting = json::optional_of(kTableCellFormattingJson);
inline constexpr auto kOptSectionProperties = json::optional_of(kSectionPropertiesJson);
inline constexpr auto kOptNoteProperties = json::optional_of(kNotePropertiesJson);

// Shorthands for the policy arguments of json::field. kOptional together with kOmit is the pair
// that optional_field passes: a missing key is accepted and an absent value is not written.
inline constexpr auto kOptional = json::Presence::Optional;
inline constexpr auto kDefaulted = json::Presence::Defaulted;
inline constexpr auto kOmit = json::OnWrite::OmitIfAbsent;

}  // namespace qo::model

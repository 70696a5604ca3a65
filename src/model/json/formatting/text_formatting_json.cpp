/*
 * Gives TextFormatting its JSON form from a single table of optional members, used for reading and
 * writing alike. The codecs at the top wrap scalars and the codecs of nested records in the holder
 * type each member is stored in. The member overloads turn them into table rows, the descriptor
 * gathers the rows, and kTextFormattingJson, built from it, drives the four functions at the end.
 * A new member therefore needs a row, a codec matching its holder, and a new array length.
 */
#include "model/json/formatting/text_formatting_json.h"

#include <iterator>
#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/formatting/font_family_json.h"
#include "model/json/support/record_text.h"
#include "model/json/formatting/text_effects_json.h"
#include "model/json/formatting/underline_shading_json.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

constinit const json::Codec<std::optional<bool>> kTextFormattingFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<std::string>> kTextFormattingText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kTextFormattingNumber = json::optional_of(json::kF64);
// The holder in the codec follows how TextFormatting stores the member, not how the JSON looks.
// fontSize and spacing are both plain numbers in JSON, yet one uses the std::optional codec and
// the other the OwnedOptional codec, so changing a member's storage means changing its row too.
constinit const json::Codec<OwnedOptional<std::string>> kRareText = codecs::owned_optional_of(json::kString);
constinit const json::Codec<OwnedOptional<double>> kTextFormattingRareNumber =
    codecs::owned_optional_of(json::kF64);
constinit const json::Codec<OwnedOptional<UnderlineValue>> kUnderline =
    codecs::owned_optional_of(kUnderlineValueJson);
constinit const json::Codec<OwnedOptional<ColorValue>> kTextFormattingColor =
    codecs::owned_optional_of(kColorValueJson);
constinit const json::Codec<OwnedOptional<ShadingProperties>> kTextFormattingShading =
    codecs::owned_optional_of(kShadingPropertiesJson);
// fontFamily is the one row that uses a SharedOptional, so the third member overload below exists
// for it alone.
constinit const json::Codec<SharedOptional<FontFamily>> kFonts = codecs::shared_optional_of(kFontFamilyJson);
constinit const json::Codec<OwnedOptional<RunLanguage>> kLanguage =
    codecs::owned_optional_of(kRunLanguageJson);
constinit const json::Codec<OwnedOptional<TextModernEffects>> kEffects =
    codecs::owned_optional_of(kTextModernEffectsJson);

// Every member is optional: a missing key or null leaves it not set; not set is never written.
template <auto Member, class T>
constexpr json::FieldDesc member(std::string_view key, const json::Codec<std::optional<T>>& codec) {
  // The overloads have the same body and differ just in the holder type they accept. T is deduced
  // from the codec argument, so the codec picks the overload and a row reads the same for each
  // kind of storage. Keep the flags equal in all three, or members would follow different rules
  // for null and for writing depending on where they are stored.
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}
template <auto Member, class T>
constexpr json::FieldDesc member(std::string_view key, const json::Codec<OwnedOptional<T>>& codec) {
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}
template <auto Member, class T>
constexpr json::FieldDesc member(std::string_view key, const json::Codec<SharedOptional<T>>& codec) {
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}

// Declaration order: the order of the text form, of the array form and of the member index.
constexpr json::FieldDesc kTextFormattingFields[] = {
    member<&TextFormatting::bold>("bold", kTextFormattingFlag),
    member<&TextFormatting::bold_cs>("boldCs", kTextFormattingFlag),
    member<&TextFormatting::italic>("italic", kTextFormattingFlag),
    member<&TextFormatting::italic_cs>("italicCs", kTextFormattingFlag),
    member<&TextFormatting::underline>("underline", kUnderline),
    member<&TextFormatting::strike>("strike", kTextFormattingFlag),
    member<&TextFormatting::double_strike>("doubleStrike", kTextFormattingFlag),
    member<&TextFormatting::vert_align>("vertAlign", kRareText),
    member<&TextFormatting::small_caps>("smallCaps", kTextFormattingFlag),
    member<&TextFormatting::all_caps>("allCaps", kTextFormattingFlag),
    member<&TextFormatting::hidden>("hidden", kTextFormattingFlag),
    member<&TextFormatting::color>("color", kTextFormattingColor),
    member<&TextFormatting::highlight>("highlight", kRareText),
    member<&TextFormatting::shading>("shading", kTextFormattingShading),
    member<&TextFormatting::font_size>("fontSize", kTextFormattingNumber),
    member<&TextFormatting::font_size_cs>("fontSizeCs", kTextFormattingNumber),
    member<&TextFormatting::font_family>("fontFamily", kFonts),
    member<&TextFormatting::language>("language", kLanguage),
    member<&TextFormatting::spacing>("spacing", kTextFormattingRareNumber),
    member<&TextFormatting::position>("position", kTextFormattingRareNumber),
    member<&TextFormatting::scale>("scale", kTextFormattingRareNumber),
    member<&TextFormatting::kerning>("kerning", kTextFormattingRareNumber),
    member<&TextFormatting::effect>("effect", kRareText),
    member<&TextFormatting::emphasis_mark>("emphasisMark", kRareText),
    member<&TextFormatting::emboss>("emboss", kTextFormattingFlag),
    member<&TextFormatting::imprint>("imprint", kTextFormattingFlag),
    member<&TextFormatting::outline>("outline", kTextFormattingFlag),
    member<&TextFormatting::shadow>("shadow", kTextFormattingFlag),
    member<&TextFormatting::modern_effects>("modernEffects", kEffects),
    member<&TextFormatting::rtl>("rtl", kTextFormattingFlag),
    member<&TextFormatting::cs>("cs", kTextFormattingFlag),
    member<&TextFormatting::snap_to_grid>("snapToGrid", kTextFormattingFlag),
    member<&TextFormatting::style_id>("styleId", kTextFormattingText),
};
// Stops the build when a row is added or dropped, because the array form holds exactly 33 values.
// It does not notice rows changing places: with bold (index 0) and boldCs (index 1) swapped the
// code still compiles, but arrays written earlier would be read with those two values exchanged.
static_assert(std::size(kTextFormattingFields) == 33);
constexpr json::RecordDesc kTextFormattingDesc{"struct TextFormatting", kTextFormattingFields};

}  // namespace

constinit const json::Codec<TextFormatting> kTextFormattingJson = json::record_codec<TextFormatting>(kTextFormattingDesc);

json::Result<TextFormatting> read_text_formatting_from_value(const json::Value& value) {
  return json::read_value(value, kTextFormattingJson);
}

json::Result<TextFormatting> read_text_formatting_from_content(const json::Content& content) {
  return json::read_content(content, kTextFormattingJson);
}

void text_formatting_to_value(json::Object& holder, std::string_view key, const TextFormatting& formatting) {
  // Overwrites an entry already stored under key, where a plain insert would keep the old one. The
  // entry is made even when no member is set, so such a formatting shows up as an empty object and
  // not as a missing key.
  holder.insert_or_assign(std::string(key), json::write_value(formatting, kTextFormattingJson));
}

void write_text_formatting_json(const TextFormatting& formatting, std::string& out) {
  append_record_text(out, formatting, kTextFormattingJson);
}

}  // namespace qo::model

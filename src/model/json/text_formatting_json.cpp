/*
 * Maps the character formatting of text to and from JSON through a single table of 33 optional
 * members. Shared value codecs come first, the table ties each key to a member and one of them,
 * and the record codec made from the table drives reading from values or buffered content and
 * writing to an object or a string. Members that are not set leave no trace in the keyed output,
 * so the output holds only what was set explicitly.
 */
#include "model/json/text_formatting_json.h"

#include <iterator>
#include <optional>
#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "model/json/codec_helpers.h"
#include "model/json/color_value_json.h"
#include "model/json/font_family_json.h"
#include "model/json/record_text.h"
#include "model/json/text_effects_json.h"
#include "model/json/underline_shading_json.h"

namespace qo::model {
namespace {

using json::OnWrite;
using json::Presence;

// These codecs are constinit, not constexpr, so the constexpr field table can hold only their
// addresses. They therefore need to be named objects with static lifetime; a temporary codec
// written directly into a table entry would not compile.
constinit const json::Codec<std::optional<bool>> kFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<std::string>> kText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<double>> kNumber = json::optional_of(json::kF64);
constinit const json::Codec<std::optional<UnderlineValue>> kUnderline = json::optional_of(kUnderlineValueJson);
constinit const json::Codec<std::optional<ColorValue>> kColor = json::optional_of(kColorValueJson);
// Shading, like the modern effects below, is held in an OwnedOptional, so it takes the owned
// wrapper and the second overload of member.
constinit const json::Codec<OwnedOptional<ShadingProperties>> kShading =
    codecs::owned_optional_of(kShadingPropertiesJson);
constinit const json::Codec<std::optional<FontFamily>> kFonts = json::optional_of(kFontFamilyJson);
constinit const json::Codec<std::optional<RunLanguage>> kLanguage = json::optional_of(kRunLanguageJson);
constinit const json::Codec<OwnedOptional<TextModernEffects>> kEffects =
    codecs::owned_optional_of(kTextModernEffectsJson);

// Every member is optional: a missing key or null leaves it not set; not set is never written.
template <auto Member, class T>
constexpr json::FieldDesc member(std::string_view key, const json::Codec<std::optional<T>>& codec) {
  // Not set and false are different: {"bold":false} is read as a set value and written back, while
  // {"bold":null} is read as not set and the key is gone after writing.
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}
// A second overload is needed because T is deduced from the codec's type, and OwnedOptional<T>
// does not match std::optional<T>. Both must pass the same presence and write rules, or members
// would behave differently depending on how they are stored.
template <auto Member, class T>
constexpr json::FieldDesc member(std::string_view key, const json::Codec<OwnedOptional<T>>& codec) {
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent);
}

// Declaration order: the order of the text form, of the array form and of the member index.
constexpr json::FieldDesc kFields[] = {
    member<&TextFormatting::bold>("bold", kFlag),
    member<&TextFormatting::bold_cs>("boldCs", kFlag),
    member<&TextFormatting::italic>("italic", kFlag),
    member<&TextFormatting::italic_cs>("italicCs", kFlag),
    member<&TextFormatting::underline>("underline", kUnderline),
    member<&TextFormatting::strike>("strike", kFlag),
    member<&TextFormatting::double_strike>("doubleStrike", kFlag),
    member<&TextFormatting::vert_align>("vertAlign", kText),
    member<&TextFormatting::small_caps>("smallCaps", kFlag),
    member<&TextFormatting::all_caps>("allCaps", kFlag),
    member<&TextFormatting::hidden>("hidden", kFlag),
    member<&TextFormatting::color>("color", kColor),
    member<&TextFormatting::highlight>("highlight", kText),
    member<&TextFormatting::shading>("shading", kShading),
    member<&TextFormatting::font_size>("fontSize", kNumber),
    member<&TextFormatting::font_size_cs>("fontSizeCs", kNumber),
    member<&TextFormatting::font_family>("fontFamily", kFonts),
    member<&TextFormatting::language>("language", kLanguage),
    member<&TextFormatting::spacing>("spacing", kNumber),
    member<&TextFormatting::position>("position", kNumber),
    member<&TextFormatting::scale>("scale", kNumber),
    member<&TextFormatting::kerning>("kerning", kNumber),
    member<&TextFormatting::effect>("effect", kText),
    member<&TextFormatting::emphasis_mark>("emphasisMark", kText),
    member<&TextFormatting::emboss>("emboss", kFlag),
    member<&TextFormatting::imprint>("imprint", kFlag),
    member<&TextFormatting::outline>("outline", kFlag),
    member<&TextFormatting::shadow>("shadow", kFlag),
    member<&TextFormatting::modern_effects>("modernEffects", kEffects),
    member<&TextFormatting::rtl>("rtl", kFlag),
    member<&TextFormatting::cs>("cs", kFlag),
    member<&TextFormatting::snap_to_grid>("snapToGrid", kFlag),
    member<&TextFormatting::style_id>("styleId", kText),
};
// Indexes run from 0 for "bold" to 32 for "styleId". The check notices a changed count but not a
// changed order, so an entry put in the middle shifts all later indexes once the number is
// updated.
static_assert(std::size(kFields) == 33);
constexpr json::RecordDesc kDesc{"struct TextFormatting", kFields};

}  // namespace

constinit const json::Codec<TextFormatting> kTextFormattingJson = json::record_codec<TextFormatting>(kDesc);

json::Result<TextFormatting> read_text_formatting_from_value(const json::Value& value) {
  return json::read_value(value, kTextFormattingJson);
}

json::Result<TextFormatting> read_text_formatting_from_content(const json::Content& content) {
  return json::read_content(content, kTextFormattingJson);
}

// Replaces any value the holder already has under the key. The formatting is not optional here, so
// the caller decides whether to add the key at all; formatting with nothing set becomes an empty
// object.
void text_formatting_to_value(json::Object& holder, std::string_view key, const TextFormatting& formatting) {
  holder.insert_or_assign(std::string(key), json::write_value(formatting, kTextFormattingJson));
}

// Nothing here clears `out` first; it goes to append_record_text as the caller left it.
void write_text_formatting_json(const TextFormatting& formatting, std::string& out) {
  append_record_text(out, formatting, kTextFormattingJson);
}

}  // namespace qo::model

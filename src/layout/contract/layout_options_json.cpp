/*
 * Describes the JSON form of the layout options and of the lists inside them. Small codecs for
 * restarts, section contracts, sizes and heights are wrapped as optional and then named in one
 * field table, from which the exported codec is built. The readers parse a whole text with either
 * that codec or the codec of one list. The writers produce the whole options object or set one
 * entry of an object the caller holds, using the same codecs, so a part written alone has the form
 * it has inside the whole.
 */
#include "layout/contract/layout_options_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/page_geometry_json.h"

namespace qo::layout {

namespace {

// Options and contracts may leave off any trailing members of their array form.
constexpr bool kOptionFree = true;

constexpr json::FieldDesc kRestartFields[] = {
    json::field<&SectionPageRestart::start>("start", json::kU64),
    json::field<&SectionPageRestart::align_parity>("alignParity", json::kBool),
};
constexpr json::RecordDesc kRestartRecord{"struct SectionPageRestart", kRestartFields};
constexpr auto kRestartCodec = json::record_codec<SectionPageRestart>(kRestartRecord);
// Entries are optional so that a section without a restart keeps its place in the list. [null,
// {"start": 3, "alignParity": true}] gives nothing for the first section and a restart at 3 for
// the second.
constexpr auto kRestartEntry = json::optional_of(kRestartCodec);
constexpr auto kRestartList = json::list_of(kRestartEntry);
// A null list and a list of nulls stay distinct: the first gives no list at all, the second a list
// of empty entries.
constexpr auto kOptionalRestartList = json::optional_of(kRestartList);

constexpr auto kContractColumns = json::optional_of(kColumnLayoutJson);
using Contract = SectionLayoutContract;
// Only the section id and the columns are read into typed members. The others are kept as raw JSON
// values, so their shape is not checked here. The order of the rows is the order of the array
// form, so a new member belongs at the end.
constexpr json::FieldDesc kContractFields[] = {
    optional_field<&Contract::section_id>("sectionId", kOptionalString, kOptionFree),
    optional_field<&Contract::page_size>("pageSize", kOptionalValue, kOptionFree),
    optional_field<&Contract::margins>("margins", kOptionalValue, kOptionFree),
    optional_field<&Contract::columns>("columns", kContractColumns, kOptionFree),
    optional_field<&Contract::header_footer_refs>("headerFooterRefs", kOptionalValue, kOptionFree),
    optional_field<&Contract::page_numbering>("pageNumbering", kOptionalValue, kOptionFree),
    optional_field<&Contract::page_borders>("pageBorders", kOptionalValue, kOptionFree),
    optional_field<&Contract::watermark>("watermark", kOptionalValue, kOptionFree),
    optional_field<&Contract::note_settings>("noteSettings", kOptionalValue, kOptionFree),
};
constexpr json::RecordDesc kContractRecord{"struct SectionLayoutContract", kContractFields};
constexpr auto kContractCodec = json::record_codec<SectionLayoutContract>(kContractRecord);
constexpr auto kContractList = json::list_of(kContractCodec);
constexpr auto kOptionalContractList = json::optional_of(kContractList);

constexpr auto kOptionsU32 = json::optional_of(json::kU32);
constexpr auto kOptionsSize = json::optional_of(kSizeJson);
constexpr auto kOptionsMargins = json::optional_of(kPageMarginsJson);
constexpr auto kOptionsColumns = json::optional_of(kColumnLayoutJson);
constexpr auto kOptionsBreakType = json::optional_of(kSectionBreakTypeJson);
// The keys stay strings and are not parsed as page positions here; only the values have to be
// numbers. {"1": 40, "x": 5} keeps both entries.
constexpr auto kHeightMap = json::map_of(json::kF64);
constexpr auto kOptionalHeightMap = json::optional_of(kHeightMap);

// An option that the value form writes as null when absent.
template <auto Member>
constexpr json::FieldDesc option_field(std::string_view key,
                                       const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  // Presence::Optional covers reading and OnWrite::Always covers writing, which is how an option
  // missing from the input comes back as an explicit null.
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::Always, kOptionFree);
}

using Options = LayoutOptions;
// The rows also fix the order of the array form: in an array of two values the first is the
// contract version and the second the page size, and the remaining options stay absent. The page
// restarts are the one row made with optional_field, which leaves an absent list out of the
// written object.
constexpr json::FieldDesc kOptionsFields[] = {
    option_field<&Options::contract_version>("contractVersion", kOptionsU32),
    option_field<&Options::page_size>("pageSize", kOptionsSize),
    option_field<&Options::margins>("margins", kOptionsMargins),
    option_field<&Options::final_page_size>("finalPageSize", kOptionsSize),
    option_field<&Options::final_margins>("finalMargins", kOptionsMargins),
    option_field<&Options::columns>("columns", kOptionsColumns),
    option_field<&Options::page_gap>("pageGap", kOptionalF64),
    option_field<&Options::default_line_height>("defaultLineHeight", kOptionalF64),
    option_field<&Options::header_content_heights>("headerContentHeights", kOptionalValue),
    option_field<&Options::footer_content_heights>("footerContentHeights", kOptionalValue),
    option_field<&Options::title_page>("titlePage", kOptionalBool),
    option_field<&Options::even_and_odd_headers>("evenAndOddHeaders", kOptionalBool),
    option_field<&Options::footnote_reserved_heights>("footnoteReservedHeights", kOptionalHeightMap),
    option_field<&Options::body_break_type>("bodyBreakType", kOptionsBreakType),
    optional_field<&Options::section_page_restarts>("sectionPageRestarts", kOptionalRestartList, kOptionFree),
    option_field<&Options::sections>("sections", kOptionalContractList),
};
constexpr json::RecordDesc kOptionsRecord{"struct LayoutOptions", kOptionsFields};

}  // namespace

constinit const json::Codec<LayoutOptions> kLayoutOptionsJson = json::record_codec<LayoutOptions>(kOptionsRecord);

// Null is no options object; to state no options, pass an empty object or an empty array.
json::Result<LayoutOptions> read_layout_options(std::string_view text) {
  return json::read_text(text, kLayoutOptionsJson);
}

// Uses the list codec of the "sectionPageRestarts" option, so the text holds the bare list and not
// an object around it.
json::Result<std::optional<std::vector<std::optional<SectionPageRestart>>>> read_section_page_restarts(
    std::string_view text) {
  return json::read_text(text, kOptionalRestartList);
}

// The text is the bare list, as it would stand under "sections".
json::Result<std::optional<std::vector<SectionLayoutContract>>> read_section_layout_contracts(std::string_view text) {
  return json::read_text(text, kOptionalContractList);
}

json::Value layout_options_to_value(const LayoutOptions& options) {
  return json::write_value(options, kLayoutOptionsJson);
}

// Sets the key even when there are no heights, so an earlier entry in the holder does not survive.
void footnote_reserved_heights_to_value(json::Object& holder,
                                        const std::optional<std::map<std::string, double, std::less<>>>& heights) {
  holder.insert_or_assign("footnoteReservedHeights", json::write_value(heights, kOptionalHeightMap));
}

// Here an absent list becomes an explicit null, whereas layout_options_to_value leaves the key
// out. Code that compares the two forms has to allow for that.
void section_page_restarts_to_value(json::Object& holder,
                                    const std::optional<std::vector<std::optional<SectionPageRestart>>>& restarts) {
  holder.insert_or_assign("sectionPageRestarts", json::write_value(restarts, kOptionalRestartList));
}

// An absent list is written as null and an empty one as an empty array, so a reader can still tell
// them apart.
void section_layout_contracts_to_value(json::Object& holder,
                                       const std::optional<std::vector<SectionLayoutContract>>& sections) {
  holder.insert_or_assign("sections", json::write_value(sections, kOptionalContractList));
}

}  // namespace qo::layout

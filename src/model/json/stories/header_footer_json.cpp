/*
 * Converts headers, footers and their entry lists between the model and JSON. The codecs are
 * layered: the record codec is wrapped into an entry, entries into a list, and the list into an
 * optional. The single-record functions use the bottom layer, and the entry-list functions use the
 * top one, where an absent list becomes null.
 */
#include "model/json/stories/header_footer_json.h"

#include "common/json/emit.h"
#include "model/json/support/entry_codec.h"
#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"
#include "model/json/pictures_shapes/watermark_json.h"

namespace qo::model {
namespace {

using json::field;

constexpr auto kOptWatermark = json::optional_of(kWatermarkJson);

// Type, hdrFtrType and content are required; the root bindings fall back to a default and the
// watermark to none.
constexpr json::FieldDesc kHeaderFooterFields[] = {
    field<&HeaderFooter::type>("type", json::kString),
    field<&HeaderFooter::hdr_ftr_type>("hdrFtrType", json::kString),
    field<&HeaderFooter::content>("content", kBlockList),
    field<&HeaderFooter::custom_root_bindings>("customRootBindings", kRawAttributeList, kDefaulted,
                                               kOmit),
    field<&HeaderFooter::watermark>("watermark", kOptWatermark, kOptional, kOmit),
};
constexpr json::RecordDesc kHeaderFooterDesc{"struct HeaderFooter", kHeaderFooterFields};

}  // namespace

constinit const json::Codec<HeaderFooter> kHeaderFooterJson =
    json::record_codec<HeaderFooter>(kHeaderFooterDesc);
constinit const json::Codec<HeaderFooterEntry> kHeaderFooterEntryJson =
    entry_codec<HeaderFooterEntry>(kHeaderFooterJson);

namespace {
constexpr auto kEntryList = json::list_of(kHeaderFooterEntryJson);
constexpr auto kOptEntryList = json::optional_of(kEntryList);
}  // namespace

json::Value header_footer_to_json_value(const HeaderFooter& record) {
  return json::write_value(record, kHeaderFooterJson);
}

json::Result<HeaderFooter> header_footer_from_json_value(const json::Value& value) {
  return json::read_value(value, kHeaderFooterJson);
}

void write_header_footer_json(const HeaderFooter& record, std::string& out) {
  append_record_text(out, record, kHeaderFooterJson);
}

void header_footer_entries_to_value(json::Object& object, std::string_view name,
                                    const std::optional<std::vector<HeaderFooterEntry>>& entries) {
  // Replaces a member that already has this name. The key is copied into a string because name is
  // just a view of the caller's text.
  object.insert_or_assign(std::string(name), json::write_value(entries, kOptEntryList));
}

void write_header_footer_entries_json(std::string_view name,
                                      const std::optional<std::vector<HeaderFooterEntry>>& entries,
                                      std::string& out) {
  // The sink, the push_back and the list writer append to the same string, so the order of these
  // calls is the order of the text. Called with the name headers and no list, they add
  // "headers":null. Braces and separating commas are left to the caller.
  auto sink = json::Sink::text(out);
  json::Emitter emitter(sink);
  emitter.string(name);
  out.push_back(':');
  append_record_text(out, entries, kOptEntryList);
}

}  // namespace qo::model

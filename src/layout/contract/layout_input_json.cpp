/*
 * Joins the block, measure and options codecs into the codec of the whole envelope and reads it
 * from text. A measured block pairs one block with one measure, and the input holds a list of such
 * pairs followed by the options.
 */
#include "layout/contract/layout_input_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/contract/block_extent_json.h"
#include "layout/contract/layout_options_json.h"
#include "layout/input/layout_block_json.h"

namespace qo::layout {

namespace {

constexpr json::FieldDesc kMeasuredBlockFields[] = {
    json::field<&MeasuredBlock::block>("block", kLayoutBlockJson),
    json::field<&MeasuredBlock::measure>("measure", kBlockExtentJson),
};
constexpr json::RecordDesc kMeasuredBlockRecord{"struct MeasuredBlock", kMeasuredBlockFields};

}  // namespace

// The header declares this codec, so it stands between the two unnamed namespaces, ahead of the
// list codec that is built on it.
constinit const json::Codec<MeasuredBlock> kMeasuredBlockJson =
    json::record_codec<MeasuredBlock>(kMeasuredBlockRecord);

namespace {

constexpr auto kMeasuredList = json::list_of(kMeasuredBlockJson);

// The order of the rows is the order of the values in the array form, so the options have to stay
// last to be left off.
constexpr json::FieldDesc kInputFields[] = {
    json::field<&Input::measured>("measured", kMeasuredList),
    // Missing: every option absent; null is refused.
    json::field<&Input::options>("options", kLayoutOptionsJson, json::Presence::Defaulted, json::OnWrite::Always, true),
};
constexpr json::RecordDesc kInputRecord{"struct Input", kInputFields};

}  // namespace

constinit const json::Codec<Input> kLayoutInputJson = json::record_codec<Input>(kInputRecord);

json::Result<Input> read_layout_input(std::string_view text) { return json::read_text(text, kLayoutInputJson); }

}  // namespace qo::layout

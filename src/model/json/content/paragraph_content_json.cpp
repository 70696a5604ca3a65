/*
 * Reads and writes the items of a paragraph, where one "type" text decides which alternative of
 * ParagraphContent an item becomes. read_item finds that text in a parsed value, in buffered
 * content or in JSON text it buffers first; kind_of turns it into an index, and the matching
 * record codec fills the item. No other reader is tried when the chosen one refuses. Writing
 * ignores the text and goes by the index held, so the cases of read_chosen and with_record must
 * name the same codec for each index.
 */
#include "model/json/content/paragraph_content_json.h"

#include <optional>
#include <string_view>

#include "model/json/support/codec_helpers.h"
#include "model/json/support/held_content.h"
#include "model/json/content/inline_node_json.h"
#include "model/json/support/formatting_codecs.h"

namespace qo::model {

namespace {

constexpr json::Codec<std::optional<double>> kParagraphContentOptionalF64 = json::optional_of(json::kF64);

constexpr json::Codec<Owned<TrackedChangeInfo>> kBoxedTrackedChangeInfo =
    codecs::owned_codec(formatting::kTrackedChangeInfo, "struct TrackedChangeInfo");

// The content is a list of inline nodes, and "insertion" and its siblings are not inline tags, so
// a tracked change directly inside another one is refused. The type is plain text because four
// kinds of change share this record.
constexpr json::FieldDesc kTrackedInlineFields[] = {
    codecs::required_field<&TrackedInline::type>("type", json::kString),
    codecs::required_field<&TrackedInline::info>("info", kBoxedTrackedChangeInfo),
    codecs::required_field<&TrackedInline::content>("content", kInlineNodeListJson),
};
constexpr json::RecordDesc kTrackedInlineRecord{"struct TrackedInline", kTrackedInlineFields};
constexpr json::Codec<TrackedInline> kTrackedInline = json::record_codec<TrackedInline>(kTrackedInlineRecord);

constexpr json::FieldDesc kRangeStartFields[] = {
    codecs::required_field<&RangeStart::type>("type", json::kString),
    codecs::required_field<&RangeStart::id>("id", json::kF64),
    codecs::required_field<&RangeStart::name>("name", json::kString),
};
constexpr json::RecordDesc kRangeStartRecord{"struct RangeStart", kRangeStartFields};
constexpr json::Codec<RangeStart> kRangeStart = json::record_codec<RangeStart>(kRangeStartRecord);

constexpr json::FieldDesc kRangeEndFields[] = {
    codecs::required_field<&RangeEnd::type>("type", json::kString),
    codecs::required_field<&RangeEnd::id>("id", json::kF64),
};
constexpr json::RecordDesc kRangeEndRecord{"struct RangeEnd", kRangeEndFields};
constexpr json::Codec<RangeEnd> kRangeEnd = json::record_codec<RangeEnd>(kRangeEndRecord);

// Serves both the start and the end of a comment's range; only the stored type text tells them
// apart, so it must be kept for writing.
constexpr json::FieldDesc kCommentRangeFields[] = {
    codecs::required_field<&CommentRange::type>("type", json::kString),
    codecs::required_field<&CommentRange::id>("id", json::kF64),
    optional_field<&CommentRange::offset>("offset", kParagraphContentOptionalF64),
};
constexpr json::RecordDesc kCommentRangeRecord{"struct CommentRange", kCommentRangeFields};
constexpr json::Codec<CommentRange> kCommentRange = json::record_codec<CommentRange>(kCommentRangeRecord);

// The index of the alternative of ParagraphContent that a "type" text chooses.
std::size_t kind_of(std::string_view type) {
  // Whole texts are compared, never prefixes: "moveFrom" gives 1, while "moveFromRangeStart" gives
  // 2 and "moveFromRangeEnd" gives 3.
  if (type == "insertion" || type == "deletion" || type == "moveFrom" || type == "moveTo") return 1;
  if (type == "moveFromRangeStart" || type == "moveToRangeStart") return 2;
  if (type == "moveFromRangeEnd" || type == "moveToRangeEnd") return 3;
  if (type == "commentRangeStart" || type == "commentRangeEnd") return 4;
  // Covers the inline kinds, "bookmarkStart" among them, and also unknown texts. An unknown one
  // then fails in the inline node reader with its mismatch error.
  return 0;
}

// Gives nothing for an item that is not an object. A node in array form, such as one starting with
// "run", is therefore refused in a paragraph although the inline node reader has a path for it.
// The view points into the item, which has to outlive it.
std::optional<std::string_view> type_text(const json::Value& item) {
  const json::Value* type = item.is_object() ? item.find("type") : nullptr;
  if (type == nullptr || !type->is_string()) return std::nullopt;
  return std::string_view(type->as_string());
}

// Buffered content may repeat "type"; the first one chooses the kind, whose reader then refuses
// the repetition.
std::optional<std::string_view> type_text(const json::Content& item) {
  if (!item.is_object()) return std::nullopt;
  for (const json::Entry& entry : item.as_object()) {
    if (entry.key != "type") continue;
    if (!entry.value.is_string()) return std::nullopt;
    return std::string_view(entry.value.as_string());
  }
  return std::nullopt;
}

// emplace discards what the item held and starts an empty record of the chosen alternative, which
// is filled in place. After a failed read the item may be half filled, so callers must not use it.
template <std::size_t Kind, class T>
json::Status read_as(json::Input& in, const json::Codec<T>& codec, ParagraphContent& out) {
  return codec.read(codec, in, &out.emplace<Kind>());
}

json::Status read_chosen(std::optional<std::string_view> type, json::Input& in,
                         ParagraphContent& out) {
  if (!type) return codecs::fail(in.stamp(json::custom("paragraph content requires a string type")));
  switch (kind_of(*type)) {
    case 1: return read_as<1>(in, kTrackedInline, out);
    case 2: return read_as<2>(in, kRangeStart, out);
    case 3: return read_as<3>(in, kRangeEnd, out);
    case 4: return read_as<4>(in, kCommentRange, out);
    default: return read_as<0>(in, kInlineNodeJson, out);
  }
}

json::Status read_item(const json::TypeCodec&, json::Input& in, void* dst) {
  auto& out = *static_cast<ParagraphContent*>(dst);
  // Parsed values and buffered content can be inspected without consuming them, so the record is
  // then read from the same input.
  if (const json::Value* value = in.current_value()) return read_chosen(type_text(*value), in, out);
  if (const json::Content* content = in.current_content()) {
    return read_chosen(type_text(*content), in, out);
  }
  auto held = HeldContent::of(in);  // JSON text: look at the item once it is buffered
  if (!held) return codecs::fail(held.error());
  // Buffering has already taken the item from the text, so the record is read from the held copy.
  // held must stay alive until then, since both this input and the type text refer to its node.
  json::ContentInput item(held->node());
  if (auto read = read_chosen(type_text(held->node()), item, out); !read) {
    // The error arose on the buffered copy, so it is stamped by the outer input, the one that is
    // reading the text.
    return codecs::fail(in.stamp(read.error()));
  }
  return held->finish(in);
}

// Goes by index and does not check the type text. A CommentRange whose type was set to "insertion"
// would be written that way and then be read back as a TrackedInline, so code changing a type must
// stay within its kind.
template <class Visit>
decltype(auto) with_record(const ParagraphContent& item, Visit&& visit) {
  switch (item.index()) {
    case 1: return visit(std::get<1>(item), kTrackedInline);
    case 2: return visit(std::get<2>(item), kRangeStart);
    case 3: return visit(std::get<3>(item), kRangeEnd);
    case 4: return visit(std::get<4>(item), kCommentRange);
    default: return visit(std::get<0>(item), kInlineNodeJson);
  }
}

void write_item(const json::TypeCodec&, json::Emitter& out, const void* src) {
  with_record(*static_cast<const ParagraphContent*>(src),
              [&](const auto& record, const auto& codec) { codec.write(codec, out, &record); });
}

json::Value item_to_value(const json::TypeCodec&, const void* src) {
  return with_record(*static_cast<const ParagraphContent*>(src),
                     [](const auto& record, const auto& codec) { return codec.to_value(codec, &record); });
}

}  // namespace

constinit const json::Codec<ParagraphContent> kParagraphContentJson = {
    json::TypeCodec{"paragraph content", &read_item, &write_item, &item_to_value, nullptr, nullptr,
              nullptr, nullptr}};
constinit const json::Codec<std::vector<ParagraphContent>> kParagraphContentListJson =
    json::list_of(kParagraphContentJson);

json::Result<std::vector<ParagraphContent>> paragraph_content_from_json_value(const json::Value& value) {
  return json::read_value(value, kParagraphContentListJson);
}

json::Result<std::vector<ParagraphContent>> paragraph_content_from_content(const json::Content& content) {
  return json::read_content(content, kParagraphContentListJson);
}

}  // namespace qo::model

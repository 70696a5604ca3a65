#include "model/json/content/block_content_json.h"

#include <optional>
#include <unordered_map>


#include "model/json/support/codec_helpers.h"
#include "model/json/support/held_content.h"
#include "model/json/content/paragraph_json.h"
#include "model/json/content/raw_inline_xml_json.h"
#include "model/json/tables/table_json.h"

namespace qo::model {

namespace {

json::Error mismatch() { return json::untagged_mismatch("BlockContent"); }

bool has_key(const json::Content& node, std::string_view key) {
  if (!node.is_object()) return false;
  for (const json::Entry& entry : node.as_object()) {
    if (entry.key == key) return true;
  }
  return false;
}

// One trial: the record read straight into a new handle and, when its reader accepts it, the
// handle put in `out`. Kept out of line so that the callers' frames, which every nesting level
// repeats, stay small.
template <class T>
[[gnu::noinline]] bool try_read(const json::Content& node, const json::Codec<T>& codec,
                                BlockContent& out) {
  auto handle = Shared<T>::make();
  // A fresh handle is its record's only holder: it is filled without unshare(), whose copying
  // path would widen this frame, which every nesting level repeats.
  T& record = const_cast<T&>(handle.get());
  json::ContentInput in(node);
  if (!codec.read(codec, in, &record)) return false;
  out = BlockContent(std::move(handle));
  return true;
}

// The kinds are tried in the order paragraph, table, control, raw XML, and a value that both a
// paragraph and a control accept is a control. Only an object with "properties" can be a control
// (the control's positional form has three values, a paragraph's fifteen). Such an object is
// read as a control first: when that is accepted, only a table could still come first, and only
// when the paragraph refuses it; without "rows" no table can, so the control's content is not
// read a second time as a paragraph's.
bool read_trials(const json::Content& node, BlockContent& out) {
  const bool may_tie = has_key(node, "properties");
  if (may_tie && try_read(node, kBlockSdtJson, out)) {
    if (!has_key(node, "rows")) return true;
    BlockContent other;
    if (!try_read(node, kParagraphJson, other) && try_read(node, kTableJson, other)) {
      out = std::move(other);
    }
    return true;
  }
  if (try_read(node, kParagraphJson, out) || try_read(node, kTableJson, out)) return true;
  if (!may_tie && node.is_array() && try_read(node, kBlockSdtJson, out)) return true;
  return try_read(node, kRawInlineXmlJson, out);
}

// The blocks read so far within the outermost block being read on this thread, by node. A
// value can be reached by more than one trial (a control's content is read as blocks and, when
// the control is refused, as a paragraph's inline content, whose fields may hold blocks again);
// remembering each node's outcome keeps every node from being read as a block more than once,
// which bounds the time of any input.
class BlockMemo {
 public:
  using Table = std::unordered_map<const json::Content*, std::optional<BlockContent>>;

  BlockMemo() : outermost_(active_ == nullptr) {
    if (outermost_) active_ = new Table();
  }
  ~BlockMemo() {
    if (!outermost_) return;
    delete active_;
    active_ = nullptr;
  }
  BlockMemo(const BlockMemo&) = delete;
  BlockMemo& operator=(const BlockMemo&) = delete;

  Table& table() { return *active_; }

 private:
  static thread_local Table* active_;
  bool outermost_;
};

thread_local BlockMemo::Table* BlockMemo::active_ = nullptr;

// Reads the block at `node`, or gives the outcome of reading it earlier.
bool read_remembered(const json::Content& node, BlockContent& out) {
  BlockMemo memo;
  auto [entry, first_time] = memo.table().try_emplace(&node);
  if (first_time && read_trials(node, out)) {
    memo.table()[&node] = out;  // the table may have grown while the block was read
    return true;
  }
  if (first_time) return false;
  if (!entry->second) return false;
  out = *entry->second;
  return true;
}

[[gnu::noinline, gnu::cold]] json::Status no_block(json::Input& in) {
  return codecs::fail(in.stamp(mismatch()));
}

json::Status read_block(const json::TypeCodec&, json::Input& in, void* dst) {
  auto held = HeldContent::of(in);
  if (!held) return codecs::fail(held.error());
  if (!read_remembered(held->node(), *static_cast<BlockContent*>(dst))) return no_block(in);
  return held->finish(in);
}

template <class Visit>
decltype(auto) with_record(const BlockContent& block, Visit&& visit) {
  switch (block.index()) {
    case 0: return visit(std::get<0>(block.value).get(), kParagraphJson);
    case 1: return visit(std::get<1>(block.value).get(), kTableJson);
    case 2: return visit(std::get<2>(block.value).get(), kBlockSdtJson);
    default: return visit(std::get<3>(block.value).get(), kRawInlineXmlJson);
  }
}

void write_block(const json::TypeCodec&, json::Emitter& out, const void* src) {
  with_record(*static_cast<const BlockContent*>(src),
              [&](const auto& record, const auto& codec) { codec.write(codec, out, &record); });
}

json::Value block_to_value(const json::TypeCodec&, const void* src) {
  return with_record(*static_cast<const BlockContent*>(src),
                     [](const auto& record, const auto& codec) { return codec.to_value(codec, &record); });
}

}  // namespace

constinit const json::Codec<BlockContent> kBlockContentJson = {
    json::TypeCodec{"untagged enum BlockContent", &read_block, &write_block, &block_to_value, nullptr,
              nullptr, nullptr, nullptr}};
constinit const json::Codec<std::vector<BlockContent>> kBlockListJson = json::list_of(kBlockContentJson);

json::Result<BlockContent> block_content_from_json(const json::Value& value) {
  return json::read_value(value, kBlockContentJson);
}

json::Result<std::vector<BlockContent>> block_contents_from_json_value(const json::Value& value) {
  return json::read_value(value, kBlockListJson);
}

json::Result<std::vector<BlockContent>> block_contents_from_content(const json::Content& content) {
  return json::read_content(content, kBlockListJson);
}

json::Value block_content_to_json_value(const BlockContent& block) {
  return json::write_value(block, kBlockContentJson);
}

json::Value block_contents_to_json_value(const std::vector<BlockContent>& blocks) {
  return json::write_value(blocks, kBlockListJson);
}

json::Value block_contents_to_value(const std::vector<BlockContent>& blocks) {
  return block_contents_to_json_value(blocks);
}

void block_list_field_to_value(json::Object& object, std::string_view key,
                               const std::vector<BlockContent>& blocks) {
  object.insert_or_assign(std::string(key), block_contents_to_json_value(blocks));
}

void write_block_content_json(const BlockContent& block, std::string& out) {
  out += json::write_text(block, kBlockContentJson);
}

void write_block_list_field_json(json::Emitter& object, std::string_view key,
                                 const std::vector<BlockContent>& blocks) {
  object.key(key);
  json::write_to(object, blocks, kBlockListJson);
}

}  // namespace qo::model

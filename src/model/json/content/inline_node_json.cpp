#include "model/json/content/inline_node_json.h"

#include <array>

#include "model/json/support/codec_helpers.h"
#include "model/field.h"
#include "model/json/support/held_content.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/json/content/raw_inline_xml_json.h"
#include "model/json/content/run_json.h"

namespace qo::model {

namespace {

// The kinds' tags, in the order of InlineNode's alternatives.
constexpr std::array<std::string_view, 9> kInlineTags = {
    "run", "hyperlink", "bookmarkStart", "bookmarkEnd", "simpleField",
    "complexField", "inlineSdt", "mathEquation", "rawXml"};

json::Error inline_node_mismatch() { return json::untagged_mismatch("InlineNode"); }

// Every kind's record starts with its one-value tag, so the tag alone names the only kind that
// can accept the value: the "type" member of an object (exactly one), or an array's first
// element; given as the tag text or as {"<tag>": null}.
std::optional<std::size_t> tagged_kind(const json::Content& node) {
  const json::Content* tag = nullptr;
  if (node.is_object()) {
    for (const json::Entry& entry : node.as_object()) {
      if (entry.key != "type") continue;
      if (tag != nullptr) return std::nullopt;  // a repeated tag fails every kind
      tag = &entry.value;
    }
  } else if (node.is_array() && !node.as_array().empty()) {
    tag = &node.as_array().front();
  }
  if (tag == nullptr) return std::nullopt;
  std::string_view name;
  if (tag->is_string()) {
    name = tag->as_string();
  } else if (tag->is_object() && tag->as_object().size() == 1 &&
             tag->as_object().front().value.is_null()) {
    name = tag->as_object().front().key;
  } else {
    return std::nullopt;
  }
  for (std::size_t kind = 0; kind < kInlineTags.size(); ++kind) {
    if (kInlineTags[kind] == name) return kind;
  }
  return std::nullopt;
}

// Reads a kind held by value. Each kind's reader is out of line, so that read_kind's frame,
// which every nesting level repeats, does not hold the temporaries of every kind at once.
template <class T>
[[gnu::noinline]] json::Status read_plain(json::Input& in, const json::Codec<T>& codec,
                                        InlineNode& out) {
  T record{};
  if (auto read = codec.read(codec, in, &record); !read) return read;
  out = InlineNode(std::move(record));
  return {};
}

// Reads a boxed kind straight into its box, so no record passes through the stack.
template <class T>
[[gnu::noinline]] json::Status read_boxed(json::Input& in, const json::Codec<T>& codec,
                                        InlineNode& out) {
  using Box = std::conditional_t<InlineNode::kShared<T>, Shared<T>, Owned<T>>;
  Box box;
  T* record;
  if constexpr (InlineNode::kShared<T>) {
    record = &box.unshare();
  } else {
    record = &box.get();
  }
  if (auto read = codec.read(codec, in, record); !read) return read;
  out = InlineNode(std::move(box));
  return {};
}

// Kept out of line so that read_node's frame, which every nesting level repeats, stays small.
[[gnu::noinline]] json::Status read_kind(std::size_t kind, const json::Content& node,
                                         InlineNode& out) {
  json::ContentInput in(node);
  switch (kind) {
    case 0: return read_plain(in, kRunJson, out);
    case 1: return read_boxed(in, kHyperlinkJson, out);
    case 2: return read_boxed(in, kBookmarkStartJson, out);
    case 3: return read_plain(in, kBookmarkEndJson, out);
    case 4: return read_boxed(in, kSimpleFieldJson, out);
    case 5: return read_boxed(in, kComplexFieldJson, out);
    case 6: return read_boxed(in, kInlineSdtJson, out);
    case 7: return read_boxed(in, kMathEquationJson, out);
    default: return read_boxed(in, kRawInlineXmlJson, out);
  }
}

[[gnu::noinline, gnu::cold]] json::Status no_node(json::Input& in) {
  return codecs::fail(in.stamp(inline_node_mismatch()));
}

json::Status read_node(const json::TypeCodec&, json::Input& in, void* dst) {
  auto held = HeldContent::of(in);
  if (!held) return codecs::fail(held.error());
  const auto kind = tagged_kind(held->node());
  if (!kind || !read_kind(*kind, held->node(), *static_cast<InlineNode*>(dst))) return no_node(in);
  return held->finish(in);
}

// Calls `visit` with the held record and its codec.
template <class Visit>
decltype(auto) with_record(const InlineNode& node, Visit&& visit) {
  return std::visit(
      [&](const auto& alternative) -> decltype(auto) {
        using A = std::decay_t<decltype(alternative)>;
        if constexpr (std::is_same_v<A, Run>) return visit(alternative, kRunJson);
        else if constexpr (std::is_same_v<A, Owned<Hyperlink>>) return visit(alternative.get(), kHyperlinkJson);
        else if constexpr (std::is_same_v<A, Owned<BookmarkStart>>) return visit(alternative.get(), kBookmarkStartJson);
        else if constexpr (std::is_same_v<A, BookmarkEnd>) return visit(alternative, kBookmarkEndJson);
        else if constexpr (std::is_same_v<A, Shared<SimpleField>>) return visit(alternative.get(), kSimpleFieldJson);
        else if constexpr (std::is_same_v<A, Shared<ComplexField>>) return visit(alternative.get(), kComplexFieldJson);
        else if constexpr (std::is_same_v<A, Owned<InlineSdt>>) return visit(alternative.get(), kInlineSdtJson);
        else if constexpr (std::is_same_v<A, Owned<MathEquation>>) return visit(alternative.get(), kMathEquationJson);
        else return visit(alternative.get(), kRawInlineXmlJson);
      },
      node.value);
}

void write_node(const json::TypeCodec&, json::Emitter& out, const void* src) {
  with_record(*static_cast<const InlineNode*>(src), [&](const auto& record, const auto& codec) {
    codec.write(codec, out, &record);
  });
}

json::Value node_to_value(const json::TypeCodec&, const void* src) {
  return with_record(*static_cast<const InlineNode*>(src),
                     [](const auto& record, const auto& codec) { return codec.to_value(codec, &record); });
}

}  // namespace

constinit const json::Codec<InlineNode> kInlineNodeJson = {
    json::TypeCodec{"untagged enum InlineNode", &read_node, &write_node, &node_to_value, nullptr, nullptr,
              nullptr, nullptr}};
constinit const json::Codec<std::vector<InlineNode>> kInlineNodeListJson = json::list_of(kInlineNodeJson);

json::Result<InlineNode> read_inline_node_from_value(const json::Value& value) {
  return json::read_value(value, kInlineNodeJson);
}

json::Value inline_node_to_value(const InlineNode& node) {
  return json::write_value(node, kInlineNodeJson);
}

}  // namespace qo::model

/*
 * Reads, writes and measures values that hold one of several alternatives, driven by description
 * tables. A tagged union is written as an object whose tag stands beside the body's fields; an
 * untagged one is written as its current alternative alone. Reading first takes the input as one
 * content node, because a tag may follow other members and an untagged value may need several
 * trials, and then builds the alternative in place through desc.ops. The functions that take a
 * TypeCodec get the description from self.detail, an unchecked cast, so a codec must be paired
 * with the right kind of description.
 */
#include "common/json/codec.h"

#include <memory>
#include <string>
#include <vector>

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::json {

namespace {

using engine::failure;
using engine::fields_to_value;
using engine::read_record_as;
using engine::write_fields;
using engine::kNotFound;
using engine::BufferedNode;
using engine::take_node;

// Needed only to list the known tags in an error, so the list is built after the lookup has
// failed.
std::vector<std::string_view> variant_tags(const UnionDesc& desc) {
  std::vector<std::string_view> tags;
  for (const VariantDesc& v : desc.variants) tags.push_back(v.tag);
  return tags;
}

Result<std::size_t> resolve_tag(const Content& tag, const UnionDesc& desc, bool from_buffered) {
  if (tag.is_string()) {
    const std::string_view name = tag.as_string();
    // The lookup already falls back to desc.unsupported, so kNoVariant here means an unknown name
    // and no fallback variant.
    if (const std::size_t variant = union_variant_named(name, desc); variant != kNoVariant) return variant;
    const auto tags = variant_tags(desc);
    return std::unexpected(unknown_variant(name, tags));
  }
  // An index counts only as an unsigned number in buffered content, and only if the description
  // allows it; other numbers get the type error at the end. With three variants, 2 selects the
  // last, while 3 gives the unsupported variant or, without one, the error "variant index 0 <= i <
  // 3".
  if (tag.is_number() && tag.as_number().kind == Number::Kind::U64 && from_buffered &&
      desc.index_tags == IndexTags::BufferedOnly) {
    const std::uint64_t index = tag.as_number().u;
    if (index < desc.variants.size()) return static_cast<std::size_t>(index);
    if (desc.unsupported != kNoVariant) return desc.unsupported;
    return std::unexpected(invalid_value(
        found_of(tag), "variant index 0 <= i < " + std::to_string(desc.variants.size())));
  }
  return std::unexpected(invalid_type(found_of(tag), "variant identifier"));
}

// Callers must rule out unit variants first, because v.body is dereferenced, and body_out must be
// the storage emplaced for this same variant.
Status read_variant_body(const UnionDesc& desc, std::size_t variant, Input& body_in,
                         void* body_out) {
  const VariantDesc& v = desc.variants[variant];
  return read_record_as(body_in, *v.body, v.expecting, body_out);
}

// The unsupported variant counts as a unit even if its table entry has a body, so nothing is read
// into it or written from it.
bool is_unit(const UnionDesc& desc, std::size_t variant) {
  return variant == desc.unsupported || desc.variants[variant].body == nullptr;
}

Status union_from_content(const Content& node, const UnionDesc& desc, bool from_buffered,
                          void* out) {
  if (node.is_object()) {
    std::size_t variant = kNotFound;
    // The loop goes on after the tag is found so that a second one is noticed: two tag members are
    // an error even when their values are equal.
    for (const Entry& entry : node.as_object()) {
      if (entry.key != desc.tag_key) continue;
      if (variant != kNotFound) return std::unexpected(duplicate_field(desc.tag_key));
      auto resolved = resolve_tag(entry.value, desc, from_buffered);
      if (!resolved) return failure(resolved);
      variant = *resolved;
    }
    if (variant == kNotFound) return std::unexpected(missing_field(desc.tag_key));
    // A unit variant has to be put in place as well, so this comes before the unit test. It also
    // comes before the body is read, so after an error out may already hold the new variant.
    void* body = desc.ops.emplace(out, variant);
    // Other members beside the tag of a unit variant are not looked at, whereas the array form
    // below refuses extra items.
    if (is_unit(desc, variant)) return ok();
    // The body is read from the same object with the tag key hidden, so that the body's reader
    // does not take the tag for one of its own fields.
    ContentInput body_in(node, HiddenKeys{{}, desc.tag_key});
    return read_variant_body(desc, variant, body_in, body);
  }
  if (node.is_array()) {
    const Items& items = node.as_array();
    if (items.empty()) return std::unexpected(missing_field(desc.tag_key));
    // The array form has the tag first and the body's values after it: ["a",1,2] selects a and
    // gives its body the two items 1 and 2. For a unit variant the same array fails with a length
    // of 2.
    auto resolved = resolve_tag(items[0], desc, from_buffered);
    if (!resolved) return failure(resolved);
    void* body = desc.ops.emplace(out, *resolved);
    const std::size_t rest = items.size() - 1;
    if (is_unit(desc, *resolved)) {
      if (rest != 0) return std::unexpected(invalid_length(rest, in_sequence_text(0)));
      return ok();
    }
    ContentInput body_in(items.data() + 1, rest);
    return read_variant_body(desc, *resolved, body_in, body);
  }
  return std::unexpected(invalid_type(found_of(node), desc.expecting));
}

// tag_key_pattern returns references to these, so they must be objects that last as long as the
// program.
constexpr KeyPattern kKindKey = KeyPattern::of("kind");
constexpr KeyPattern kTypeKey = KeyPattern::of("type");
constexpr KeyPattern kNoPattern{};

// The written form of the usual tag keys, so that a tag is written as a record field's key is.
const KeyPattern& tag_key_pattern(std::string_view tag_key) {
  if (tag_key == "kind") return kKindKey;
  if (tag_key == "type") return kTypeKey;
  return kNoPattern;
}

// Writes no braces, so that the members can also go into an object the caller has opened.
// union_fields_length has to be changed along with this function, as it counts the same output.
void write_union_fields(Emitter& out, const UnionDesc& desc, const void* storage) {
  const std::size_t index = desc.ops.index_of(storage);
  const VariantDesc& v = desc.variants[index];
  out.key(tag_key_pattern(desc.tag_key), desc.tag_key);
  // plain_tag may be set only for a tag that needs no escapes: its length is counted as the tag's
  // bytes plus two quotes.
  if (v.plain_tag)
    out.plain_string(v.tag);
  else
    out.string(v.tag);
  if (!is_unit(desc, index)) write_fields(out, *v.body, desc.ops.get(storage, index));
}

void union_fields_to_value(const UnionDesc& desc, const void* storage, Object& members) {
  const std::size_t index = desc.ops.index_of(storage);
  const VariantDesc& v = desc.variants[index];
  // Replaces a member already stored under the tag key, which matters when the caller passes an
  // object that has members.
  members.insert_or_assign(std::string(desc.tag_key), Value(v.tag));
  if (!is_unit(desc, index)) fields_to_value(*v.body, desc.ops.get(storage, index), members);
}


// The tag member and the body's members, as write_union_fields writes them.
MembersLength union_fields_length(const UnionDesc& desc, const void* storage) {
  const std::size_t index = desc.ops.index_of(storage);
  const VariantDesc& v = desc.variants[index];
  const KeyPattern& pattern = tag_key_pattern(desc.tag_key);
  // The 1 is the colon, which a pattern's length already includes. For the key "t" and the plain
  // tag "ab" this gives 3 + 1 + 4 = 8, the size of "t":"ab".
  std::uint64_t bytes = (pattern.usable() ? pattern.length : quoted_length(desc.tag_key) + 1) +
                        (v.plain_tag ? v.tag.size() + 2 : quoted_length(v.tag));
  if (!is_unit(desc, index)) {
    const MembersLength body = engine::fields_length(*v.body, desc.ops.get(storage, index));
    // A body that writes no members adds no comma either. A body of "x":1 makes the 8 bytes above
    // 8 + 1 + 5 = 14.
    if (body.any) bytes += 1 + body.bytes;
  }
  // The tag is written for every variant, so there is always at least one member.
  return {bytes, true};
}

}  // namespace

// ---- tagged unions

Result<std::size_t> union_variant_of(const Content& tag, const UnionDesc& desc, bool from_buffered) {
  return resolve_tag(tag, desc, from_buffered);
}

// Compares tags exactly and in table order, so the first of two equal tags wins. An unknown name
// gives the unsupported variant, which is kNoVariant if the union has none.
std::size_t union_variant_named(std::string_view name, const UnionDesc& desc) {
  for (std::size_t i = 0; i < desc.variants.size(); ++i)
    if (desc.variants[i].tag == name) return i;
  return desc.unsupported;
}

Status read_union(Input& in, const UnionDesc& desc, void* out) {
  // A tag met directly in text or in a value tree must be a name; only a tag inside buffered
  // content may be a variant index.
  const bool from_buffered = in.road() == Road::Buffered;
  // Must outlive the call below, which reads the body through inputs laid over this node.
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  return union_from_content(*node.node, desc, from_buffered, out);
}

void write_union(Emitter& out, const UnionDesc& desc, const void* storage) {
  out.begin_object();
  write_union_fields(out, desc, storage);
  out.end_object();
}

Value union_to_value(const UnionDesc& desc, const void* storage) {
  Object members;
  union_fields_to_value(desc, storage, members);
  return Value(std::move(members));
}

Status read_union_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_union(in, *static_cast<const UnionDesc*>(self.detail), dst);
}
void write_union_erased(const TypeCodec& self, Emitter& out, const void* src) {
  write_union(out, *static_cast<const UnionDesc*>(self.detail), src);
}
Value union_to_value_erased(const TypeCodec& self, const void* src) {
  return union_to_value(*static_cast<const UnionDesc*>(self.detail), src);
}
void write_union_members(const TypeCodec& self, Emitter& out, const void* src) {
  write_union_fields(out, *static_cast<const UnionDesc*>(self.detail), src);
}
std::uint64_t union_length_erased(const TypeCodec& self, const void* src) {
  // The 2 is for the braces that write_union puts around the members.
  return 2 + union_fields_length(*static_cast<const UnionDesc*>(self.detail), src).bytes;
}
MembersLength union_members_length(const TypeCodec& self, const void* src) {
  return union_fields_length(*static_cast<const UnionDesc*>(self.detail), src);
}
void union_members_to_value(const TypeCodec& self, const void* src, Object& out) {
  union_fields_to_value(*static_cast<const UnionDesc*>(self.detail), src, out);
}

// ---- untagged unions

Status read_untagged(Input& in, const UntaggedDesc& desc, void* out) {
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  auto try_alternative = [&](std::size_t i) {
    const TypeCodec& codec = *desc.alternatives[i];
    // A new input for each trial starts at the beginning of the node, whatever an earlier
    // alternative consumed. The trial's own error is dropped, and callers see only the mismatch
    // for the whole union.
    ContentInput trial(*node.node);
    return codec.read(codec, trial, desc.ops.emplace(out, i)).has_value();
  };
  const std::size_t count = desc.alternatives.size();
  if (desc.tie_break == nullptr) {
    // The first alternative that accepts wins, so a permissive one listed early hides those after
    // it.
    for (std::size_t i = 0; i < count; ++i)
      if (try_alternative(i)) return ok();
    return std::unexpected(untagged_mismatch(desc.name));
  }
  std::unique_ptr<bool[]> accepted(new bool[count]());
  bool any = false;
  // Tries all alternatives without stopping at a success, since tie_break is given the full list
  // of which ones accepted.
  for (std::size_t i = 0; i < count; ++i) any |= accepted[i] = try_alternative(i);
  if (!any) return std::unexpected(untagged_mismatch(desc.name));
  const std::size_t choice = desc.tie_break(*node.node, std::span<const bool>(accepted.get(), count));
  // Reads the choice again because out now holds the last alternative tried: if 0 and 2 of three
  // accept and 0 is chosen, out still holds 2. tie_break must return an index below count; one
  // that had not accepted ends in the mismatch error.
  if (!try_alternative(choice)) return std::unexpected(untagged_mismatch(desc.name));
  return ok();
}

Status read_untagged_erased(const TypeCodec& self, Input& in, void* dst) {
  return read_untagged(in, *static_cast<const UntaggedDesc*>(self.detail), dst);
}
// Nothing in the output names the alternative, so reading it back may give a different one that
// also accepts the same content.
void write_untagged_erased(const TypeCodec& self, Emitter& out, const void* src) {
  const auto& desc = *static_cast<const UntaggedDesc*>(self.detail);
  const std::size_t index = desc.ops.index_of(src);
  const TypeCodec& codec = *desc.alternatives[index];
  codec.write(codec, out, desc.ops.get(src, index));
}
Value untagged_to_value_erased(const TypeCodec& self, const void* src) {
  const auto& desc = *static_cast<const UntaggedDesc*>(self.detail);
  const std::size_t index = desc.ops.index_of(src);
  const TypeCodec& codec = *desc.alternatives[index];
  return codec.to_value(codec, desc.ops.get(src, index));
}
}  // namespace qo::json

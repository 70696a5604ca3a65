/*
 * Reads and writes a primitive as one JSON object whose kind key selects which of seven records
 * the other keys belong to. The kind may stand anywhere in the object, so reading goes in two
 * passes: the other entries are buffered while the kind is looked for, then replayed into the
 * chosen record. Writing is left to the library's union functions, driven by the same description.
 * The tables here share one index with the variant type, and that order must hold in all of them.
 */
#include "layout/display_list/primitive_json.h"

#include <cstddef>

#include <string>

#include "common/json/arena.h"
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/text_reader.h"
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_records.h"

namespace qo::display {

namespace {

// The row number is used as the variant index, so rows follow the order of the alternatives in
// Primitive. Swapping two rows would read one kind's record into another kind's storage.
constexpr json::VariantDesc kVariants[] = {
    {"text", &kTextRunRecord, "struct TextRunPrimitive"},
    {"glyphRun", &kGlyphRunRecord, "struct GlyphRunPrimitive"},
    {"rect", &kRectRecord, "struct RectPrimitive"},
    {"line", &kLineRecord, "struct LinePrimitive"},
    {"image", &kImageRecord, "struct ImagePrimitive"},
    {"shape", &kShapeRecord, "struct ShapePrimitive"},
    {"decoration", &kDecorationRecord, "struct DecorationPrimitive"},
};
// The same tags in the same order as the rows above: the index found here is used to pick a row
// there.
constexpr std::string_view kTags[] = {"text", "glyphRun", "rect", "line", "image", "shape", "decoration"};
constexpr json::UnionDesc kUnion{"kind", "internally tagged enum Primitive", kVariants,
                                 json::variant_ops<Primitive>(), json::kNoVariant, json::IndexTags::Never};

// Marks that no kind has been read yet; the largest size_t cannot clash with the indexes 0 to 6.
constexpr std::size_t kNoKind = static_cast<std::size_t>(-1);

// The tag, checked where it stands: a string naming a kind.
json::Result<std::size_t> read_kind(json::Input& in) {
  auto next = in.peek();
  if (!next) return std::unexpected(next.error());
  if (*next != json::Kind::String) return std::unexpected(in.refuse("variant identifier"));
  auto name = in.read_string();
  if (!name) return std::unexpected(name.error());
  // "rect" is found at 2, which is both the row of kRectRecord and the place of RectPrimitive in
  // the variant. Case counts, so "Rect" is an unknown kind.
  for (std::size_t i = 0; i < std::size(kTags); ++i)
    if (kTags[i] == *name) return i;
  return std::unexpected(json::unknown_variant(*name, kTags));
}

// The kind's own keys, then its required keys, then its metadata, from the entries kept.
json::Status read_body(std::size_t variant, const json::Content& entries, Primitive& out) {
  // The chosen alternative must exist before its fields can be filled, and the pointer returned is
  // where read_record stores them. If the read fails after this, out already holds the new kind.
  void* body = kUnion.ops.emplace(&out, variant);
  json::ContentInput in(entries);
  return json::read_record(in, *kVariants[variant].body, body);
}

// Every entry but `kind` is buffered in order, duplicates kept, before the kind reads them.
json::Status read_object_form(json::Input& in, Primitive& out) {
  json::Arena arena;  // declared first: the kept entries borrow from it
  json::Entries kept;
  std::size_t variant = kNoKind;
  if (auto s = in.begin_object(); !s) return s;
  for (;;) {
    // Two layers: an error when the text is bad, and an empty value when the object has ended.
    auto key = in.next_key();
    if (!key) return std::unexpected(key.error());
    if (!*key) break;
    if (**key == kUnion.tag_key) {
      // A second kind is refused even when it repeats the first.
      if (variant != kNoKind) return std::unexpected(json::duplicate_field(kUnion.tag_key));
      auto kind = read_kind(in);
      if (!kind) return std::unexpected(kind.error());
      variant = *kind;
      continue;
    }
    json::String name = json::String::in_arena(arena, **key);  // the view dies with the next read
    auto value = in.take_content(arena);
    if (!value) return std::unexpected(value.error());
    kept.push_back(json::Entry{std::move(name), std::move(*value)});
  }
  // Can only be decided once the object has ended, since the kind may be its last key.
  if (variant == kNoKind) return std::unexpected(json::missing_field(kUnion.tag_key));
  return read_body(variant, json::Content(std::move(kept)), out);
}

// `[kind, ...]`: the kind is read, the rest buffered, and every kind refuses the sequence.
json::Status read_array_form(json::Input& in) {
  if (auto s = in.begin_array(); !s) return s;
  // An empty array is reported as a missing kind, not as a wrong type.
  auto more = in.next_element();
  if (!more) return std::unexpected(more.error());
  if (!*more) return std::unexpected(json::missing_field(kUnion.tag_key));
  auto kind = read_kind(in);
  if (!kind) return std::unexpected(kind.error());
  json::Arena arena;
  // Reads to the end of the array so that a syntax error in a later element is reported ahead of
  // the type error below.
  for (;;) {
    more = in.next_element();
    if (!more) return std::unexpected(more.error());
    if (!*more) break;
    if (auto rest = in.take_content(arena); !rest) return std::unexpected(rest.error());
  }
  return std::unexpected(json::invalid_type(json::Found::sequence(), kVariants[*kind].expecting));
}

// Looks at the next value without consuming it, as each form reads its own opening bracket. The
// array form takes no destination because it never succeeds.
json::Status read_primitive_value(const json::TypeCodec&, json::Input& in, void* dst) {
  auto next = in.peek();
  if (!next) return std::unexpected(next.error());
  if (*next == json::Kind::Object) return read_object_form(in, *static_cast<Primitive*>(dst));
  if (*next == json::Kind::Array) return read_array_form(in);
  return std::unexpected(in.refuse(kUnion.expecting));
}

}  // namespace

// Only reading is special here. The union description is passed as the codec's detail for the
// library's writing functions.
constinit const json::Codec<Primitive> kPrimitiveJson{
    json::TypeCodec{kUnion.expecting, &read_primitive_value, &json::write_union_erased,
                    &json::union_to_value_erased, nullptr, &json::write_union_members,
                    &json::union_members_to_value, &kUnion}};
constinit const json::Codec<std::vector<Primitive>> kPrimitiveListJson = json::list_of(kPrimitiveJson);

json::Result<Primitive> read_primitive(std::string_view text) { return json::read_text(text, kPrimitiveJson); }

std::string primitive_text(const Primitive& primitive) { return json::write_text(primitive, kPrimitiveJson); }

}  // namespace qo::display

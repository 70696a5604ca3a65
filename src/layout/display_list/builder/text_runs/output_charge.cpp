/*
 * Estimates how many bytes a primitive will add to the output and takes them from the list's
 * budget before the primitive is stored. The longer appendCharged adds a fixed base, the
 * primitive's own texts and a metadata size handed in by the caller; the shorter one measures the
 * metadata itself and then calls the longer one. A painter that copies one metadata value into
 * several primitives can therefore call metadataBytes once and pass the result each time. The
 * budget lives in the primitive list, so charges from different painters add up there.
 */
#include "layout/display_list/builder/text_runs/output_charge.h"

#include <optional>
#include <string>
#include <variant>

#include "common/json/emit.h"

namespace qo::display_builder {

namespace {

// Of a std::optional or an OwnedBox.
template <class OptionalText>
std::uint64_t text_bytes(const OptionalText& text) {
  // Absent and empty text both count as 0.
  return text ? text->size() : 0;
}

template <class OptionalValue>
std::uint64_t value_bytes(const OptionalValue& value) {
  return value ? json::compact_length(*value) : 0;
}

std::uint64_t sdt_bytes(const display::SdtAttrs& sdt) {
  // The flat 64 is charged even when the texts are empty, so a long path of bare controls still
  // costs something.
  return 64 + sdt.group_id.size() + sdt.sdt_type.size() + text_bytes(sdt.tag) + text_bytes(sdt.alias) +
         text_bytes(sdt.lock);
}

const display::PrimitiveMetadata& metadata_of(const display::Primitive& primitive) {
  return std::visit([](const auto& p) -> const display::PrimitiveMetadata& { return p.metadata.get(); }, primitive);
}

}  // namespace

std::uint64_t metadataBytes(const display::PrimitiveMetadata& m) {
  std::uint64_t bytes = text_bytes(m.block_key) + text_bytes(m.para_id) + text_bytes(m.href) +
                        text_bytes(m.tooltip) + text_bytes(m.link_title) + text_bytes(m.link_target) +
                        text_bytes(m.link_doc_location) + text_bytes(m.lang) + text_bytes(m.group_id) +
                        text_bytes(m.aria_label) + text_bytes(m.aria_description) + text_bytes(m.shape_type) +
                        text_bytes(m.fallback_font) + value_bytes(m.border) + value_bytes(m.fill_paint) +
                        value_bytes(m.stroke_paint) + value_bytes(m.effect_extent) + value_bytes(m.drawing_scene) +
                        value_bytes(m.text_body_properties) + value_bytes(m.modern_effects);
  // The 3 extra bytes per id keep a list of very short ids from being nearly free: "12" and "7"
  // cost 5 + 4 = 9.
  if (m.comment_ids)
    for (const std::string& id : *m.comment_ids) bytes += id.size() + 3;
  if (m.field) bytes += text_bytes(m.field->category) + text_bytes(m.field->type) + text_bytes(m.field->instruction);
  if (m.revision) bytes += m.revision->author.size() + m.revision->date.size() + m.revision->revision_id.size();
  if (m.structural_revision)
    bytes += m.structural_revision->author.size() + text_bytes(m.structural_revision->date) +
             m.structural_revision->revision_id.size();
  if (m.sdt) bytes += sdt_bytes(*m.sdt);
  // The path is counted in full beside m.sdt, so a control held in both places is charged twice.
  for (const display::SdtAttrs& sdt : m.sdt_path) bytes += sdt_bytes(sdt);
  if (m.inline_sdt_widget) {
    const auto& w = *m.inline_sdt_widget;
    bytes += w.kind.size() + w.group_id.size() + text_bytes(w.control_kind) + text_bytes(w.tag) +
             text_bytes(w.alias) + text_bytes(w.value) + text_bytes(w.date_format) + text_bytes(w.date_language);
    // As with the controls, a fixed share per entry makes a long list of empty items count.
    for (const auto& item : w.list_items) bytes += 16 + text_bytes(item.display_text) + text_bytes(item.value);
  }
  if (m.leader_glyphs)
    bytes += text_bytes(m.leader_glyphs->glyph) + text_bytes(m.leader_glyphs->font) +
             text_bytes(m.leader_glyphs->color);
  for (const json::Value& effect : m.effects) bytes += json::compact_length(effect) + 1;
  return bytes;
}

std::uint64_t primitiveTextBytes(const display::Primitive& primitive) {
  if (const auto* text = std::get_if<display::TextRunPrimitive>(&primitive))
    return text->text.size() + text->font.size() + text->color.size() + text_bytes(text->text_shadow) +
           text_bytes(text->emphasis_mark) + text_bytes(text->text_effect);
  // Glyphs are charged by number, not content: 10 glyphs with 10 bytes of text and the colour
  // "#000000" cost 10 + 7 + 640 = 657.
  if (const auto* glyphs = std::get_if<display::GlyphRunPrimitive>(&primitive))
    return glyphs->text.size() + glyphs->color.size() + glyphs->glyphs.size() * 64;
  if (const auto* rect = std::get_if<display::RectPrimitive>(&primitive)) return rect->fill.size();
  if (const auto* line = std::get_if<display::LinePrimitive>(&primitive))
    return line->color.size() + (line->dash ? line->dash->size() * 8 : 0);
  if (const auto* image = std::get_if<display::ImagePrimitive>(&primitive))
    return image->rel_id.size() + text_bytes(image->alt_text) + text_bytes(image->filter);
  if (const auto* decoration = std::get_if<display::DecorationPrimitive>(&primitive)) return decoration->color.size();
  if (const auto* shape = std::get_if<display::ShapePrimitive>(&primitive)) {
    // Path entries are charged at 64 each like glyphs, so a detailed outline weighs more than its
    // few texts suggest.
    std::uint64_t bytes = text_bytes(shape->fill) + shape->geometry_path.size() * 64;
    if (shape->stroke) bytes += 32 + shape->stroke->color.size() + text_bytes(shape->stroke->dash);
    return bytes;
  }
  // A kind not matched above has no texts to count here; appendCharged still charges its base and
  // metadata.
  return 0;
}

void appendCharged(PrimitiveList& primitives, display::Primitive primitive, std::uint64_t metadata_bytes) {
  const std::uint64_t bytes = kPrimitiveBaseBytes + primitiveTextBytes(primitive) + metadata_bytes;
  // A refused primitive is dropped and the caller is not told, so a loop that appends should test
  // budget().spent() itself, as the paragraph painter does between lines.
  if (!primitives.budget().take_bytes(bytes)) return;
  primitives.push_back(std::move(primitive));
}

void appendCharged(PrimitiveList& primitives, display::Primitive primitive) {
  // Measured in a statement of its own: written as an argument beside std::move(primitive), it
  // could run after the move, because C++ leaves the order of arguments open.
  const std::uint64_t bytes = metadataBytes(metadata_of(primitive));
  appendCharged(primitives, std::move(primitive), bytes);
}

}  // namespace qo::display_builder

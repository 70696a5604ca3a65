#pragma once
// The shared frame of the formatting merges and the "overlay when set" field rule.
#include <optional>

#include "model/borders.h"
#include "model/shared_handle.h"

namespace qo::reader::merge_detail {

// The overlay's value when it has one; the base keeps its own otherwise.
template <typename T>
void overlay_when_set(std::optional<T>& field, const std::optional<T>& overlay) {
  if (overlay) field = overlay;
}

template <typename T>
void overlay_when_set(model::OwnedOptional<T>& field, const model::OwnedOptional<T>& overlay) {
  if (overlay) field = overlay;
}

// The base's value when the field has none: a base laid under a record where it stands, as
// overlay_when_set lays the record over a copy of the base.
template <typename T>
void underlay_when_unset(std::optional<T>& field, const std::optional<T>& base) {
  if (!field && base) field = base;
}

template <typename T>
void underlay_when_unset(model::OwnedOptional<T>& field, const model::OwnedOptional<T>& base) {
  if (!field && base) field = base;
}

// The two ways of laying one field: the overlay over the result, or the base under it.
inline constexpr auto kOverlay = [](auto& field, const auto& overlay) {
  overlay_when_set(field, overlay);
};
inline constexpr auto kUnderlay = [](auto& field, const auto& base) {
  underlay_when_unset(field, base);
};

// The twelve border sides, each laid by `lay`: paragraphs replace sides whole, tables merge them.
template <typename Lay>
void lay_border_sides(model::Borders& r, const model::Borders& o, Lay lay) {
  lay(r.top, o.top);
  lay(r.bottom, o.bottom);
  lay(r.left, o.left);
  lay(r.right, o.right);
  lay(r.inside_h, o.inside_h);
  lay(r.inside_v, o.inside_v);
  lay(r.between, o.between);
  lay(r.bar, o.bar);
  lay(r.start, o.start);
  lay(r.end, o.end);
  lay(r.tl2br, o.tl2br);
  lay(r.tr2bl, o.tr2bl);
}

// The record an optional holds, made empty first when it holds none, so a merge can lay an
// overlay over it where it stands instead of copying it out and back.
template <typename Optional>
auto& held_or_empty(Optional& field) {
  return field ? *field : field.emplace();
}

// The same for a shared record, copied first when others hold it too.
template <typename T>
T& held_or_empty(model::SharedOptional<T>& field) {
  return field ? field.unshare() : field.emplace();
}

// A nested record under `r`: the base's when `r` has none, else laid under it by `lay`.
template <typename Optional, typename Lay>
void underlay_nested(Optional& r, const Optional& b, Lay lay) {
  if (!r) {
    r = b;
  } else if (b) {
    lay(*r, *b, kUnderlay);
  }
}

// Both absent: absent; one present: a copy of it; both: `settle` on a copy of the base.
template <typename T, typename Settle>
std::optional<T> merge_frame(const std::optional<T>& base, const std::optional<T>& overlay,
                             Settle settle) {
  if (!base) return overlay;
  if (!overlay) return base;
  T result = *base;
  settle(result, *overlay);
  return result;
}

}  // namespace qo::reader::merge_detail

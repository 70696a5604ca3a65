/*
 * Sorts a colour's four attribute texts into a record, with one template serving both colour types
 * behind thin overloads. The value becomes either the automatic flag or the rgb text, and the
 * three theme texts are stored independently of that choice. Fields are only ever set, not
 * cleared, which is why the record must start out fresh.
 */
#include "package/reader/properties/color_attrs.h"

#include <string>

namespace qo::reader {
namespace {

// A non-empty text is kept in `field` (an optional or a boxed text), built where it stays;
// `field` is fresh.
template <typename Field>
void keep_text(Field& field, std::optional<std::string_view> text) {
  // Absent and empty texts are treated alike: both leave the field unset.
  if (text && !text->empty()) field.emplace(*text);
}

// Either colour record: both hold the four texts and the automatic flag alike.
template <typename Color>
void fill_color_fields(Color& color, std::optional<std::string_view> value,
                       std::optional<std::string_view> theme_color,
                       std::optional<std::string_view> theme_tint,
                       std::optional<std::string_view> theme_shade) {
  // The flag does not shut out the theme: "auto" with the theme colour "accent1" sets both
  // auto_color and theme_color, and leaves rgb unset.
  if (value && *value == "auto") {
    color.auto_color = true;
  } else {
    keep_text(color.rgb, value);
  }
  keep_text(color.theme_color, theme_color);
  keep_text(color.theme_tint, theme_tint);
  keep_text(color.theme_shade, theme_shade);
}

}  // namespace

model::ColorValue color_value_from_attrs(std::optional<std::string_view> value,
                                         std::optional<std::string_view> theme_color,
                                         std::optional<std::string_view> theme_tint,
                                         std::optional<std::string_view> theme_shade) {
  model::ColorValue color;
  fill_color_value(color, value, theme_color, theme_tint, theme_shade);
  return color;
}

// Filling a used colour would mix old and new: "auto" put into one that holds the rgb "FF0000"
// would leave both set.
void fill_color_value(model::ColorValue& color, std::optional<std::string_view> value,
                      std::optional<std::string_view> theme_color,
                      std::optional<std::string_view> theme_tint,
                      std::optional<std::string_view> theme_shade) {
  fill_color_fields(color, value, theme_color, theme_tint, theme_shade);
}

void fill_color_value(model::BorderColor& color, std::optional<std::string_view> value,
                      std::optional<std::string_view> theme_color,
                      std::optional<std::string_view> theme_tint,
                      std::optional<std::string_view> theme_shade) {
  fill_color_fields(color, value, theme_color, theme_tint, theme_shade);
}

}  // namespace qo::reader

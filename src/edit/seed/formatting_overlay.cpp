/*
 * Merges formatting layers by writing an overlay's members into a copy of the base, or into the
 * base itself when the caller gives it up. The paragraph merge hands `runProperties` to the run
 * merge, and both use the plain one-level overlay for other nested objects. Style resolution
 * stacks the document defaults, the cell overlay and one style with these merges. Null members can
 * override during a merge and are removed only by the stripping functions, so stripping before
 * merging can give a different result.
 */
#include "edit/seed/formatting_overlay.h"

#include <array>

#include "common/json/value_ops.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

bool is_object(const Value* value) { return value != nullptr && value->is_object(); }

OptValue copy_of(const Value* value) {
  if (value == nullptr) return std::nullopt;
  return *value;
}

// Index i names the same script in both arrays; the font merge pairs them by position, so their
// orders must match.
constexpr std::array<std::string_view, 4> kScriptSlots = {"ascii", "hAnsi", "eastAsia", "cs"};
constexpr std::array<std::string_view, 4> kThemeSlots = {"asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme"};

bool is_slot_key(std::string_view key) {
  for (std::size_t i = 0; i < kScriptSlots.size(); ++i)
    if (key == kScriptSlots[i] || key == kThemeSlots[i]) return true;
  return false;
}

// A colour overlay that only says "automatic" keeps the colour below it.
bool keeps_base_color(const Value& color) {
  // `{auto: true}` keeps the base colour, while `{auto: true, rgb: "FF0000"}` replaces it. An
  // empty object also replaces it, because it does not say automatic.
  bool specific = false;
  for (std::string_view key : {"rgb", "themeColor", "themeTint", "themeShade"})
    if (const Value* v = color.find(key); v != nullptr && json::json_truthy(*v)) specific = true;
  const Value* automatic = color.find("auto");
  return !specific && automatic != nullptr && json::json_truthy(*automatic);
}

Value merge_font_family(const Value* base, const Value& overlay) {
  Object fonts = is_object(base) ? base->as_object() : Object();
  for (std::size_t i = 0; i < kScriptSlots.size(); ++i) {
    const Value* slot = overlay.find(kScriptSlots[i]);
    const Value* theme = overlay.find(kThemeSlots[i]);
    if (slot == nullptr && theme == nullptr) continue;
    // A script that the overlay names in either form loses both of the base's entries first.
    // Otherwise a base `asciiTheme` would stay beside an overlay `ascii`, leaving two fonts for
    // one script.
    fonts.erase(kScriptSlots[i]);
    fonts.erase(kThemeSlots[i]);
    if (slot != nullptr) fonts.insert_or_assign(kScriptSlots[i], *slot);
    if (theme != nullptr) fonts.insert_or_assign(kThemeSlots[i], *theme);
  }
  for (const auto& [key, value] : overlay.as_object())
    if (!is_slot_key(key.view())) fonts.insert_or_assign(key.view(), value);
  return Value(std::move(fonts));
}

bool is_container(const Value& value) { return value.is_object() || value.is_array(); }

// Drops null members at every depth in place; an object is rebuilt only when it holds a null.
// Only containers are visited: most members are scalars, which hold nothing to drop.
void strip_in_place(Value& value) {
  if (value.is_object()) {
    Object& object = value.as_object();
    bool holds_null = false;
    for (auto&& [key, item] : object) {
      if (item.is_null()) {
        holds_null = true;
      } else if (is_container(item)) {
        strip_in_place(item);
      }
    }
    if (!holds_null) return;
    // Members are moved across in the order they are walked, hence the hint at the end; the old
    // object is replaced right afterwards.
    Object kept;
    kept.reserve(object.size());
    for (auto&& [key, item] : object)
      if (!item.is_null()) kept.emplace_hint(kept.end(), key.view(), std::move(item));
    object = std::move(kept);
  } else if (value.is_array()) {
    // Null elements stay so that the others keep their index, but containers among the elements
    // are still stripped.
    for (Value& item : value.as_array())
      if (is_container(item)) strip_in_place(item);
  }
}

Value strip_owned(Value value) {
  strip_in_place(value);
  return value;
}

}  // namespace

OptValue merge_json_objects(const Value* base, const Value* overlay) {
  // A base that is not an object is dropped here, whereas merge_formatting returns its base
  // whatever its kind.
  if (!is_object(overlay)) return is_object(base) ? OptValue(*base) : std::nullopt;
  Object merged = is_object(base) ? base->as_object() : Object();
  for (const auto& [key, value] : overlay->as_object()) merged.insert_or_assign(key.view(), value);
  return Value(std::move(merged));
}

OptValue merge_formatting(const Value* base, const Value* overlay) {
  if (!is_object(overlay)) return copy_of(base);
  // With no base colour to keep, an overlay that only says automatic passes through unchanged.
  if (!is_object(base)) return *overlay;
  Object merged = base->as_object();
  for (const auto& [key_text, value] : overlay->as_object()) {
    const std::string_view key = key_text.view();
    // Null counts as a plain value here: `bold` null over `bold` true leaves null in the result.
    if (!value.is_object()) {
      merged.insert_or_assign(key, value);
    } else if (key == "color") {
      if (!keeps_base_color(value)) merged.insert_or_assign(key, value);
    } else if (key == "fontFamily") {
      merged.insert_or_assign(key, merge_font_family(base->find(key), value));
    } else {
      // The dereference relies on `value` being an object at this point, for which
      // merge_json_objects always returns a value.
      merged.insert_or_assign(key, *merge_json_objects(base->find(key), &value));
    }
  }
  return Value(std::move(merged));
}

namespace {

Value overlay_paragraph(Object merged, const Value& overlay) {
  // A non-null first-line indent in the overlay also decides the hanging indent: base
  // `{indentFirstLine: 200, hangingIndent: true}` under `{indentFirstLine: 300}` gives 300 and no
  // `hangingIndent`. An overlay with only `hangingIndent` changes neither, since the loop below
  // skips both keys.
  if (const Value* first_line = overlay.find("indentFirstLine"); first_line != nullptr && !first_line->is_null()) {
    merged.insert_or_assign("indentFirstLine", *first_line);
    if (const Value* hanging = overlay.find("hangingIndent"); hanging != nullptr && !hanging->is_null())
      merged.insert_or_assign("hangingIndent", *hanging);
    else
      merged.erase("hangingIndent");
  }
  for (const auto& [key_text, value] : overlay.as_object()) {
    const std::string_view key = key_text.view();
    if (key == "indentFirstLine" || key == "hangingIndent") continue;
    const auto held = merged.find(key);
    // Points into `merged`, so each branch finishes its merge before it writes the key.
    const Value* below = held != merged.end() ? &held->second : nullptr;
    if (key == "runProperties") {
      if (OptValue run = merge_formatting(below, &value)) merged.insert_or_assign(key, std::move(*run));
    } else if (key == "numPr" || key == "borders" || key == "frame") {
      OptValue combined = merge_json_objects(below, &value);
      // `combined` is empty when neither side is an object, and the overlay's value then replaces
      // what was there. A null `borders` over an object keeps the object.
      merged.insert_or_assign(key, combined ? std::move(*combined) : value);
    } else {
      merged.insert_or_assign(key, value);
    }
  }
  return Value(std::move(merged));
}

}  // namespace

OptValue merge_paragraph_formatting(const Value* base, const Value* overlay) {
  if (!is_object(overlay)) return copy_of(base);
  return overlay_paragraph(is_object(base) ? base->as_object() : Object(), *overlay);
}

OptValue merge_paragraph_formatting(OptValue&& base, const Value* overlay) {
  if (!is_object(overlay)) return std::move(base);
  // The base's members are moved, not copied, so the caller must not rely on their content
  // afterwards.
  return overlay_paragraph(base && base->is_object() ? std::move(base->as_object()) : Object(), *overlay);
}

Value strip_json_nulls(const Value& value) { return strip_owned(value); }
Value strip_json_nulls(Value&& value) { return strip_owned(std::move(value)); }

// The copy is a temporary, so this call picks the overload below and leaves the caller's value
// untouched.
Object json_map_without_nulls(const Value& value) { return json_map_without_nulls(Value(value)); }
Object json_map_without_nulls(Value&& value) {
  if (!value.is_object()) return Object();
  Value stripped = strip_owned(std::move(value));
  return std::move(stripped.as_object());
}

void put_without_nulls(Object& map, std::string_view key, Value value) {
  if (value.is_null()) return;
  strip_in_place(value);
  map.insert_or_assign(key, std::move(value));
}

StyleFormatting resolve_style_formatting(const SeedStyleContext& context, const std::string_view* style_id) {
  const Value* defaults = opt_ptr(context.document_defaults);
  StyleFormatting result;
  // The cell overlay goes on before the style, so where both set a plain member the style wins.
  result.paragraph = merge_paragraph_formatting(member(defaults, "pPr"), opt_ptr(context.paragraph_overlay));
  result.run = copy_of(member(defaults, "rPr"));

  const Value* style = nullptr;
  auto lookup = [&](std::string_view id) -> const Value* {
    const auto it = context.styles.find(id);
    return it != context.styles.end() ? &it->second : nullptr;
  };
  if (style_id != nullptr) {
    if (!context.styles.empty()) {
      style = lookup(*style_id);
      // An unknown id falls back to the default paragraph style; if that is missing too, only the
      // defaults and the cell overlay remain.
      if (style == nullptr && context.default_paragraph_style) style = lookup(*context.default_paragraph_style);
    }
  } else if (context.default_paragraph_style) {
    style = lookup(*context.default_paragraph_style);
  }

  if (style != nullptr) {
    result.paragraph = merge_paragraph_formatting(opt_ptr(result.paragraph), member(style, "pPr"));
    result.run = merge_formatting(opt_ptr(result.run), member(style, "rPr"));
  } else if (style_id == nullptr && !context.document_defaults) {
    // Reached only when no id was given, no style was found and there are no document defaults; an
    // unknown id does not bring these values in. The cell overlay is laid on again because the
    // paragraph formatting is rebuilt from the built-in values.
    static const Value kBuiltInDefaults(Object{
        {json::String("lineSpacing"), Value(std::uint64_t{259})},
        {json::String("lineSpacingRule"), Value("auto")},
        {json::String("spaceAfter"), Value(std::uint64_t{160})},
    });
    result.paragraph = merge_paragraph_formatting(&kBuiltInDefaults, opt_ptr(context.paragraph_overlay));
  }
  return result;
}

bool same_basic_run_formatting(const SeedStyleContext& context, std::optional<std::string_view> first,
                               std::optional<std::string_view> second) {
  const OptValue a = resolve_style_formatting(context, first).run;
  const OptValue b = resolve_style_formatting(context, second).run;
  static const Value kNull;
  for (std::string_view key : {"bold", "italic", "underline", "strike", "vertAlign", "hidden"}) {
    // A missing member is compared as null, so it equals an explicit null in the other style.
    const Value* left = member(opt_ptr(a), key);
    const Value* right = member(opt_ptr(b), key);
    if (!(*(left ? left : &kNull) == *(right ? right : &kNull))) return false;
  }
  return true;
}

}  // namespace qo::seed

#pragma once
// JSON form of the 2010 text effects: TextModernEffects with its glow, shadow and reflection,
// and the text fill, gradient stop and outline it holds. Every member is optional; arrays must
// hold exactly one element per member.
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "model/text_effects.h"

namespace qo::model {

extern const json::Codec<TextGradientStop> kTextGradientStopJson;
extern const json::Codec<TextFill> kTextFillJson;
extern const json::Codec<TextOutline> kTextOutlineJson;
extern const json::Codec<TextGlow> kTextGlowJson;
extern const json::Codec<TextShadow> kTextShadowJson;
extern const json::Codec<TextReflection> kTextReflectionJson;
extern const json::Codec<TextModernEffects> kTextModernEffectsJson;

json::Result<TextModernEffects> read_text_modern_effects_from_value(const json::Value& value);
json::Result<TextModernEffects> read_text_modern_effects_from_content(const json::Content& content);
json::Value text_modern_effects_to_value(const TextModernEffects& effects);
void write_text_modern_effects_json(const TextModernEffects& effects, std::string& out);

json::Result<TextGlow> read_text_glow_from_value(const json::Value& value);
json::Result<TextShadow> read_text_shadow_from_value(const json::Value& value);
json::Result<TextReflection> read_text_reflection_from_value(const json::Value& value);

json::Result<TextFill> read_text_fill_from_value(const json::Value& value);
json::Value text_fill_to_value(const TextFill& fill);
void write_text_fill_json(const TextFill& fill, std::string& out);

json::Result<TextOutline> read_text_outline_from_value(const json::Value& value);
json::Value text_outline_to_value(const TextOutline& outline);
void write_text_outline_json(const TextOutline& outline, std::string& out);

json::Result<TextGradientStop> read_text_gradient_stop_from_value(const json::Value& value);
json::Value text_gradient_stop_to_value(const TextGradientStop& stop);
void write_text_gradient_stop_json(const TextGradientStop& stop, std::string& out);

}  // namespace qo::model

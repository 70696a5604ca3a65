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

json::Value text_modern_effects_to_value(const TextModernEffects& effects);
void write_text_modern_effects_json(const TextModernEffects& effects, std::string& out);

json::Result<TextFill> read_text_fill_from_value(const json::Value& value);
json::Value text_fill_to_value(const TextFill& fill);
void write_text_fill_json(const TextFill& fill, std::string& out);

json::Result<TextOutline> read_text_outline_from_value(const json::Value& value);
json::Value text_outline_to_value(const TextOutline& outline);
void write_text_outline_json(const TextOutline& outline, std::string& out);

}  // namespace qo::model

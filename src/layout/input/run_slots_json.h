#pragma once
// JSON form of run font and language slots. Both may be given as an array of up to all their
// slots, trailing ones left off.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/run_slots.h"

namespace qo::layout {

extern const json::Codec<RunFontSlots> kRunFontSlotsJson;
extern const json::Codec<RunLanguageSlots> kRunLanguageSlotsJson;

// Each reads a value that is not null. Font slot keys are those of run_font_slots_field.
json::Result<RunFontSlots> read_run_font_slots(const json::Content& content);
json::Result<RunLanguageSlots> read_run_language_slots(const json::Content& content);

// "latin" 0, "eastAsia" 1, "bidi" 2, any other key 3.
std::size_t match_run_language_slots_field(std::string_view key);

// The entry "language" of a run's object: the slots, or null when there are none (run writers
// call it only for present slots).
void run_language_slots_to_value(json::Object& run, const std::optional<RunLanguageSlots>& slots);

}  // namespace qo::layout

#pragma once
// The built-in theme: the colours every lookup falls back to and the theme a package without a
// usable theme part gets.
#include "model/theme.h"

namespace qo::reader {

model::ThemeColorScheme default_theme_colors();

// "Office Theme" with the default colours, major latin "Calibri Light", minor latin "Calibri".
model::Theme default_theme();

}  // namespace qo::reader

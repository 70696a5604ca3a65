#pragma once
// The save clock's one accepted form: a real UTC instant written "YYYY-MM-DDThh:mm:ss.sssZ", as
// the modified date of the core properties (typed W3CDTF) must hold it.
#include <string_view>

namespace qo::writer {

// True when `text` is exactly that form with ASCII digits, a month 01-12, a day that month of
// that year has (Gregorian leap years), an hour 00-23 and a minute and second 00-59.
bool is_utc_millisecond_timestamp(std::string_view text);

}  // namespace qo::writer

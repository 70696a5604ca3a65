#include "edit/source/scan/start_tags.h"

#include <cstring>

namespace qo::source {

namespace {

bool ends_name(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>'; }

}  // namespace

std::optional<StartTagTally> tally_start_tags(std::string_view text) {
  if (text.find("<!DOCTYPE") != std::string_view::npos) return std::nullopt;
  StartTagTally tally;
  const char* p = text.data();
  const char* const end = p + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)))) != nullptr) {
    ++p;
    if (p == end) break;
    if (*p == '/' || *p == '?' || *p == '!') continue;
    ++tally.start_tags;
    const char* name = p;
    while (p < end && !ends_name(*p)) ++p;
    std::string_view qualified(name, static_cast<std::size_t>(p - name));
    if (const std::size_t colon = qualified.rfind(':'); colon != std::string_view::npos)
      qualified.remove_prefix(colon + 1);
    if (qualified == "sdt") ++tally.controls;
  }
  return tally;
}

}  // namespace qo::source

#pragma once
// Which relationship targets a picture may link to: relative references and the http, https,
// mailto, ftp and tel schemes. Script, data and file links are refused, also when hidden behind
// leading blanks, control characters or a TAB inside the scheme name.
#include <string_view>

namespace qo::reader {

bool is_allowed_link_target(std::string_view target);

}  // namespace qo::reader

#pragma once
// The package writer's own refusals: the canonical-encoding parse error whose text is
// "S13 package save: " followed by the message. Failures of the services the writer calls pass
// through unchanged.
#include <string>
#include <string_view>

#include "package/parse_error.h"

namespace qo::writer {

package::DocxParseError save_error(std::string_view message);
package::DocxParseError save_error_owned(std::string message);

}  // namespace qo::writer

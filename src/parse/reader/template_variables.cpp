#include "parse/reader/template_variables.h"

namespace qo::reader {

// Stand-in until paragraph text is collected: no variables.
std::vector<std::string> collect_template_variables(const std::vector<model::BlockContent>&) {
  return {};
}

}  // namespace qo::reader

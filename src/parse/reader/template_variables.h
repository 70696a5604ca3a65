#pragma once
// The template variable names used in the body's text.
#include <string>
#include <vector>

#include "parse/model/block_content.h"

namespace qo::reader {

std::vector<std::string> collect_template_variables(const std::vector<model::BlockContent>& blocks);

}  // namespace qo::reader

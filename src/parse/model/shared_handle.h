#pragma once
// The model holds nested records through the common handles.
#include "common/shared_handle.h"

namespace qo::model {

using qo::Owned;
using qo::Shared;

}  // namespace qo::model

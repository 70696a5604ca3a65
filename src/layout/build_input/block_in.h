#pragma once
// The block union with every alternative complete.
#include "layout/build_input/block_in_fwd.h"
#include "layout/build_input/chart_block_in.h"
#include "layout/build_input/drawing_block_in.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/table_block_in.h"

#pragma once
// One block of the layout flow, tagged by `kind`.
#include "layout/input/break_blocks.h"
#include "layout/input/drawing_blocks.h"
#include "layout/input/image_block.h"
#include "layout/input/layout_block_fwd.h"
#include "layout/input/paragraph_block.h"
#include "layout/input/shape_block.h"
#include "layout/input/table_block.h"

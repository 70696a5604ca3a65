#pragma once
// JSON form of tables, rows and cells, and of block content controls.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/block_sdt.h"
#include "model/table.h"

namespace qo::model {

extern const json::Codec<Table> kTableJson;
extern const json::Codec<TableRow> kTableRowJson;
extern const json::Codec<TableCell> kTableCellJson;
extern const json::Codec<BlockSdt> kBlockSdtJson;

}  // namespace qo::model

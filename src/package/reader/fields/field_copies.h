#pragma once
// The JSON form of a field writes what it holds more than once: a field's result again in its
// tree, and a complex field's nested trees beside the nested fields themselves. Fields nested in
// fields therefore multiply in that form (a chain of twenty simple fields writes the innermost
// one a million times), and every export and content-control read builds that form. The field
// readers count the field records it repeats and refuse an open that repeats more than a
// thousand beyond four for each field it reads, as fields nested too deep ("fieldDepth").
#include <cstdint>
#include <span>
#include <string_view>

#include "model/inline_node.h"
#include "package/parse_budget.h"

namespace qo::reader {

// Field records the form may write beyond the first copy of each, in one open: this many, and
// so many more for each field read (fields holding two or three others repeat about that many).
inline constexpr std::uint64_t kRepeatedFieldRecordsAllowed = 1024;
inline constexpr std::uint64_t kRepeatedFieldRecordsPerField = 4;

// The field records the form writes for these items: each field as often as the form writes
// what it holds, fields inside links and inline controls included.
std::uint64_t written_field_records(std::span<const model::InlineNode> items,
                                    const package::ParseBudget& budget);

// Notes a finished field: the form writes `written` records for it, `repeated` of them beyond
// the first copy of each. Fails with "fieldDepth" once the open's repeated records pass its
// allowance.
package::ParseResult note_field_records(const void* field, std::uint64_t written, std::uint64_t repeated,
                                        package::ParseBudget& budget, std::string_view part);

}  // namespace qo::reader

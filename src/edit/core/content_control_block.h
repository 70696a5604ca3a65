#pragma once
// Writing seeded stories into an editing document, with the check that no content control
// holding its text as content is given a value of its own; and the form of a control's
// properties XML under which controls of the package and of the editing document are matched.
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/value.h"
#include "edit/core/edit_errors.h"
#include "edit/core/edit_origin.h"
#include "edit/core/raw_ops.h"
#include "edit/crdt/any.h"

namespace qo::edit {

class EditingDoc;

// Writes every story's chunk list in one transaction of `origin`, after checking every embed.
// On success the paragraph-identity record is dropped, to be rebuilt from what was written.
std::expected<void, EditOpError> write_content_control_block(
    EditingDoc& doc, std::vector<std::pair<std::string, ChunkList>> stories, EditOrigin origin);

// Whether `after` keeps every text-control value that `before` holds.
bool preserves_text_control_values(const crdt::AnyMap& before, const crdt::AnyMap& after);

// The control's type: for "sdt" the `sdtType` of its `propertiesJson`, else its own `sdtType`,
// else "richText".
std::string content_control_type(const crdt::AnyMap& record);

// A "blockSdt" or "sdt" of type "richText" or "plainText" with a value that is not null.
bool is_valued_text_control(const crdt::AnyMap& record);

struct ValuedTextControl {
  std::vector<std::uint32_t> path;  // array indexes from the top `content` down
  crdt::Any pair;                   // [value, type]
};

// The valued text controls nested in a `content` array, in pre-order.
std::vector<ValuedTextControl> collect_valued_text_controls(const crdt::Any* content);

// The properties XML without its placeholder flag; the text itself when it needs no change or
// is not readable; empty for no text.
std::string normalize_sdt_properties_xml(std::optional<std::string_view> properties_xml);

// Controls by (part name, normalized properties XML).
using ControlCounts = std::map<std::pair<std::string, std::string>, std::uint64_t>;

void count_control_properties(const json::Value* raw_properties_xml, std::string_view part,
                              ControlCounts& counts);

}  // namespace qo::edit

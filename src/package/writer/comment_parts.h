#pragma once
// The four comment parts written from the model's comments: the bodies, the reply links and
// done flags, the durable ids and the UTC dates, each companion naming a comment by the
// paragraph id of its last paragraph. They are registered in the content types and in the main
// part's relationships.
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

// Whether some comment will need a newly drawn paragraph id.
bool comments_need_para_ids(const SaveRequest& request);

// Writes nothing for absent or empty comments. Fails only when a registration must go into a
// part that cannot be edited.
std::expected<void, SaveError> write_comments_xml(const SaveRequest& request, PackageParts& parts,
                                                  SerializerContext& context);

// The opened comment parts re-stamped with the ids of the part assignments for
// "word/comments.xml" (source ordinal, id), every reference of the two companion parts renamed
// with them; none when a part cannot be read or a renaming would be ambiguous. The pairs are
// (part name, text) in the order to put them.
std::optional<std::vector<std::pair<std::string, std::string>>> write_comment_parts(
    const PackageParts& parts, std::span<const std::pair<std::uint32_t, std::string>> assignments);

}  // namespace qo::writer

#pragma once
// Restoring source paragraph ids in the JSON form of a story before it is read back.
#include <cstdint>
#include <map>
#include <string>

#include "common/json/fwd.h"

namespace qo::model {

// Paragraph ordinal within one source part -> that paragraph's w14:paraId text.
using SourceParagraphIndex = std::map<std::uint32_t, std::string>;

// Stamps the paragraphs inside an object's raw XML text ("xml", "verbatimXml"), their ordinals
// counted on from `first`, the object's own. The model does not read raw XML, so the package
// writer supplies this.
using RawXmlStamper = void (*)(qo::json::Value& object, std::uint32_t first,
                               const SourceParagraphIndex& index);

// Sets "paraId" (and drops "repeatedParaId") on every paragraph object whose "sourceOrdinal" the
// index holds, at any depth. Any other object with a "sourceOrdinal" has its raw XML stamped by
// `stamp_raw_xml`; without one, raw XML is passed over. Nothing else in the tree changes; never
// fails.
void walk_json_source_ordinals(qo::json::Value& tree, const SourceParagraphIndex& index,
                               RawXmlStamper stamp_raw_xml = nullptr);

}  // namespace qo::model

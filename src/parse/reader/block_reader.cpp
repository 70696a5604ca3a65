#include "parse/reader/block_reader.h"

namespace qo::reader {

// Stand-in until stories are read block by block: no blocks.
std::expected<std::vector<model::BlockContent>, xml::DocxParseError> read_block_content(
    ReadContext&, const xml::XmlElement&, std::uint64_t, bool) {
  return std::vector<model::BlockContent>{};
}

}  // namespace qo::reader

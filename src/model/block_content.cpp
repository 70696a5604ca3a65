/*
 * Defines the special members where Paragraph, Table and BlockSdt are complete types. The header
 * can only declare them, since BlockSdt itself holds a vector of BlockContent.
 */
#include "model/block_content.h"

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"

namespace qo::model {

// Names the type because a default-built variant would take its first alternative, a paragraph.
BlockContent::BlockContent() : value(std::in_place_type<Shared<RawInlineXml>>) {}
BlockContent::BlockContent(Shared<Paragraph> paragraph) : value(std::move(paragraph)) {}
BlockContent::BlockContent(Shared<Table> table) : value(std::move(table)) {}
BlockContent::BlockContent(Shared<BlockSdt> control) : value(std::move(control)) {}
BlockContent::BlockContent(Shared<RawInlineXml> raw) : value(std::move(raw)) {}
BlockContent::BlockContent(const BlockContent&) = default;
BlockContent::BlockContent(BlockContent&&) noexcept = default;
BlockContent& BlockContent::operator=(const BlockContent&) = default;
BlockContent& BlockContent::operator=(BlockContent&&) noexcept = default;
BlockContent::~BlockContent() = default;

bool operator==(const BlockContent& a, const BlockContent& b) { return a.value == b.value; }

}  // namespace qo::model

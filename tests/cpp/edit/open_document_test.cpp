#include "edit/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model_json/block_fixtures.h"
#include "raster/text/font_registry.h"
#include "text/font_store.h"

namespace {

using qo::edit::section_blocks;
using qo::test::paragraph_block;

TEST(SectionBlocks, RangesOutsideTheBodyHaveNoContent) {
  const std::vector<qo::model::BlockContent> body = {paragraph_block("00000001"),
                                                     paragraph_block("00000002")};
  const struct {
    std::uint64_t start, end;
    std::size_t size;
  } cases[] = {{0, 2, 2}, {1, 2, 1}, {2, 2, 0}, {0, 3, 0}, {2, 1, 0}, {5, 9, 0}};
  for (const auto& c : cases) {
    const auto blocks = section_blocks(body, c.start, c.end);
    EXPECT_EQ(blocks.size(), c.size) << c.start << ".." << c.end;
    // The section reads the body's own blocks.
    if (!blocks.empty()) {
      EXPECT_EQ(blocks.data(), &body[c.start]);
    }
  }
}

TEST(OpenDocument, ReaderFailureIsAParseError) {
  const auto opened = qo::edit::open_document({}, {});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().index(), 0u);
  EXPECT_TRUE(opened.error().message().starts_with("container error: bad zip: "));
}

// Document stores and other stores take their numbers from one process-wide counter.
TEST(OpenDocument, EachDocumentGetsAnEmptyFontStoreOfItsOwn) {
  const auto path = std::filesystem::path(QO_CORPUS_DIR) / "pandoc" / "0_level_headers.docx";
  std::ifstream file(path, std::ios::binary);
  if (!file) GTEST_SKIP() << "corpus not beside the clone: " << path;
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
  const auto first = qo::edit::open_document(bytes, {});
  const qo::text::FontStore between;
  const auto second = qo::edit::open_document(bytes, {});
  ASSERT_TRUE(first && second);
  const auto& first_store = first->resources.fonts->store();
  EXPECT_EQ(first_store.face_count(), 0u);
  EXPECT_EQ(between.id(), first_store.id() + 1);
  EXPECT_EQ(second->resources.fonts->store().id(), between.id() + 1);
}

}  // namespace

/*
 * Checks how a document is opened from package bytes, from the error a failed read gives to the
 * state a fresh document carries. The packages are either zipped in memory from a few lines of
 * markup or read from the corpus directory. Opened documents then go through a save, or have their
 * font stores compared, so that what the open left behind shows in later results.
 */
#include "edit/open_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/sha256.h"
#include "edit/save_document.h"
#include "model_json/block_fixtures.h"
#include "raster/text/font_registry.h"
#include "text/font_store.h"
#include "zip/zip_fixture.h"

namespace {

using qo::edit::section_blocks;
using qo::test::paragraph_block;

TEST(SectionBlocks, RangesOutsideTheBodyHaveNoContent) {
  // Two blocks make 2 the largest valid end.
  const std::vector<qo::model::BlockContent> body = {paragraph_block("00000001"),
                                                     paragraph_block("00000002")};
  // A bad range gives nothing and is not cut to fit: 0..3 reaches one past the two blocks and
  // yields 0, not 2. An inverted range such as 2..1 is empty too, so `end - start` must not be
  // taken before the order is checked.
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
  // Empty input is not a zip, so the open stops in the reader.
  const auto opened = qo::edit::open_document({}, {});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().index(), 0u);
  EXPECT_TRUE(opened.error().message().starts_with("container error: bad zip: "));
}

// The package is hashed at the open only to generate text ids; a save seeds from the same digest
// either way.
TEST(OpenDocument, TakesThePackageDigestWhenItIsNeeded) {
  const auto package = [](const std::string& paragraph) {
    const std::string zip = qo::test::zip_of(
        {{"word/document.xml",
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" +
              paragraph + "</w:body></w:document>"}});
    return std::vector<std::uint8_t>(zip.begin(), zip.end());
  };
  // Both saves of a document use this one fixed time, so their outputs can be compared for
  // equality.
  const qo::edit::SaveOptions kSave{.now = "2024-01-02T03:04:05.000Z", .full = true};
  for (const bool own_id : {true, false}) {
    const auto bytes = package(own_id ? "<w:p w14:textId=\"7FFFFFFE\"/>" : "<w:p/>");
    auto opened = qo::edit::open_document(bytes, {});
    ASSERT_TRUE(opened) << own_id;
    const std::string digest = qo::sha256_hex(std::span<const std::uint8_t>(bytes));
    // A paragraph that brings its own textId leaves nothing to generate, and the digest stays
    // empty. The bare paragraph needs an id, so the digest is already there.
    EXPECT_EQ(opened->source_digest, own_id ? "" : digest) << own_id;
    const auto saved = qo::edit::save_document(*opened, kSave);
    // Filling in the digest by hand must not change the output. For the document with its own id,
    // this compares a save that starts from an empty digest with one that is given it.
    opened->source_digest = digest;
    const auto seeded = qo::edit::save_document(*opened, kSave);
    ASSERT_TRUE(saved) << saved.error().message();
    ASSERT_TRUE(seeded) << seeded.error().message();
    EXPECT_EQ(*saved, *seeded) << own_id;
  }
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
  // The ids must be consecutive, so each open may take just one number. A second store created
  // inside `open_document` would break the sum.
  EXPECT_EQ(between.id(), first_store.id() + 1);
  EXPECT_EQ(second->resources.fonts->store().id(), between.id() + 1);
}

}  // namespace

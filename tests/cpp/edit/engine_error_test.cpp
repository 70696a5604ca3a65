/*
 * Compares the messages that engine errors give with the expected texts. A table covers texts that
 * are passed through and texts assembled from the error's data; a parse error is compared with
 * what it says by itself.
 */
#include "edit/engine_error.h"

#include <gtest/gtest.h>

namespace {

using namespace qo::edit;
using namespace qo::edit::engine_error;

// Paragraph IDs are shown quoted and escaped, so a quote or line break in one stays readable. The
// two pixmap errors order their numbers differently: the side cap takes width, height and cap, the
// area cap takes the cap first. 20000 exceeds 16384 on one side; 5000 by 4000 stays within it on
// both, but makes 20000000 pixels, more than 16777216.
TEST(EngineError, DisplayTexts) {
  const struct {
    EngineError error;
    std::string text;
  } cases[] = {
      {{EditingDoc{{qo::edit::doc_error::StoryNotFound{"body"}}}}, "story body was not found"},
      {{EditOp{{qo::edit::op_error::EmptyRange{}}}}, "the range is empty"},
      {{LayoutInput{LayoutInputKind::Invalid, "bad"}}, "invalid: bad"},
      {{LayoutInput{LayoutInputKind::Unsupported, "odd"}}, "unsupported: odd"},
      {{LayoutFailed{"no pages"}}, "no pages"},
      {{ParagraphNotFound{"abc"}}, "paragraph \"abc\" was not found"},
      {{ParagraphNotFound{"a\"b\n"}}, "paragraph \"a\\\"b\\n\" was not found"},
      {{DuplicateParagraphId{"1A"}}, "more than one paragraph has the ID \"1A\""},
      {{UnsupportedParagraph{"1A"}}, "paragraph \"1A\" is not a plain single-run paragraph"},
      {{UnsupportedParagraph{"1A", ParagraphRefusal::DataBound}},
       "paragraph \"1A\" is inside a data-bound content control"},
      {{InvalidFont{"not a font"}}, "not a font"},
      {{InvalidImage{"not an image"}}, "not an image"},
      {{RegistryLimit{"too many"}}, "too many"},
      {{PixmapSideCap{20000, 100, 16384}},
       "requested render is 20000x100px, exceeds the 16384px per-side cap; lower the page "
       "dimensions"},
      {{PixmapAreaCap{16777216, 5000, 4000}},
       "requested render is 5000x4000px, exceeds the 16777216-pixel allocation cap; lower the "
       "page dimensions"},
      {{RenderFailed{"raster"}}, "raster"},
      {{ExportRefused{{ExportFailureCode::InvalidOptions, std::nullopt, "M"}}}, "invalid-options: M"},
      {{ExportRefused{{ExportFailureCode::LayoutNotConverged, std::nullopt, "M"}}},
       "layout-not-converged: M"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.message(), c.text);
}

TEST(EngineError, ParseErrorShowsItsOwnText) {
  const auto parse = qo::package::invalid_relationship_error("_rels/.rels", "officeDocument target must be internal");
  // The expected text comes from the error itself, so this holds whatever its wording is.
  EXPECT_EQ(EngineError{Parse{parse}}.message(), parse.message());
}

}  // namespace

// The drawings a paragraph hands to the text-box reader, each with the content position of the
// run it stands in.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/content/paragraph_reader.h"
#include "package/reader/content/text_box_sites.h"

namespace {

using namespace qo::reader::testing;

struct Site {
  std::string drawing;
  std::size_t index;
  bool operator==(const Site&) const = default;
};

// Reads the paragraph and lists its text-box sites with the drawings' first attribute values.
std::vector<Site> sites_of(const std::string& inner) {
  BodyReading reading;
  Fragment paragraph(para(inner));
  std::vector<qo::reader::RunPlacement> placements;
  // read_paragraph fills placements as a side output; the site search then needs them together
  // with the number of content items read.
  auto read = qo::reader::read_paragraph(reading.context(), paragraph.root(), 0, false, &placements);
  EXPECT_TRUE(read);
  std::vector<Site> sites;
  for (const auto& site :
       qo::reader::find_text_box_sites(placements, read->content.size())) {
    // The drawing is a pointer and the parsed paragraph dies on return, so the id is copied into a
    // string.
    sites.push_back({std::string(site.drawing->attr(std::nullopt, "id").value_or("")), site.content_index});
  }
  return sites;
}

TEST(TextBoxSites, IndexTheRunItemNotTheRunElement) {
  // Indices count content items: a bookmark start takes 0, the text run 1, the drawing's run 2. A
  // hyperlink takes one position and its inner drawings are not listed, so b stands at 1. The run
  // inside a field lands at 2, although just the begin mark precedes it. A Choice drawing is taken
  // over the Fallback one, which is used when no Choice exists.
  const struct {
    std::string inner;
    std::vector<Site> sites;
  } cases[] = {
      {"<w:r><w:drawing id=\"a\"/></w:r>", {{"a", 0}}},
      {"<w:bookmarkStart w:id=\"1\"/><w:r><w:t>x</w:t></w:r><w:r><w:drawing id=\"a\"/></w:r>",
       {{"a", 2}}},
      {"<w:hyperlink><w:r><w:drawing id=\"skipped\"/></w:r></w:hyperlink><w:r><w:drawing id=\"b\"/></w:r>",
       {{"b", 1}}},
      {field_char("begin") + "<w:r><w:drawing id=\"in-field\"/></w:r>" + field_char("end") +
           text_run("after"),
       {{"in-field", 2}}},
      {"<w:r><mc:AlternateContent><mc:Choice><w:drawing id=\"c\"/></mc:Choice>"
       "<mc:Fallback><w:drawing id=\"f\"/></mc:Fallback></mc:AlternateContent></w:r>",
       {{"c", 0}}},
      {"<w:r><mc:AlternateContent><mc:Fallback><w:drawing id=\"f\"/></mc:Fallback>"
       "</mc:AlternateContent></w:r>",
       {{"f", 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(sites_of(c.inner), c.sites) << c.inner;
}

}  // namespace

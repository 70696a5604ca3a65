// The main part rendered from the body: its root, the replayed root attributes and the merged
// mc:Ignorable list; and, over the corpus, a body written and read back gives the same blocks.
#include "package/writer/main_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "common/json/emit.h"
#include "common/json/codec.h"
#include "model/json/content/block_content_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/block_sdt.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/package_reader.h"
#include "package/reader/content/paragraph_plain_text.h"
#include "package/writer/package_parts.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

using model::RawAttribute;

TEST(MainPart, RootBindingsAndIgnorablePrefixes) {
  const std::vector<RawAttribute> bindings = {
      {"xmlns:x", "urn:x"},      {"mc:Ignorable", "w14 x undeclared w15\tw10 x"},
      {"MC:Ignorable", "a&\"b"}, {"bad name", "1"},
      {"w14:paraId", "1"},       {"xmlns:\xC3\xA9", "urn:e"},
  };
  EXPECT_EQ(write_root_bindings(bindings),
            R"( xmlns:x="urn:x" MC:Ignorable="a&amp;&quot;b" w14:paraId="1")");
  EXPECT_EQ(merged_ignorable_attribute(bindings),
            R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14 x w10")");
  // A prefix whose declaration is not written is not named.
  const std::vector<RawAttribute> undeclared = {{"xmlns:\xC3\xA9", "urn:e"}, {"mc:Ignorable", "\xC3\xA9"}};
  EXPECT_EQ(merged_ignorable_attribute(undeclared),
            R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14")");
  EXPECT_EQ(merged_ignorable_attribute({}), R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14")");
  // The list of a prefix bound to the compatibility namespace is the same list, written once.
  const std::vector<RawAttribute> other_prefix = {
      {"xmlns:ve", " http://schemas.openxmlformats.org/markup-compatibility/2006"},
      {"ve:Ignorable", "x"}, {"xmlns:x", "urn:x"}, {"x:Ignorable", "ve"}};
  EXPECT_EQ(write_root_bindings(other_prefix),
            R"( xmlns:ve=" http://schemas.openxmlformats.org/markup-compatibility/2006" xmlns:x="urn:x" x:Ignorable="ve")");
  EXPECT_EQ(merged_ignorable_attribute(other_prefix),
            R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14 x")");
}

TEST(MainPart, RenderedBody) {
  model::DocumentBody body;
  auto context = testing::make_context();
  const std::string empty = *render_main_part(body, context);
  EXPECT_TRUE(empty.starts_with(std::string(kXmlDeclaration) + "<w:document xmlns:wpc=")) << empty;
  EXPECT_TRUE(empty.ends_with(R"( mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14"><w:body></w:body></w:document>)"))
      << empty;
  body.content.push_back(model::BlockContent(model::Shared<model::Paragraph>::make()));
  body.final_section_properties = model::SectionProperties{};
  body.final_section_properties->orientation = "landscape";
  body.custom_root_bindings = {{"xmlns:q", "urn:q"}};
  const std::string text = *render_main_part(body, context);
  EXPECT_TRUE(text.ends_with(
      R"( xmlns:q="urn:q" mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14"><w:body><w:p></w:p>)"
      R"(<w:sectPr><w:pgSz w:orient="landscape"/></w:sectPr></w:body></w:document>)"))
      << text;
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string blocks_text(const std::vector<model::BlockContent>& blocks, std::size_t index) {
  return json::to_compact_text(model::block_content_to_json_value(blocks.at(index)));
}

// The block's JSON without what a write and a read legitimately change: text ids the reader
// generates for paragraphs that carry none (they differ per read), and the xml:space flag the
// writer adds to texts with leading, trailing or doubled spaces.
std::string comparable(std::string text) {
  text = std::regex_replace(text, std::regex(R"(,"textId":"[0-9A-F]{8}")"), "");
  // Grid widths that are not positive are not written (the grid keeps the usable ones).
  text = std::regex_replace(text, std::regex(R"("columnWidths":\[[^\]]*\],)"), "");
  return std::regex_replace(text, std::regex(R"("preserveSpace":true,)"), "");
}

// The plain text of a block's paragraphs, as the read views show it.
std::string block_text(const model::BlockContent& block) {
  std::string out;
  if (const auto* paragraph = block.get_if<model::Paragraph>()) {
    out = reader::paragraph_plain_text(std::span<const model::ParagraphContent>(paragraph->get().content));
  } else if (const auto* table = block.get_if<model::Table>()) {
    for (const model::TableRow& row : table->get().rows) {
      for (const model::TableCell& cell : row.cells) {
        for (const model::BlockContent& inner : cell.content) out += block_text(inner) + "\n";
      }
    }
  } else if (const auto* control = block.get_if<model::BlockSdt>()) {
    for (const model::BlockContent& inner : control->get().content) out += block_text(inner) + "\n";
  }
  return out;
}

// Every plain "text" value of the block's JSON (those without characters XML or JSON escape)
// appears in the written part: nothing of a field's code or result is lost.
bool texts_written(const std::string& block_json, const std::string& part) {
  const std::regex value(R"re("text":"([^"\\&<>]*)")re");
  for (auto it = std::sregex_iterator(block_json.begin(), block_json.end(), value); it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[1].str();
    if (!text.empty() && part.find(text) == std::string::npos) {
      ADD_FAILURE() << "not written: " << text;
      return false;
    }
  }
  return true;
}

// A final section that writes nothing reads back as none; portrait is the default orientation.
std::string comparable_section(const std::optional<model::SectionProperties>& section) {
  if (!section) return "{}";
  std::string text = json::to_compact_text(model::section_properties_to_value(*section));
  return std::regex_replace(text, std::regex(R"(,?"orientation":"portrait")"), "");
}

// Where two texts first differ, with some context of each.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at > 200 ? at - 200 : 0;
  return "\n before: ..." + a.substr(from, 400) + "\n after:  ..." + b.substr(from, 400);
}

// Each package's body written with the block and section writers inside a regenerated root and
// read back gives the same blocks and final section.
TEST(MainPart, CorpusBodiesReadBackUnchanged) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::size_t checked = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (file.path().extension() != ".docx") continue;
    const auto bytes = file_bytes(file.path());
    auto opened = reader::parse_docx_package(bytes, {}, package::ParseLimits{});
    if (!opened) continue;
    const model::ParsedBody& source = opened->document.package.document;
    model::DocumentBody body{source.content, std::nullopt, source.final_section_properties,
                             source.custom_root_bindings, std::nullopt};
    auto context = testing::make_context();
    auto main = render_main_part(body, context);
    ASSERT_TRUE(main) << file.path() << ": " << main.error().message();

    // The main part is found the way the reader finds it; the corpus keeps it in word/.
    std::string main_path = "word/document.xml";
    for (const auto& entry : opened->entries) {
      if (entry.name == "word/document2.xml" || entry.name == "word/document.xml") main_path = entry.name;
    }
    PackageParts parts(opened->entries, main_path, "word/_rels/document.xml.rels");
    parts.put_part("word/document.xml", *main);
    auto saved = finish_package(std::move(parts));
    ASSERT_TRUE(saved) << saved.error().message();
    auto reread = reader::parse_docx_package(*saved, {}, package::ParseLimits{});
    ASSERT_TRUE(reread) << file.path() << ": " << reread.error().message();
    const model::ParsedBody& back = reread->document.package.document;
    ASSERT_EQ(back.content.size(), source.content.size()) << file.path();
    // A field whose result runs over several paragraphs is written inside its first one, which
    // moves its end and what the reader derives from it (rendered page breaks included).
    bool spanning_field = false;
    for (std::size_t i = 0; i < source.content.size() && !spanning_field; ++i) {
      spanning_field = blocks_text(source.content, i).find(R"("result":{"blocks")") != std::string::npos;
    }
    for (std::size_t i = 0; i < source.content.size(); ++i) {
      const std::string before = comparable(blocks_text(source.content, i));
      const std::string after = comparable(blocks_text(back.content, i));
      // Complex fields are written as plain runs: one whose result spans paragraphs ends in its
      // first paragraph, nested results regroup, and generated runs take the first result run's
      // formatting. Their text must survive.
      const bool fields = spanning_field || before.find(R"("type":"complexField")") != std::string::npos;
      if (fields ? !texts_written(before, *main) : before != after) {
        ADD_FAILURE() << file.path() << " block " << i << first_difference(before, after)
                      << "\n text before: " << block_text(source.content[i]) << "\n text after:  " << block_text(back.content[i]);
        break;
      }
    }
    EXPECT_EQ(comparable_section(back.final_section_properties), comparable_section(source.final_section_properties))
        << file.path();
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace qo::writer

// Every styles part, font table and run, paragraph, table and content-control property of the
// real packages in the corpus goes through the readers without a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "package/reader/fonts_settings/font_table_reader.h"
#include "package/reader/properties/paragraph_properties_reader.h"
#include "package/reader/content/run_reader.h"
#include "package/reader/properties/sdt_properties_reader.h"
#include "package/reader/styles/styles_part_reader.h"
#include "package/reader/properties/table_properties_reader.h"
#include "package/reader/theme/theme_defaults.h"
#include "package/zip/archive.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

// A file that cannot be opened gives an empty string rather than an error.
std::string property_readers_corpus_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The XML parts of interest by stored name.
std::map<std::string, std::string> xml_parts(const std::string& package) {
  // Returns whatever could be extracted: a package that does not open gives an empty map, and an
  // entry that cannot be opened or read is left out. Neither fails the test.
  std::map<std::string, std::string> parts;
  auto archive = zip::Archive::open(package);
  if (!archive) return parts;
  for (std::size_t i = 0; i < archive->entry_count(); ++i) {
    auto entry = archive->open_entry(i);
    if (!entry) continue;
    const std::string& name = entry->name();
    // The names are compared exactly, so a main part stored under another name is not read.
    if (name != "word/styles.xml" && name != "word/fontTable.xml" && name != "word/document.xml") continue;
    if (auto data = entry->read_up_to(UINT64_MAX)) parts[name] = std::string(data->begin(), data->end());
  }
  return parts;
}

// Totals over the whole corpus, used at the end to show that something was read. Row and cell
// properties are read but not counted.
struct Counts {
  std::size_t runs = 0;
  std::size_t properties = 0;
};

// Hands every property element and run of the body to its reader.
void property_readers_corpus_read_body(const xml::XmlElement& root, const StyleTable* styles, const model::Theme& theme,
               Counts& counts) {
  // An explicit stack keeps deep nesting off the call stack. It visits the last child first, which
  // is harmless because each element is read on its own.
  std::vector<const xml::XmlElement*> pending{&root};
  while (!pending.empty()) {
    const xml::XmlElement* element = pending.back();
    pending.pop_back();
    // The prefix is ignored, so the m:r of a formula goes to read_run as well.
    const std::string_view local = xml::local_name(element->name);
    if (local == "r") {
      read_run(element->children, &theme, styles, nullptr);
      ++counts.runs;
    } else if (local == "pPr") {
      // The result is discarded: the reader only has to return.
      read_paragraph_properties(element, &theme);
      ++counts.properties;
    } else if (local == "tblPr") {
      read_table_properties(element);
      ++counts.properties;
    } else if (local == "trPr") {
      read_row_properties(element);
    } else if (local == "tcPr") {
      read_cell_properties(element);
    } else if (local == "sdtPr") {
      const auto properties = read_sdt_properties(element, nullptr, &theme);
      EXPECT_FALSE(properties.sdt_type.empty());
      ++counts.properties;
    }
    // Children are pushed even when their parent was just read, so runs nested inside a run, as in
    // a text box, get their own call.
    for (const xml::XmlNode& child : element->children) {
      if (const xml::XmlElement* child_element = child.as_element()) pending.push_back(child_element);
    }
  }
}

TEST(PropertyReadersCorpus, EveryPackageReads) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  // One default theme serves all packages; their own theme parts are not read.
  const model::Theme theme = default_theme();
  Counts counts;
  std::size_t style_parts = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    // The comparison is case-sensitive, so a file ending in .DOCX is passed over.
    if (file.path().extension() != ".docx") continue;
    const auto parts = xml_parts(property_readers_corpus_file_bytes(file.path()));
    package::ParseLimits limits;
    package::ParseBudget budget(limits);
    // Stays empty when the package has no readable styles part, and the body is then read with a
    // null table.
    std::optional<StyleTable> styles;
    if (const auto found = parts.find("word/styles.xml"); found != parts.end()) {
      auto tree = xml::parse_part_xml(found->second, found->first, budget);
      // A part that does not parse is passed over; only a parsed tree obliges the styles reader to
      // succeed.
      if (tree && !tree->empty()) {
        auto read = read_styles_part(tree->front().as_element()->children, &theme, found->first, budget);
        // Ends the whole test at the first failing package, with its path in the message.
        ASSERT_TRUE(read) << file.path() << ": " << read.error().message();
        styles = std::move(*read);
        ++style_parts;
      }
    }
    if (const auto found = parts.find("word/fontTable.xml"); found != parts.end()) {
      auto tree = xml::parse_part_xml(found->second, found->first, budget);
      if (tree && !tree->empty()) read_font_table(tree->front().as_element());
    }
    if (const auto found = parts.find("word/document.xml"); found != parts.end()) {
      auto tree = xml::parse_part_xml(found->second, found->first, budget);
      if (tree && !tree->empty()) {
        property_readers_corpus_read_body(*tree->front().as_element(), styles ? &*styles : nullptr, theme, counts);
      }
    }
  }
  // Without these checks, a corpus folder that exists but holds no readable package would pass
  // with nothing tested.
  EXPECT_GT(style_parts, 0u);
  EXPECT_GT(counts.runs, 0u);
  EXPECT_GT(counts.properties, 0u);
}

}  // namespace
}  // namespace qo::reader

// Every package of the corpus that opens is saved and reopened, and the reopened model's canonical
// value equals the source's but for the differences a save is known to make, which are taken out
// of both sides first. Both values are built with the source's bytes, so that only the models are
// compared, not the packages they came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "edit/open_document.h"
#include "edit/save_document.h"
#include "package/canonical_digest.h"
#include "package/canonical_document.h"

namespace {

using qo::model::CanonicalKind;
using qo::model::CanonicalMember;
using qo::model::CanonicalValue;

std::vector<std::uint8_t> save_corpus_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const CanonicalValue* save_corpus_member(const CanonicalValue& value, std::string_view key) {
  for (const CanonicalMember& member : value.members) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

void save_corpus_erase_if(CanonicalValue& value, auto&& erase) {
  std::erase_if(value.members, [&](const CanonicalMember& member) { return erase(member); });
}

bool save_corpus_is_text(const CanonicalValue& value, std::string_view text) {
  return value.kind == CanonicalKind::String && value.text == text;
}

// The differences a save makes, with the reason for each:
// - "textId": the reader makes up text ids for paragraphs that have none from the package's bytes;
//   the body's are written back, but those of carried parts (comments) are made up anew;
// - "preserveSpace": text with spaces at an end is written with xml:space="preserve";
// - "customRootBindings" of headers and footers: their roots declare the standard namespaces and
//   name the declared ones in mc:Ignorable;
// - a complex field's "formatting" (its begin mark's run properties): the marks are written with
//   the properties of the field's first result run when it has one;
// - "vertAlign" "baseline" and "orientation" "portrait" are the defaults and are not written;
// - a table's "columnWidths" drop zero widths, which the writer leaves out of the grid;
// - an empty final w:sectPr is not written, so the last section takes the default properties.
void drop_known_save_differences(CanonicalValue& value, std::string_view key) {
  const bool complex_field = save_corpus_member(value, "fieldCode") != nullptr;
  save_corpus_erase_if(value, [&](const CanonicalMember& member) {
    return member.key == "textId" || member.key == "preserveSpace" ||
           (complex_field && member.key == "formatting") ||
           (member.key == "vertAlign" && save_corpus_is_text(member.value, "baseline")) ||
           (member.key == "orientation" && save_corpus_is_text(member.value, "portrait"));
  });
  if (key == "columnWidths") {
    std::erase_if(value.items, [](const CanonicalValue& width) {
      return width.kind == CanonicalKind::Number && width.number == 0;
    });
  }
  if (key == "headers" || key == "footers") {
    for (CanonicalMember& entry : value.members) {
      save_corpus_erase_if(entry.value, [](const CanonicalMember& m) { return m.key == "customRootBindings"; });
    }
  }
  if (key == "document") {
    const CanonicalValue* final_properties = save_corpus_member(value, "finalSectionProperties");
    if (final_properties == nullptr || final_properties->members.empty()) {
      save_corpus_erase_if(value, [](const CanonicalMember& m) { return m.key == "finalSectionProperties"; });
      for (CanonicalMember& member : value.members) {
        if (member.key == "sections" && !member.value.items.empty()) member.value.items.back() = {};
      }
    }
  }
  for (CanonicalMember& member : value.members) drop_known_save_differences(member.value, member.key);
  for (CanonicalValue& item : value.items) drop_known_save_differences(item, key);
}

std::string save_corpus_canonical_text(const qo::model::ParsedDocx& document,
                                       const std::vector<std::uint8_t>& bytes) {
  auto value = qo::model::canonical_document_value(document, bytes);
  if (!value) return "error: " + value.error().message();
  drop_known_save_differences(*value, "");
  auto text = qo::reader::canonical_document_text(*value);
  return text ? std::move(*text) : "error: " + qo::model::fmt_canonical_encoding_error(text.error());
}

// Where two texts first differ, with some context, so a failure shows what changed.
std::string save_corpus_first_difference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at > 120 ? at - 120 : 0;
  return "source: …" + a.substr(from, 240) + "\nreopened: …" + b.substr(from, 240);
}

TEST(SaveCorpus, ReopenedModelsHaveTheSourceCanonicalText) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::size_t saved = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (!file.is_regular_file() || file.path().extension() != ".docx") continue;
    const std::string name = file.path().lexically_relative(corpus).generic_string();
    const std::vector<std::uint8_t> bytes = save_corpus_file_bytes(file.path());
    auto opened = qo::edit::open_document(bytes, {});
    if (!opened) continue;
    auto written = qo::edit::save_document(*opened, {"2024-01-01T00:00:00.000Z", std::nullopt, false, true});
    ASSERT_TRUE(written) << name << ": " << written.error().message();
    auto reopened = qo::edit::open_document(*written, {});
    ASSERT_TRUE(reopened) << name << ": " << reopened.error().message();
    const std::string before = save_corpus_canonical_text(opened->model, bytes);
    const std::string after = save_corpus_canonical_text(reopened->model, bytes);
    EXPECT_TRUE(before == after) << name << "\n" << save_corpus_first_difference(before, after);
    ++saved;
  }
  EXPECT_GT(saved, 0u);
}

}  // namespace

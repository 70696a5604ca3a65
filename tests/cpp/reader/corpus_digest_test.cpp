// Every package of the corpus opens to the same canonical digest and the same model JSON text as
// recorded in tests/data/corpus_digests.tsv, or fails with the same message. The list pins the
// reader's whole behaviour on real packages, so a change that should keep behaviour can prove it.
//
// To record the list again after an intended change, run this test with
// QO_WRITE_CORPUS_DIGESTS=<path of the list>; it then writes the list instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/sha256.h"
#include "model/json/document/parsed_docx_json.h"
#include "package/reader/package_reader.h"
#include "package/parse_limits.h"

namespace qo::reader {
namespace {

const std::filesystem::path kDigestList =
    std::filesystem::path(QO_SOURCE_DIR) / "tests" / "data" / "corpus_digests.tsv";

std::vector<std::uint8_t> corpus_digest_file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "<canonical digest>\t<SHA-256 of the document's JSON text>", or "error\t<message>".
std::string outcome_of(const std::filesystem::path& path) {
  PackageReadOptions options;
  options.canonical_digest = true;
  auto parsed = parse_docx_package(corpus_digest_file_bytes(path), options, package::ParseLimits{});
  if (!parsed) return "error\t" + parsed.error().message();
  std::string text;
  model::parsed_docx_to_json_text(parsed->document, text);
  return parsed->canonical_digest_hex.value_or("none") + "\t" + sha256_hex(std::string_view(text));
}

// Relative path (with '/') → outcome, for every package below the corpus folder.
std::map<std::string, std::string> corpus_outcomes(const std::filesystem::path& corpus) {
  std::map<std::string, std::string> outcomes;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (!file.is_regular_file() || file.path().extension() != ".docx") continue;
    outcomes[file.path().lexically_relative(corpus).generic_string()] = outcome_of(file.path());
  }
  return outcomes;
}

std::map<std::string, std::string> recorded_outcomes() {
  std::map<std::string, std::string> recorded;
  std::ifstream in(kDigestList);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string::npos) continue;
    recorded[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return recorded;
}

void write_outcomes(const std::map<std::string, std::string>& outcomes, const char* path) {
  std::ofstream out(path, std::ios::binary);
  out << "# corpus package\tcanonical digest\tSHA-256 of the document JSON (or error\tmessage)\n";
  for (const auto& [name, outcome] : outcomes) out << name << '\t' << outcome << '\n';
}

TEST(CorpusDigests, EveryPackageOpensAsRecorded) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  const auto outcomes = corpus_outcomes(corpus);
  if (const char* target = std::getenv("QO_WRITE_CORPUS_DIGESTS")) {
    write_outcomes(outcomes, target);
    GTEST_SKIP() << "wrote " << outcomes.size() << " outcomes to " << target;
  }
  const auto recorded = recorded_outcomes();
  ASSERT_FALSE(recorded.empty()) << "no digest list at " << kDigestList;
  for (const auto& [name, outcome] : outcomes) {
    const auto found = recorded.find(name);
    if (found == recorded.end()) {
      ADD_FAILURE() << name << " is not in the digest list";
      continue;
    }
    EXPECT_EQ(outcome, found->second) << name;
  }
  for (const auto& [name, outcome] : recorded) {
    EXPECT_TRUE(outcomes.contains(name)) << name << " is listed but not in the corpus";
  }
}

}  // namespace
}  // namespace qo::reader

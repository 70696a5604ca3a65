#pragma once
// Small packages for the story loaders: a main part plus the parts a test names, opened through
// the package reader.
#include <expected>
#include <string>
#include <utility>
#include <vector>

#include "package/reader/package_reader.h"
#include "zip/zip_fixture.h"

namespace qo::test {

inline constexpr const char* kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\" "
    "xmlns:w16cid=\"http://schemas.microsoft.com/office/word/2016/wordml/cid\"";

using PackageFiles = std::vector<std::pair<std::string, std::string>>;

inline std::expected<reader::ParsedPackage, package::DocxParseError> open_story_package(
    PackageFiles files, const package::ParseLimits& limits = {},
    const reader::PackageReadOptions& options = {}) {
  files.insert(files.begin(),
               {"word/document.xml", std::string("<w:document ") + kWordNamespaces +
                                         "><w:body><w:p/></w:body></w:document>"});
  const std::string bytes = zip_of(files);
  return reader::parse_docx_package(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, options, limits);
}

// A part whose root is `root` (with the usual namespaces) holding `inner`.
inline std::string word_part(const std::string& root, const std::string& inner) {
  return "<" + root + " " + kWordNamespaces + ">" + inner + "</" + root + ">";
}

}  // namespace qo::test

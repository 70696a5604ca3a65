#include "package/reader/styles_memo.h"

#include <string>
#include <utility>

#include "package/reader/part_read_memo.h"

namespace qo::reader {
namespace {

struct RememberedStyles {
  std::string part_name;  // as stored: the reader names it in what it reports
  model::Theme theme;
  LoadedStyles styles;
};

// Two style sheets of parts up to 128 KiB (a resolved sheet is several times its part's size),
// kept from a part's second read, as copying a sheet costs a good part of reading it.
using StylesMemo = PartReadMemo<RememberedStyles, 2, 128 * 1024, false>;

StylesMemo& styles_memo() {
  static StylesMemo memo;
  return memo;
}

}  // namespace

std::expected<LoadedStyles, package::DocxParseError> load_styles_remembered(
    const PackageEntryTable& entries, const model::Theme& theme, package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, "word/styles.xml");
  if (entry == nullptr || entry->bytes.empty()) return load_styles(entries, theme, budget);
  const auto read_alike = [&](const RememberedStyles& remembered) {
    return remembered.part_name == entry->name && remembered.theme == theme;
  };
  if (auto remembered = styles_memo().find(entry->bytes, budget, read_alike)) {
    return std::move(remembered->styles);
  }
  const auto pending = styles_memo().start(entry->bytes, budget);
  auto styles = load_styles(entries, theme, budget);
  if (styles) {
    styles_memo().keep(pending, entry->bytes, budget,
                       [&] { return RememberedStyles{entry->name, theme, *styles}; });
  }
  return styles;
}

}  // namespace qo::reader

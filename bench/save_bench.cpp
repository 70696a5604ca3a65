// Saving at size, each pass at three sizes so its growth shows: a full save of a body of up to
// 500,000 paragraphs, a save that registers up to 250,000 new hyperlink relationships, and a
// changed-paragraph save of up to a million paragraphs with a tenth of them changed.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "model/hyperlink.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "package/writer/save_driver.h"

namespace {

using qo::writer::PackageEntry;
using qo::writer::SaveRequest;

// Runs the work exactly once. The callers move their request into the save, so a second round
// would find it already moved from.
template <class Work>
double save_bench_seconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Formats value + 1 as eight upper-case hex digits, so index 0 gives 00000001 and index 9 gives
// 0000000A. Adding one keeps the all-zero id out. The buffer holds eight digits and the
// terminator; the largest index used here, 999,999, gives 000F4240.
std::string save_bench_id(std::size_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08zX", value + 1);
  return digits;
}

qo::model::InlineNode save_bench_run(std::string text) {
  qo::model::Run run;
  run.content.push_back(qo::model::run_content::Text{std::move(text), std::nullopt});
  return qo::model::InlineNode(std::move(run));
}

// Builds the document model in memory. Without links, paragraph i has the same id and text as
// paragraph i of save_bench_main_part, and the changed-paragraph save relies on the ids agreeing,
// so change both together.
SaveRequest save_bench_request(std::size_t paragraphs, bool links) {
  SaveRequest request;
  request.determinism_seed = std::string(64, 'a');
  request.clock = "2024-01-01T00:00:00.000Z";
  request.document.content.reserve(paragraphs);
  for (std::size_t i = 0; i < paragraphs; ++i) {
    auto paragraph = qo::model::Shared<qo::model::Paragraph>::make();
    paragraph.unshare().para_id = save_bench_id(i);
    if (links) {
      qo::model::Hyperlink link;
      // The number makes each target different, so no two links can share one relationship by
      // having the same address.
      link.href = "https://example.com/" + std::to_string(i);
      link.children.push_back(save_bench_run("link"));
      paragraph.unshare().content.emplace_back(
          qo::model::InlineNode(qo::model::Owned<qo::model::Hyperlink>(std::move(link))));
    } else {
      paragraph.unshare().content.emplace_back(save_bench_run("Some text of a paragraph " + std::to_string(i)));
    }
    request.document.content.push_back(qo::model::BlockContent(paragraph));
  }
  return request;
}

// Writes by hand the XML that stands for the package being saved over. The w14 declaration on the
// root is needed for the paraId attribute on each paragraph.
std::string save_bench_main_part(std::size_t paragraphs) {
  std::string part =
      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
      R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"><w:body>)";
  for (std::size_t i = 0; i < paragraphs; ++i) {
    part += "<w:p w14:paraId=\"" + save_bench_id(i) + "\" w:rsidR=\"00AB12CD\"><w:r><w:t>Some text of a paragraph " +
            std::to_string(i) + "</w:t></w:r></w:p>";
  }
  part += "</w:body></w:document>";
  return part;
}

// Saves with an empty list of existing entries, so the package comes from the request alone. The
// request is built outside the timed part. A failed save leaves bytes at 0 and makes the result
// false.
bool save_bench_full(std::size_t paragraphs, bool links) {
  SaveRequest request = save_bench_request(paragraphs, links);
  std::size_t bytes = 0;
  const double seconds = save_bench_seconds([&] {
    auto saved = qo::writer::write_package(std::move(request), {});
    bytes = saved ? saved->size() : 0;
  });
  std::printf("%s save, %zu paragraphs: %.3f s, %zu bytes\n", links ? "hyperlink" : "full", paragraphs, seconds, bytes);
  return bytes > 0;
}

// Gives the writer an existing main part together with the ids of the paragraphs to treat as
// changed.
bool save_bench_changed(std::size_t paragraphs) {
  const std::string main = save_bench_main_part(paragraphs);
  const std::vector<PackageEntry> entries = {{"word/document.xml", qo::ByteBuffer(main.begin(), main.end())}};
  SaveRequest request = save_bench_request(paragraphs, false);
  std::vector<std::string> changed;
  // Takes indexes 0, 10, 20 and so on, which gives ids 00000001, 0000000B, 00000015. The count
  // printed below, paragraphs / 10, is exact only when the size is a multiple of ten.
  for (std::size_t i = 0; i < paragraphs; i += 10) changed.push_back(save_bench_id(i));
  request.selective = qo::writer::SelectiveSave{std::move(changed), std::nullopt};
  bool ok = false;
  const double seconds = save_bench_seconds([&] {
    auto saved = qo::writer::write_package(std::move(request), entries);
    ok = saved.has_value();
    if (!saved) std::printf("  failed: %s\n", saved.error().message().c_str());
  });
  std::printf("changed-paragraph save, %.1f MiB main part, %zu paragraphs, %zu changed: %.3f s\n",
              static_cast<double>(main.size()) / (1 << 20), paragraphs, paragraphs / 10, seconds);
  return ok;
}

}  // namespace

int main() {
  bool ok = true;
  // The call stands to the left of && so that it still runs after an earlier failure; with ok
  // first, the remaining sizes would be skipped.
  for (const std::size_t n : {125000u, 250000u, 500000u}) ok = save_bench_full(n, false) && ok;
  for (const std::size_t n : {62500u, 125000u, 250000u}) ok = save_bench_full(n, true) && ok;
  for (const std::size_t n : {250000u, 500000u, 1000000u}) ok = save_bench_changed(n) && ok;
  return ok ? 0 : 1;
}

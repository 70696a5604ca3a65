// JSON form of a Markdown result: written only, for the caller that hands it on.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "edit/markdown/markdown_export.h"
#include "edit/structured/codecs.h"

namespace qo::markdown {

namespace {

// constinit has the list codec built at compile time, so a call made during static initialisation
// already finds it complete.
constinit const json::Codec<std::vector<structured::MarkdownAnchor>> kMarkdownAnchorListJson =
    json::list_of(structured::kMarkdownAnchorJson);

// Each row ties a JSON key to a member and the codec that writes it. A member added to
// MarkdownExport stays out of the JSON until it gets a row here.
constexpr json::FieldDesc kMarkdownExportFields[] = {
    json::field<&MarkdownExport::markdown>("markdown", json::kString),
    json::field<&MarkdownExport::anchors>("anchors", kMarkdownAnchorListJson),
    json::field<&MarkdownExport::diagnostics>("diagnostics", structured::kDiagnosticListJson),
    json::field<&MarkdownExport::truncated>("truncated", json::kBool),
};
constexpr json::RecordDesc kMarkdownExportDesc{"struct MarkdownExport", kMarkdownExportFields};
constinit const json::Codec<MarkdownExport> kMarkdownExportJson =
    json::record_codec<MarkdownExport>(kMarkdownExportDesc);

}  // namespace

// Shares its codec with write_markdown_result, so the returned text and the emitted form have the
// same keys and values.
std::string markdown_result_json(const MarkdownExport& result) {
  return json::write_text(result, kMarkdownExportJson);
}

void write_markdown_result(json::Emitter& out, const MarkdownExport& result) {
  json::write_to(out, result, kMarkdownExportJson);
}

}  // namespace qo::markdown

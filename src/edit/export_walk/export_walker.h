#pragma once
// The state of one structured export pass: the content under construction, the block, byte and
// visit budgets with their counters, the diagnostics raised so far with their caps, and the
// operations through which every walker adds to the content (diagnostics, block emission, ids,
// the held block of field-result groups, the final notice).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/structured/export_options.h"
#include "edit/structured/structured_content.h"
#include "edit/structured/walk/heading_outline.h"
#include "model/section_properties.h"

namespace qo::source {
struct SourceRecord;
}

namespace qo::structured {

inline constexpr std::uint64_t kMaxVisits = 4000000;
inline constexpr std::uint64_t kDiagnosticsPerCode = 100;
inline constexpr std::uint64_t kDiagnosticsInAll = 1000;

// One section of the body, the document's final section last.
struct SectionEntry {
  std::optional<model::SectionProperties> section_properties;
  std::optional<std::string> section_para_id;  // "" when the carrying paragraph has no paraId
  std::optional<std::string> break_type;
};

// A finished block waiting for emission, with the diagnostics raised while it was walked.
struct PendingBlock {
  std::optional<std::uint64_t> merge_key;  // the paragraph index of a field-result group
  std::optional<Block> block;              // absent in a continuation carrying diagnostics only
  std::vector<Diagnostic> block_diagnostics;
};

// A paragraph block that later field-result blocks may still extend, and the blocks deferred
// behind it.
struct HeldBlock {
  std::optional<PendingBlock> held;
  std::vector<PendingBlock> deferred;
};

// A block continuing the field-result group of a held paragraph: the group's paragraph index and
// the ordinal of the field among the paragraph's block-result fields.
struct Continuation {
  std::uint64_t group_key = 0;
  std::uint64_t ordinal = 0;
};

// Where emitted blocks go: the current story at the top level, else the caller's list.
struct BlockTarget {
  std::vector<PendingBlock>* nested = nullptr;  // null at the top level
  bool top_level() const { return nested == nullptr; }
};

// How far the content had grown: the stories, the blocks of the last story, the diagnostics.
struct ContentMark {
  std::size_t stories = 0;
  std::size_t last_story_blocks = 0;
  std::size_t diagnostics = 0;
  bool oversized = false;  // the stop was one before content too large to project
};

// A pass that reserves room for the truncation notice from the start walks exactly as the pass
// without it until a byte check or a read decision goes another way. The plain pass keeps track
// of that shadow, so that a truncated plain pass can stand for the reserving one: where the
// shadow stops and whether a read decision parted the two before it.
struct ReserveShadow {
  std::uint64_t reserve = 0;
  bool live = false;      // shadowing, and the shadow has not stopped
  bool diverged = false;  // a read decision went another way before the shadow stopped
  std::optional<ContentMark> stop;
};

struct ExportWalker {
  DocxStructuredContent content;
  ReserveShadow shadow;
  std::vector<Diagnostic> pending_diagnostics;
  std::vector<SectionEntry> sections;
  std::vector<std::shared_ptr<edit::EditingDoc>> session_pool;
  std::optional<std::vector<std::pair<std::uint32_t, std::vector<Inline>>>> inline_carry;
  const ExportOptions* options = nullptr;  // normalized: every field filled
  std::unordered_map<std::string, std::size_t> section_by_para_id;
  std::shared_ptr<const source::SourceRecord> source_view;
  std::shared_ptr<const OutlineStyleSheet> outline_sheet;  // the source view's styles for headings
  std::uint64_t max_bytes = 0;
  std::uint64_t max_blocks = 0;
  std::uint64_t max_visits = kMaxVisits;
  std::uint64_t bytes_used = 0;
  std::uint64_t blocks_used = 0;
  std::uint64_t visits = 0;
  std::uint64_t pending_blocks = 0;
  std::uint64_t pending_bytes = 0;
  std::map<DiagnosticCode, std::uint64_t> pending_code_counts;
  std::map<DiagnosticCode, std::uint64_t> emitted_code_counts;
  std::set<std::string> document_story_keys;
  std::set<std::string> comment_story_ids;
  std::uint64_t session_depth = 0;
  std::uint64_t field_result_counter = 0;
  std::uint64_t pending_block_allowance = 0;
  bool stopped = false;
  bool revision_content_excluded = false;
  bool oversized_stop = false;

  // Sets `stopped` and the content's truncated flag.
  void stop();
  // Also marks the stop as one before content too large to project.
  void stop_oversized();
  // 4 × the bytes left + 1 MiB: the most story positions or value bytes worth reading now.
  std::uint64_t read_allowance() const;
  // Whether the bytes used would stay within `max_bytes` at `total`; stops the shadow first when
  // they would not with its reserve on top.
  bool bytes_fit(std::uint64_t total);
  // Whether `measure` is within the read allowance, for a read that stops the walk when it is not.
  bool read_fits(std::uint64_t measure);
  // Whether `measure` is within the read allowance, for a read whose outcome shapes the content.
  bool read_allowed(std::uint64_t measure);
  // Notes a read bounded by the allowance of what holds `measure` positions.
  void note_bounded_read(std::uint64_t measure);

 private:
  std::uint64_t shadow_allowance() const;
  void stop_shadow(bool oversized);
};

inline std::uint64_t saturating_sum(std::uint64_t a, std::uint64_t b) {
  return b > ~std::uint64_t{0} - a ? ~std::uint64_t{0} : a + b;
}

// A walker ready for a pass over `options`, which must outlive it.
ExportWalker make_export_walker(const ExportOptions& options);

void add_diagnostic(ExportWalker& walker, DiagnosticCode code, Severity severity,
                    std::optional<Anchor> anchor, std::string message);
// Counts a diagnostic with `code` raised now; true when it is to be kept, which a caller whose
// message costs something to build does before building it.
bool count_diagnostic(ExportWalker& walker, DiagnosticCode code);

struct CappedDiagnostics {
  std::vector<Diagnostic> kept;
  std::map<DiagnosticCode, std::uint64_t> counts;
};
CappedDiagnostics push_capped_diagnostics(const ExportWalker& walker, std::vector<Diagnostic> diagnostics);

// Moves the pending diagnostics into the content; false when the walker was or is now stopped.
bool flush_story_diagnostics(ExportWalker& walker);

// The early budget check walkers run before building more: stops the walker when the blocks or
// bytes reserved so far no longer fit. True while the walk may go on.
bool budget_allows(ExportWalker& walker);
// Counts one walk step; stops the walker past `max_visits`. True while the walk may go on.
bool count_visit(ExportWalker& walker);

// The pending block is taken by reference to what the caller hands over, so that a block, large
// once its inlines are in, is moved once into its list rather than at every call on the way.
void emit_block(ExportWalker& walker, BlockTarget target, PendingBlock&& pending);
void release_held_block(ExportWalker& walker, BlockTarget target, HeldBlock& held);
void emit_or_hold_block(ExportWalker& walker, const std::set<std::uint64_t>& group_keys, BlockTarget target,
                        HeldBlock& held, PendingBlock&& pending, std::optional<Continuation> continuation);

void assign_block_ids(Block& block, const std::string& id);
std::uint64_t count_blocks(const Block& block);

DocxStructuredContent finish_export(ExportWalker walker);

inline constexpr const char* kTruncatedMessage =
    "The export stopped at its limits; content after this point is not included.";
inline constexpr const char* kOversizedMessage =
    "The export stopped before a story too large to project within maxBytes; raise maxBytes to include it.";

}  // namespace qo::structured

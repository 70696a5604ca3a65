/*
 * Keeps the budgets of an export and puts finished blocks and diagnostics into its content. A
 * block may first be held to take in later blocks of its field. On emission it gets its ids, is
 * counted and measured, and enters the content only if it fits together with its diagnostics;
 * otherwise the walker stops for good. Beside the real byte checks a shadow applies the same
 * checks with a reserve added, and records where that stricter pass would stop or read
 * differently. Ids and charges depend on what the content already holds, so emission must follow
 * export order.
 */
#include "edit/export_walk/export_walker.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>
#include <variant>

namespace qo::structured {

namespace {

// The test compares against the room left above `a`, so it cannot wrap itself. Huge sums stick at
// the maximum instead of turning into small totals that would pass a limit.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// A code that was never counted reads as zero, and the const map gains no entry from the lookup.
std::uint64_t count_of(const std::map<DiagnosticCode, std::uint64_t>& counts, DiagnosticCode code) {
  auto found = counts.find(code);
  return found == counts.end() ? 0 : found->second;
}

// The bytes the diagnostics add to `content.diagnostics`, commas included.
std::uint64_t diagnostics_charge(std::size_t already_emitted, const std::vector<Diagnostic>& kept) {
  // The first diagnostic of the whole list has no comma. Two of 80 and 90 bytes cost 80 + 91 = 171
  // on an empty list, and 81 + 91 = 172 when others precede them.
  std::uint64_t total = 0;
  std::size_t position = already_emitted;
  for (const auto& diagnostic : kept) {
    total = saturating_add(total, diagnostic.json_len() + (position > 0 ? 1 : 0));
    ++position;
  }
  return total;
}

// 4 × the bytes left + 1 MiB.
std::uint64_t allowance_after(std::uint64_t max_bytes, std::uint64_t used) {
  // With a limit of 1000 and 400 used, 600 are left and the allowance is 2400 + 1048576 = 1050976.
  // A budget already used up still allows 1 MiB. The shift test catches a product that would
  // overflow.
  const std::uint64_t left = max_bytes > used ? max_bytes - used : 0;
  const std::uint64_t quadruple =
      left > (std::numeric_limits<std::uint64_t>::max() >> 2) ? std::numeric_limits<std::uint64_t>::max() : left * 4;
  return saturating_add(quadruple, 1048576);
}

// Clears the running estimates once real charges take their place. The pending diagnostics
// themselves are not touched; flush_story_diagnostics takes those out.
void reset_pending_counters(ExportWalker& walker) {
  walker.pending_blocks = 0;
  walker.pending_bytes = 0;
  walker.pending_code_counts.clear();
}

// The paragraph's inlines when the block is a paragraph, heading or list item.
template <class B>
auto* paragraph_inlines(B& block) {
  auto& kind = block.kind.kind;
  if (auto* p = std::get_if<ParagraphBlock>(&kind)) return &p->paragraph.inlines;
  if (auto* h = std::get_if<HeadingBlock>(&kind)) return &h->paragraph.inlines;
  if (auto* l = std::get_if<ListItemBlock>(&kind)) return &l->paragraph.inlines;
  // The null must have the same pointer type as the returns above, or the deduced return type
  // would conflict. The expression inside decltype is never evaluated.
  return static_cast<decltype(&std::get_if<ParagraphBlock>(&kind)->paragraph.inlines)>(nullptr);
}

// The result blocks of the `ordinal`-th field inline whose cached result holds blocks.
std::vector<Block>* field_result_blocks(Block& block, std::uint64_t ordinal) {
  // Only fields with block results are numbered. In a paragraph of text, a field with an inline
  // result and a field with blocks, ordinal 0 names the third item. Fields inside inline controls
  // are not searched.
  auto* inlines = paragraph_inlines(block);
  if (inlines == nullptr) return nullptr;
  std::uint64_t seen = 0;
  for (auto& item : *inlines) {
    auto* field = std::get_if<FieldInline>(&item.kind.kind);
    if (field == nullptr) continue;
    auto* result = std::get_if<BlocksResult>(&field->cached_result->kind);
    if (result == nullptr) continue;
    if (seen == ordinal) return &result->blocks;
    ++seen;
  }
  return nullptr;
}

// Inlines count nothing themselves. The total comes from blocks inside field results, however deep
// they sit in controls or inline results.
std::uint64_t count_inline_blocks(const std::vector<Inline>& inlines) {
  std::uint64_t total = 0;
  for (const auto& item : inlines) {
    if (const auto* field = std::get_if<FieldInline>(&item.kind.kind)) {
      if (const auto* blocks = std::get_if<BlocksResult>(&field->cached_result->kind)) {
        for (const auto& block : blocks->blocks) total = saturating_add(total, count_blocks(block));
      } else if (const auto* inline_result = std::get_if<InlineResult>(&field->cached_result->kind)) {
        total = saturating_add(total, count_inline_blocks(inline_result->inlines));
      }
    } else if (const auto* control = std::get_if<ControlInline>(&item.kind.kind)) {
      total = saturating_add(total, count_inline_blocks(control->inlines));
    }
  }
  return total;
}

// Declared early because emit_block needs them before their definitions further down.
void append_id_step(std::string& id, std::string_view separator, std::size_t n);
void assign_block_ids_in(Block& block, std::string& id);

}  // namespace

// Ends the walk but keeps what was already emitted. The truncated flag is what makes finish_export
// add the notice.
void ExportWalker::stop() {
  stopped = true;
  content.truncated = true;
}

// Differs from a plain stop in the notice alone: the flag selects the oversized message.
void ExportWalker::stop_oversized() {
  oversized_stop = true;
  stop();
}

std::uint64_t ExportWalker::read_allowance() const { return allowance_after(max_bytes, bytes_used); }

// The reserving pass has used `reserve` more bytes at this same point, so while budget remains for
// both, its allowance is four times the reserve lower: 600 bytes for a reserve of 150.
std::uint64_t ExportWalker::shadow_allowance() const {
  return allowance_after(max_bytes, saturating_add(bytes_used, shadow.reserve));
}

// Records how much content stood when the stricter pass would have stopped. Turning `live` off
// keeps the first such point, as later checks no longer reach here. The mark is right only if the
// check comes before the new content is appended.
void ExportWalker::stop_shadow(bool oversized) {
  shadow.live = false;
  const std::size_t blocks = content.stories.empty() ? 0 : content.stories.back().blocks.size();
  shadow.stop = ContentMark{content.stories.size(), blocks, content.diagnostics.size(), oversized};
}

// A total equal to the limit fits. The shadow is tested first and never changes the answer; it can
// stop while the real pass goes on.
bool ExportWalker::bytes_fit(std::uint64_t total) {
  if (shadow.live && saturating_add(total, shadow.reserve) > max_bytes) stop_shadow(false);
  return total <= max_bytes;
}

// For reads whose refusal ends the pass. The shadow therefore gets a stop here, not a divergence:
// content up to this point is the same for both passes.
bool ExportWalker::read_fits(std::uint64_t measure) {
  if (shadow.live && measure > shadow_allowance()) stop_shadow(true);
  return measure <= read_allowance();
}

// For reads whose refusal merely leaves a value out. If this pass may read it and the stricter one
// may not, their contents differ from here on and no cut can reconcile them. When both refuse,
// they still agree.
bool ExportWalker::read_allowed(std::uint64_t measure) {
  const bool allowed = measure <= read_allowance();
  if (shadow.live && allowed && measure > shadow_allowance()) shadow.diverged = true;
  return allowed;
}

// For reads that go ahead in any case: it decides nothing and just records that the stricter pass
// would have had a smaller allowance than the measure.
void ExportWalker::note_bounded_read(std::uint64_t measure) {
  if (shadow.live && measure > shadow_allowance()) shadow.diverged = true;
}

ExportWalker make_export_walker(const ExportOptions& options) {
  ExportWalker walker;
  // The walker keeps the address, so the options must outlive it.
  walker.options = &options;
  walker.content.revision_view = options.revision_view;
  walker.content.anchor_scope = AnchorScope::Snapshot;
  walker.content.included_stories = options.stories.value_or(std::vector<StoryCategory>{StoryCategory::Body});
  walker.content.include_formatting = options.include_formatting;
  walker.max_bytes = options.max_bytes.value_or(kDefaultMaxBytes);
  walker.max_blocks = options.max_blocks.value_or(kDefaultMaxBlocks);
  return walker;
}

// Counts the diagnostic even when it answers no. The one that reaches the limit for its code is
// still admitted, because push_capped_diagnostics turns it into the omission notice.
bool count_diagnostic(ExportWalker& walker, DiagnosticCode code) {
  const std::uint64_t pending = ++walker.pending_code_counts[code];
  if (pending + count_of(walker.emitted_code_counts, code) > kDiagnosticsPerCode) return false;
  return walker.pending_diagnostics.size() + walker.content.diagnostics.size() < kDiagnosticsInAll;
}

void add_diagnostic(ExportWalker& walker, DiagnosticCode code, Severity severity, std::optional<Anchor> anchor,
                    std::string message) {
  if (!count_diagnostic(walker, code)) return;
  walker.pending_diagnostics.push_back(Diagnostic{code, severity, std::move(anchor), std::move(message)});
}

// Applies the caps without changing the walker: the new counts are returned, so a caller whose
// bytes do not fit can discard them. If the limit per code were 3, the first two would be kept,
// the third replaced by the omission notice and the fourth dropped.
CappedDiagnostics push_capped_diagnostics(const ExportWalker& walker, std::vector<Diagnostic> diagnostics) {
  CappedDiagnostics result{{}, walker.emitted_code_counts};
  std::size_t index = walker.content.diagnostics.size();
  for (auto& diagnostic : diagnostics) {
    if (index >= kDiagnosticsInAll) break;
    const std::uint64_t count = ++result.counts[diagnostic.code];
    if (count < kDiagnosticsPerCode) {
      result.kept.push_back(std::move(diagnostic));
      ++index;
    } else if (count == kDiagnosticsPerCode) {
      result.kept.push_back(Diagnostic{diagnostic.code, diagnostic.severity, std::nullopt,
                                       "Further diagnostics with this code were omitted."});
      ++index;
    }
  }
  return result;
}

// Moves the pending diagnostics into the content as one unit: either all that pass the caps fit,
// or none is added and the walker stops. Once stopped, it returns false and leaves them pending.
bool flush_story_diagnostics(ExportWalker& walker) {
  if (walker.stopped) return false;
  auto capped = push_capped_diagnostics(walker, std::exchange(walker.pending_diagnostics, {}));
  const std::uint64_t total =
      saturating_add(walker.bytes_used, diagnostics_charge(walker.content.diagnostics.size(), capped.kept));
  reset_pending_counters(walker);
  if (!walker.bytes_fit(total)) {
    walker.stop();
    return false;
  }
  walker.bytes_used = total;
  walker.emitted_code_counts = std::move(capped.counts);
  for (auto& diagnostic : capped.kept) walker.content.diagnostics.push_back(std::move(diagnostic));
  return true;
}

// An early check on work in progress, which commits nothing. Blocks up to the allowance are free:
// 5 pending with an allowance of 2 count as 3. The block limit is tested first, so a stop on it
// leaves no mark in the shadow.
bool budget_allows(ExportWalker& walker) {
  const std::uint64_t charged_blocks = walker.pending_blocks > walker.pending_block_allowance
                                           ? walker.pending_blocks - walker.pending_block_allowance
                                           : 0;
  if (saturating_add(walker.blocks_used, charged_blocks) > walker.max_blocks ||
      !walker.bytes_fit(saturating_add(walker.bytes_used, walker.pending_bytes))) {
    walker.stop();
    return false;
  }
  return true;
}

bool count_visit(ExportWalker& walker) {
  walker.visits = saturating_add(walker.visits, 1);
  // The visit that reaches the limit still passes; the next one stops the walk. This bounds the
  // work even when nothing is emitted.
  if (walker.visits > walker.max_visits) {
    walker.stop();
    return false;
  }
  return true;
}

void emit_block(ExportWalker& walker, BlockTarget target, PendingBlock&& pending) {
  // A nested block is passed on without ids or charges. Both happen when the top-level block
  // around it is emitted, which counts its descendants too.
  if (!target.top_level()) {
    target.nested->push_back(std::move(pending));
    return;
  }
  if (walker.stopped || walker.content.stories.empty()) return;
  auto& story = walker.content.stories.back();
  const std::size_t story_number = walker.content.stories.size() - 1;
  const std::size_t block_number = story.blocks.size();
  std::optional<Block>& block = pending.block;
  std::uint64_t block_count = 0;
  std::uint64_t block_charge = 0;
  if (block) {
    std::string id = "s";
    id.reserve(64);
    id += std::to_string(story_number);
    append_id_step(id, ".b", block_number);
    // Ids come before the measuring below, so that the length is taken of the block in its final
    // form. The fourth block of the first story becomes s0.b3.
    assign_block_ids_in(*block, id);
    block_count = count_blocks(*block);
    block_charge = block->json_len() + (block_number > 0 ? 1 : 0);
  }
  // Most blocks raise no diagnostic, and then the counts stay as they are: they are not copied.
  const bool diagnosed = !pending.block_diagnostics.empty();
  CappedDiagnostics capped;
  if (diagnosed) capped = push_capped_diagnostics(walker, std::move(pending.block_diagnostics));
  const std::uint64_t diagnostic_charge = diagnostics_charge(walker.content.diagnostics.size(), capped.kept);
  reset_pending_counters(walker);
  // The block and its diagnostics are judged together, so neither enters the content without the
  // other.
  if (saturating_add(walker.blocks_used, block_count) > walker.max_blocks ||
      !walker.bytes_fit(saturating_add(saturating_add(walker.bytes_used, block_charge), diagnostic_charge))) {
    walker.stop();
    return;
  }
  // State changes only after the check has passed. An entry without a block still delivers its
  // diagnostics and uses no block number.
  walker.blocks_used += block_count;
  walker.bytes_used += block_charge + diagnostic_charge;
  if (diagnosed) walker.emitted_code_counts = std::move(capped.counts);
  for (auto& diagnostic : capped.kept) walker.content.diagnostics.push_back(std::move(diagnostic));
  if (block) story.blocks.push_back(std::move(*block));
}

void release_held_block(ExportWalker& walker, BlockTarget target, HeldBlock& held) {
  // The slot is emptied before anything is emitted, so a second call does nothing. The held block
  // goes out ahead of the deferred ones to keep their order.
  auto slot = std::exchange(held, HeldBlock{});
  if (!slot.held) return;
  emit_block(walker, target, std::move(*slot.held));
  for (auto& deferred : slot.deferred) emit_block(walker, target, std::move(deferred));
}

// Joins blocks that belong to one field result. While a block with merge key 7 is held, a
// continuation with group key 7 and ordinal 0 goes into its first field with block results.
// Anything else first releases the held block. A held block is neither charged nor in the content,
// so the caller must finish with release_held_block.
void emit_or_hold_block(ExportWalker& walker, const std::set<std::uint64_t>& group_keys, BlockTarget target,
                        HeldBlock& held, PendingBlock&& pending, std::optional<Continuation> continuation) {
  if (continuation && held.held && held.held->merge_key == continuation->group_key) {
    auto& holder = *held.held;
    std::vector<Block>* result_blocks =
        holder.block ? field_result_blocks(*holder.block, continuation->ordinal) : nullptr;
    auto append_diagnostics = [&] {
      for (auto& diagnostic : pending.block_diagnostics) holder.block_diagnostics.push_back(std::move(diagnostic));
    };
    if (result_blocks != nullptr) {
      if (pending.block) result_blocks->push_back(std::move(*pending.block));
      append_diagnostics();
      return;
    }
    // With no block to place, the diagnostics can travel with the holder, which stays held for
    // further continuations.
    if (!pending.block) {
      append_diagnostics();
      return;
    }
    // The holder has no such field result, so the block cannot be merged: the holder goes out
    // first and the block follows on its own.
    release_held_block(walker, target, held);
  } else {
    release_held_block(walker, target, held);
  }
  // The slot is empty here, since an entry without a continuation has just released it. A merge
  // key outside group_keys gives no reason to wait.
  if (!continuation && pending.merge_key && group_keys.contains(*pending.merge_key)) {
    held.held = std::move(pending);
    held.deferred.clear();
    return;
  }
  emit_block(walker, target, std::move(pending));
}

namespace {

// Appends `separator` and `n` to the id being built.
void append_id_step(std::string& id, std::string_view separator, std::size_t n) {
  id += separator;
  // A 64-bit number has at most 20 digits, so the conversion cannot run out of room and its error
  // code needs no check.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), n);
  id.append(digits, written.ptr);
}

void assign_inline_ids_in(std::vector<Inline>& inlines, std::string& parent_id);

// Gives the block the id held in `id` and its descendants ids built on it; `id` is the block's
// id again on return. One buffer serves the whole tree, so an id costs one string copy.
void assign_block_ids_in(Block& block, std::string& id) {
  block.id = id;
  const std::size_t base = id.size();
  if (auto* inlines = paragraph_inlines(block)) {
    assign_inline_ids_in(*inlines, id);
  } else if (auto* table = std::get_if<TableBlock>(&block.kind.kind)) {
    // Row and cell steps lead to ids such as s0.b2.r1.c0.b0. The buffer goes back to the cell
    // after each nested block and to the table after each cell, which removes both steps at once.
    for (std::size_t r = 0; r < table->table.rows.size(); ++r) {
      auto& cells = table->table.rows[r].cells;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        append_id_step(id, ".r", r);
        append_id_step(id, ".c", k);
        const std::size_t cell_base = id.size();
        for (std::size_t m = 0; m < cells[k].blocks.size(); ++m) {
          append_id_step(id, ".b", m);
          assign_block_ids_in(cells[k].blocks[m], id);
          id.resize(cell_base);
        }
        id.resize(base);
      }
    }
  } else if (auto* control = std::get_if<ControlBlock>(&block.kind.kind)) {
    for (std::size_t m = 0; m < control->blocks.size(); ++m) {
      append_id_step(id, ".b", m);
      assign_block_ids_in(control->blocks[m], id);
      id.resize(base);
    }
  }
}

// Mirrors the block version: `parent_id` is restored after each item. Blocks in a field result
// hang below the field, as in s0.b4.i2.b0, while inline results and controls continue with another
// .i step.
void assign_inline_ids_in(std::vector<Inline>& inlines, std::string& parent_id) {
  const std::size_t base = parent_id.size();
  for (std::size_t m = 0; m < inlines.size(); ++m) {
    auto& item = inlines[m];
    append_id_step(parent_id, ".i", m);
    item.id = parent_id;
    if (auto* field = std::get_if<FieldInline>(&item.kind.kind)) {
      if (auto* inline_result = std::get_if<InlineResult>(&field->cached_result->kind)) {
        assign_inline_ids_in(inline_result->inlines, parent_id);
      } else if (auto* blocks = std::get_if<BlocksResult>(&field->cached_result->kind)) {
        const std::size_t item_base = parent_id.size();
        for (std::size_t b = 0; b < blocks->blocks.size(); ++b) {
          append_id_step(parent_id, ".b", b);
          assign_block_ids_in(blocks->blocks[b], parent_id);
          parent_id.resize(item_base);
        }
      }
    } else if (auto* control = std::get_if<ControlInline>(&item.kind.kind)) {
      assign_inline_ids_in(control->inlines, parent_id);
    }
    parent_id.resize(base);
  }
}

}  // namespace

// Works on a copy of the id, because the recursion extends and shortens its buffer.
void assign_block_ids(Block& block, const std::string& id) {
  std::string buffer = id;
  assign_block_ids_in(block, buffer);
}

// Counts the block itself and all blocks nested in it, the unit max_blocks is measured in. A table
// of two cells with a plain paragraph in each counts 3.
std::uint64_t count_blocks(const Block& block) {
  std::uint64_t total = 1;
  if (const auto* table = std::get_if<TableBlock>(&block.kind.kind)) {
    for (const auto& row : table->table.rows) {
      for (const auto& cell : row.cells) {
        for (const auto& nested : cell.blocks) total = saturating_add(total, count_blocks(nested));
      }
    }
  } else if (const auto* control = std::get_if<ControlBlock>(&block.kind.kind)) {
    for (const auto& nested : control->blocks) total = saturating_add(total, count_blocks(nested));
  } else if (const auto* inlines = paragraph_inlines(block)) {
    total = saturating_add(total, count_inline_blocks(*inlines));
  }
  return total;
}

// Adds the notice past the diagnostic caps and without a byte check; the reserve, or the cut to
// the shadow's mark, is what leaves room for it.
DocxStructuredContent finish_export(ExportWalker walker) {
  if (walker.content.truncated) {
    walker.content.diagnostics.push_back(Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt,
                                                    walker.oversized_stop ? kOversizedMessage : kTruncatedMessage});
  }
  // A member of a local object is not moved implicitly on return, so without the explicit move the
  // whole content would be copied.
  return std::move(walker.content);
}

}  // namespace qo::structured

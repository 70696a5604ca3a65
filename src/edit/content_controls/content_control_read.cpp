#include "edit/content_controls/content_control_read.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>

#include "edit/structured/byte_sinks.h"

namespace qo::controls {

namespace {

using structured::Diagnostic;
using structured::ExportFailure;
using structured::ExportFailureCode;
using structured::StoryCategory;

constexpr std::array<StoryCategory, 6> kAllCategories = {StoryCategory::Body,      StoryCategory::Headers,
                                                         StoryCategory::Footers,   StoryCategory::Footnotes,
                                                         StoryCategory::Endnotes,  StoryCategory::Comments};
constexpr std::array<std::string_view, 6> kCategoryNames = {"body",      "headers",  "footers",
                                                            "footnotes", "endnotes", "comments"};

std::string_view category_name(StoryCategory category) { return kCategoryNames[static_cast<std::size_t>(category)]; }

// The anchors of listed controls, so that a diagnostic is kept only when it speaks of one. Every
// field of every kind goes into the hash: controls of one story differ only in their paragraph,
// table or path, and anchors that hash alike make each look-up a scan of the listed controls.
struct AnchorHash {
  std::size_t operator()(const structured::Anchor& anchor) const noexcept {
    std::size_t hash = anchor.place.index();
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    const auto text = [&mix](const std::string& value) { mix(std::hash<std::string>{}(value)); };
    std::visit(
        [&](const auto& place) {
          using Place = std::decay_t<decltype(place)>;
          if constexpr (std::is_same_v<Place, structured::ParagraphAnchor>) {
            text(place.story);
            text(place.para_id);
          } else if constexpr (std::is_same_v<Place, structured::TextRange>) {
            text(place.story);
            text(place.start.para_id);
            mix(place.start.offset);
            text(place.end.para_id);
            mix(place.end.offset);
          } else if constexpr (std::is_same_v<Place, structured::TableAnchor>) {
            text(place.story);
            mix(place.table_index);
          } else if constexpr (std::is_same_v<Place, structured::ControlAnchor>) {
            text(place.story);
            text(place.control_id);
          } else if constexpr (std::is_same_v<Place, structured::SourcePartAnchor>) {
            text(place.part);
            for (const std::uint32_t step : place.path) mix(step);
          } else {
            text(place.story);
            mix(static_cast<std::size_t>(place.reason));
          }
        },
        anchor.place);
    return hash;
  }
};

// Headers and footers count as one group when coverage is judged.
bool coverage_selected(const std::optional<StoryCategory>& category, const std::unordered_set<StoryCategory>& selected) {
  if (!category) return true;
  if (*category == StoryCategory::Headers || *category == StoryCategory::Footers) {
    return selected.contains(StoryCategory::Headers) || selected.contains(StoryCategory::Footers);
  }
  return selected.contains(*category);
}

Diagnostic info_note(structured::DiagnosticCode code, std::string message) {
  return Diagnostic{code, structured::Severity::Info, std::nullopt, std::move(message)};
}

}  // namespace

std::expected<ValidatedControlReadOptions, ExportFailure> validate_control_read_options(
    const ControlReadOptions& options) {
  ValidatedControlReadOptions validated;
  if (options.stories) {
    if (options.stories->empty()) {
      return std::unexpected(
          ExportFailure{ExportFailureCode::InvalidOptions, std::nullopt, "stories must name at least one category"});
    }
    validated.stories = *options.stories;
    std::ranges::sort(validated.stories);
    validated.stories.erase(std::unique(validated.stories.begin(), validated.stories.end()), validated.stories.end());
  } else {
    validated.stories.assign(kAllCategories.begin(), kAllCategories.end());
  }
  validated.max_controls = options.max_controls.value_or(kDefaultMaxControls);
  if (validated.max_controls == 0) {
    return std::unexpected(
        ExportFailure{ExportFailureCode::InvalidOptions, std::nullopt, "maxControls must be at least 1"});
  }
  if (validated.max_controls > kMostMaxControls) {
    return std::unexpected(ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                                         "maxControls may be at most " + std::to_string(kMostMaxControls)});
  }
  validated.max_bytes = options.max_bytes.value_or(structured::kDefaultMaxBytes);
  if (auto refusal = structured::check_max_bytes(validated.max_bytes)) return std::unexpected(std::move(*refusal));
  return validated;
}

std::optional<ExportFailure> check_session_content(const crdt::Txn& txn) {
  std::optional<crdt::MapRef> stories = txn.root_map("stories");
  if (stories && stories->len(txn) > 0) return std::nullopt;
  return ExportFailure{ExportFailureCode::Unsupported, std::nullopt, "The session holds no document content to read."};
}

std::optional<ExportFailure> check_listed_count(std::uint64_t listed, const ValidatedControlReadOptions& options) {
  if (listed <= options.max_controls) return std::nullopt;
  return ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                       "the read holds " + std::to_string(listed) + " content controls, more than maxControls " +
                           std::to_string(options.max_controls)};
}

std::expected<structured::ContentControlRead, ExportFailure> read_collected_controls(
    StoryControlCollection collection, const ValidatedControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query) {
  structured::ContentControlRead read;
  read.included_stories = options.stories;
  const std::unordered_set<StoryCategory> selected(options.stories.begin(), options.stories.end());

  for (auto& [diagnostic, category] : collection.coverage_diagnostics) {
    if (!coverage_selected(category, selected)) continue;
    read.diagnostics.push_back(std::move(diagnostic));
    read.complete = false;
  }

  std::map<StoryCategory, std::uint64_t> omitted_by_category;
  std::unordered_set<structured::Anchor, AnchorHash> listed_anchors;
  for (CollectedControl& control : collection.controls) {
    if (!control.listable || control.category == kNoCategory) continue;
    const auto category = static_cast<StoryCategory>(control.category);
    if (!selected.contains(category)) {
      ++omitted_by_category[category];
      continue;
    }
    if (query && !query->matches(control.snapshot.metadata)) continue;
    listed_anchors.insert(control.snapshot.anchor);
    read.controls.push_back(std::move(control.snapshot));
  }
  for (const auto& [category, count] : omitted_by_category) {
    const std::string name(category_name(category));
    read.diagnostics.push_back(info_note(structured::DiagnosticCode::StoriesOmitted,
                                         std::to_string(count) + " content controls in " + name +
                                             " stories are not included; select \"" + name +
                                             "\" to include them."));
  }

  std::map<structured::DiagnosticCode, std::uint64_t> kept_by_code;
  std::map<structured::DiagnosticCode, std::uint64_t> omitted_by_code;
  for (Diagnostic& diagnostic : collection.control_diagnostics) {
    if (diagnostic.anchor && !listed_anchors.contains(*diagnostic.anchor)) continue;
    if (++kept_by_code[diagnostic.code] <= kMaxDiagnosticsPerCode) {
      read.diagnostics.push_back(std::move(diagnostic));
    } else {
      ++omitted_by_code[diagnostic.code];
    }
  }
  for (const auto& [code, count] : omitted_by_code) {
    read.diagnostics.push_back(info_note(code, std::to_string(count) + " more diagnostics of this kind are not listed."));
  }

  if (auto refusal = check_listed_count(read.controls.size(), options)) return std::unexpected(std::move(*refusal));
  structured::ByteLimitSink sink(options.max_bytes);
  if (!read.json_len_limited(sink) || sink.count() > options.max_bytes) {
    return std::unexpected(ExportFailure{ExportFailureCode::LimitExceeded, std::nullopt,
                                         "the read serializes to more than maxBytes " +
                                             std::to_string(options.max_bytes) + " bytes"});
  }
  return read;
}

}  // namespace qo::controls

#pragma once
// The root of a parsed document and its package record: every record read from the package's
// parts, with the template variables and the parser warnings.
#include <optional>
#include <string>
#include <vector>

#include "model/chart.h"
#include "model/document_body.h"
#include "model/font_table.h"
#include "model/header_footer.h"
#include "model/media_entry.h"
#include "model/note.h"
#include "model/numbering.h"
#include "model/relationship.h"
#include "model/settings.h"
#include "model/style_sheet.h"
#include "model/theme.h"

namespace qo::model {

struct RelationshipEntry {
  std::string key;
  Relationship record;

  friend bool operator==(const RelationshipEntry&, const RelationshipEntry&) = default;
};

// The media record is shared between copies of a parsed document; equality compares contents.
struct MediaEntryItem {
  std::string key;
  SharedMediaEntry record;

  friend bool operator==(const MediaEntryItem& a, const MediaEntryItem& b) {
    if (a.key != b.key) return false;
    if (!a.record || !b.record) return a.record == b.record;
    return *a.record == *b.record;
  }
};

using drawingml::ChartEntry;

struct DocxPackage {
  ParsedBody document;
  std::optional<StyleSheet> styles;
  Theme theme;
  NumberingDefinitions numbering;
  DocumentSettings settings;
  FontTable font_table;
  std::optional<std::vector<HeaderFooterEntry>> header_entries;
  std::optional<std::vector<HeaderFooterEntry>> footer_entries;
  std::optional<std::vector<Note>> footnotes;
  std::optional<std::vector<Note>> endnotes;
  std::optional<std::vector<Note>> footnote_separators;
  std::optional<std::vector<Note>> endnote_separators;
  std::vector<RelationshipEntry> relationship_entries;
  std::vector<MediaEntryItem> media_entries;
  std::vector<ChartEntry> chart_entries;

  friend bool operator==(const DocxPackage&, const DocxPackage&) = default;
};

struct ParsedDocx {
  DocxPackage package;
  std::optional<std::vector<std::string>> template_variables;
  std::optional<std::vector<std::string>> warnings;

  friend bool operator==(const ParsedDocx&, const ParsedDocx&) = default;
};

}  // namespace qo::model

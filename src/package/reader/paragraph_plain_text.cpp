/*
 * Flattens inline nodes into one string in their given order. Both overloads hand each node to
 * append_node, which chooses between two levels of detail: a run standing directly in the
 * paragraph goes through append_run, which turns tabs and breaks into control characters, while
 * runs inside links and fields go through append_run_texts, which keeps Text items alone. The
 * helpers append to the caller's string, so pieces join with no separator.
 */
#include "package/reader/paragraph_plain_text.h"

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/run.h"

namespace qo::reader {
namespace {

void append_run_texts(const model::Run& run, std::string& out) {
  for (const model::RunContent& item : run.content) {
    if (const auto* text = std::get_if<model::run_content::Text>(&item)) out += text->text;
  }
}

void append_runs_texts(std::span<const model::Run> runs, std::string& out) {
  for (const model::Run& run : runs) append_run_texts(run, out);
}

void append_run(const model::Run& run, std::string& out) {
  for (const model::RunContent& item : run.content) {
    if (const auto* text = std::get_if<model::run_content::Text>(&item)) {
      out += text->text;
    } else if (std::holds_alternative<model::run_content::Tab>(item)) {
      out += '\t';
    } else if (const auto* line_break = std::get_if<model::run_content::Break>(&item)) {
      // Any break type other than "page" becomes a newline, so "A", a page break and "B" give
      // "A\fB".
      out += line_break->break_type == "page" ? '\f' : '\n';
    }
  }
}

// Tabs and breaks inside a hyperlink add nothing; only its runs' text counts.
void append_hyperlink(const model::Hyperlink& link, std::string& out) {
  for (const model::InlineNode& child : link.children) {
    if (const auto* run = child.get_if<model::Run>()) append_run_texts(*run, out);
  }
}

// A node kind without a branch here adds nothing and raises no error, so a new kind stays silent
// until it gets one.
void append_node(const model::InlineNode& node, std::string& out) {
  if (const auto* run = node.get_if<model::Run>()) {
    append_run(*run, out);
  } else if (const auto* link = node.get_if<model::Hyperlink>()) {
    append_hyperlink(*link, out);
  } else if (const auto* simple = node.get_if<model::SimpleField>()) {
    append_runs_texts(simple->content, out);
  } else if (const auto* complex = node.get_if<model::ComplexField>()) {
    append_runs_texts(complex->field_result, out);
  }
}

}  // namespace

std::string paragraph_plain_text(std::span<const model::InlineNode> nodes) {
  std::string out;
  for (const model::InlineNode& node : nodes) append_node(node, out);
  return out;
}

std::string paragraph_plain_text(std::span<const model::ParagraphContent> items) {
  std::string out;
  for (const model::ParagraphContent& item : items) {
    if (const auto* node = std::get_if<model::InlineNode>(&item)) append_node(*node, out);
  }
  return out;
}

}  // namespace qo::reader

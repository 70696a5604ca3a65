/*
 * Turns one model run into a w:r element: its properties first, then the rendered page breaks
 * still pending in the serializer context, then the content items in stored order. Simple kinds
 * are appended to the output string as text, kinds with attributes go through a short-lived
 * XmlWriter, and stored markup is validated and then copied as it stands. Writing a run is not a
 * pure read of its inputs: the page break flags in the context are cleared as they are written, so
 * runs must be written in document order.
 */
#include "package/writer/serialize/run_writer.h"

#include <cmath>

#include "model/chart.h"
#include "model/field_form_data.h"
#include "model/horizontal_rule.h"
#include "package/writer/serialize/drawing_writer.h"
#include "package/writer/serialize/run_properties_writer.h"
#include "xml/fragment_validation.h"
#include "xml/number_format.h"
#include "package/writer/serialize/table_shapes.h"
#include "xml/xml_escape.h"
#include "xml/xml_writer.h"

namespace qo::writer {
namespace {

namespace rc = model::run_content;
using xml::XmlWriter;

bool has_text(const std::optional<std::string>& text) { return text && !text->empty(); }

// An absent value writes no element at all, while a present but empty string still writes one.
void val_child(XmlWriter& writer, std::string_view name, const std::optional<std::string>& value) {
  if (!value) return;
  writer.start_element(name);
  writer.attribute("w:val", *value);
  writer.end_element();
}

// w:ffData, the inverse of what the form-field reader stores.
void write_form_data(XmlWriter& writer, const model::FieldFormData& data) {
  writer.start_element("w:ffData");
  val_child(writer, "w:name", data.name);
  write_toggle(writer, "w:enabled", data.enabled);
  write_toggle(writer, "w:calcOnExit", data.calculate_on_exit);
  val_child(writer, "w:entryMacro", data.entry_macro);
  val_child(writer, "w:exitMacro", data.exit_macro);
  val_child(writer, "w:helpText", data.help_text);
  val_child(writer, "w:statusText", data.status_text);
  // An absent or unlisted control type matches none of the branches below, so only the settings
  // shared by all form fields are written.
  const std::string_view type = data.control_type ? std::string_view(*data.control_type) : "";
  if (type == "text") {
    writer.start_element("w:textInput");
    val_child(writer, "w:type", data.text_type);
    val_child(writer, "w:default", data.default_value);
    val_child(writer, "w:format", data.text_format);
    writer.end_element();
  } else if (type == "checkbox") {
    writer.start_element("w:checkBox");
    // The two size elements are alternatives: a stored size is written as a number, and its
    // absence is spelled out as automatic sizing.
    if (data.checkbox_size) {
      writer.start_element("w:size");
      writer.attribute("w:val", xml::format_xml_number(*data.checkbox_size));
      writer.end_element();
    } else {
      writer.start_element("w:sizeAuto");
      writer.end_element();
    }
    write_toggle(writer, "w:default", data.default_checked);
    write_toggle(writer, "w:checked", data.checked);
    writer.end_element();
  } else if (type == "dropDown") {
    writer.start_element("w:ddList");
    // The test asks whether an index is present, not whether it is nonzero, so a selected first
    // entry at index 0 is written too.
    if (data.selected_index) {
      writer.start_element("w:result");
      writer.attribute("w:val", xml::format_xml_number(*data.selected_index));
      writer.end_element();
    }
    if (data.list_entries) {
      for (const std::string& entry : *data.list_entries) {
        writer.start_element("w:listEntry");
        writer.attribute("w:val", entry);
        writer.end_element();
      }
    }
    writer.end_element();
  }
  writer.end_element();
}

// Only the text is escaped. The name is copied as it is into both the start and the end tag, so it
// must already be a valid element name.
void write_text_element(std::string& out, std::string_view name, std::string_view text,
                        bool preserve) {
  out += '<';
  out += name;
  if (preserve) out += " xml:space=\"preserve\"";
  out += '>';
  xml::escape_xml_into(text, out);
  out += "</";
  out += name;
  out += '>';
}

// Tracked changes have to sit inside the same w:rPr as the run's current properties. With changes
// present, the finished element is therefore stripped of its outer tags, the change records are
// added behind its children, and the whole is wrapped again.
void append_run_properties(std::string& out, const model::Run& run) {
  if (!run.property_changes) {  // the common case: the element written in place
    append_run_properties_element(out, run.formatting ? &*run.formatting : nullptr);
    return;
  }
  std::string inner;
  const std::string own = write_run_properties(run.formatting);
  constexpr std::string_view kOpen = "<w:rPr>";
  constexpr std::string_view kClose = "</w:rPr>";
  // The two tags take 7 and 8 characters, so only a string longer than 15 can hold children. A
  // 21-character element passes, and substr(7, 6) takes out just its 6 characters of content. A
  // self-closed element fails the prefix test and adds nothing.
  const bool own_children =
      own.size() > kOpen.size() + kClose.size() && own.starts_with(kOpen) && own.ends_with(kClose);
  if (own_children) inner = own.substr(kOpen.size(), own.size() - kOpen.size() - kClose.size());
  for (const model::RunPropertyChange& change : *run.property_changes) {
    // The date is handed over as a view into the change's own string, so the mark is valid only
    // while the run lives. An absent date stays absent.
    const writer::RevisionMark mark{change.info.id, change.info.author,
                                 change.info.date ? std::optional<std::string_view>(*change.info.date)
                                                  : std::nullopt};
    std::string previous = write_run_properties(change.previous_formatting);
    // A change record must contain the earlier properties even when there were none; the empty
    // element says that the run was unformatted before.
    if (previous.empty()) previous = "<w:rPr/>";
    inner += writer::wrap_property_change("w:rPrChange", mark, previous);
  }
  // Reached with nothing collected when the change list is empty and the run has no properties of
  // its own; then no w:rPr is written.
  if (inner.empty()) return;
  out += kOpen;
  out += inner;
  out += kClose;
}

// The check comes before the append, so markup that fails it leaves the output as it was before
// this call.
std::expected<void, SaveError> append_replayed(std::string& out, std::string_view markup) {
  if (auto checked = xml::validate_replayed_fragment(markup); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  out += markup;
  return {};
}

// The stored drawing of a chart, which must be exactly one w:drawing element.
std::expected<void, SaveError> append_chart(std::string& out, const model::Chart& chart) {
  // A chart is written only by replaying its stored drawing; without one the save fails instead of
  // losing the chart silently.
  if (!chart.drawing_xml) {
    return std::unexpected(package::canonical_encoding_error("chart run carries no drawing to replay"));
  }
  if (auto checked = xml::validate_raw_fragment(*chart.drawing_xml, "w", "drawing"); !checked) {
    return std::unexpected(std::move(checked.error()));
  }
  out += *chart.drawing_xml;
  return {};
}

void write_break(XmlWriter& writer, const rc::Break& item) {
  writer.start_element("w:br");
  const std::string_view type = item.break_type ? std::string_view(*item.break_type) : "";
  // Any other type is left out, and a break without w:type reads as an ordinary line break.
  if (type == "page" || type == "column" || type == "textWrapping") writer.attribute("w:type", type);
  // The clear value is kept whatever the type: a type-less break may clear floating objects too.
  if (has_text(item.clear) && *item.clear != "none") writer.attribute("w:clear", *item.clear);
  writer.end_element();
}

// Footnote and endnote references are separate types with the same two fields, so one template
// serves both and the caller supplies the element name. The custom mark flag tells readers that
// the mark is the text that follows, not an automatic number.
template <class NoteReference>
void write_note_reference(XmlWriter& writer, std::string_view name, const NoteReference& item) {
  writer.start_element(name);
  writer.attribute("w:id", xml::format_xml_number(item.id));
  if (item.custom_mark_follows.value_or(false)) writer.attribute("w:customMarkFollows", "1");
  writer.end_element();
}

// Absent and false flags are treated alike and write no attribute. The form data is a child
// element, so it has to come after the attributes and before the end of the element.
void write_field_char(XmlWriter& writer, const rc::FieldChar& item) {
  writer.start_element("w:fldChar");
  writer.attribute("w:fldCharType", item.char_type);
  if (item.fld_lock.value_or(false)) writer.attribute("w:fldLock", "true");
  if (item.dirty.value_or(false)) writer.attribute("w:dirty", "true");
  if (item.form_data) write_form_data(writer, *item.form_data);
  writer.end_element();
}

void run_writer_empty_element(std::string& out, std::string_view name) {
  out += '<';
  out += name;
  out += "/>";
}

// A text item as w:t elements, with each tab written as w:tab and each line feed as w:br, as
// word processors write them: inside w:t both would read as plain white space.
void write_run_text(std::string& out, const rc::Text& text) {
  const bool preserve_all = text.preserve_space.value_or(false);
  std::string_view rest = text.text;
  // Each turn writes the text up to the next tab or line feed and then the element for that
  // character. The text "a\t\nb" gives a w:t, a w:tab, a w:br and a w:t; the empty piece between
  // the two control characters writes nothing.
  for (;;) {
    const std::size_t stop = rest.find_first_of("\t\n");
    const std::string_view piece = rest.substr(0, stop);
    // The second test looks at the whole item and not at what is left of it, so an empty w:t is
    // written only for an item that has no text at all.
    if (!piece.empty() || text.text.empty()) {
      // The need for preserved space is judged for each piece, because splitting creates new
      // edges. In "a \tb" the whole text starts and ends with a letter, but its first piece is "a
      // " and would lose its space without the attribute.
      write_text_element(out, "w:t", piece, preserve_all || text_needs_preserved_space(piece));
    }
    if (stop == std::string_view::npos) return;
    run_writer_empty_element(out, rest[stop] == '\t' ? "w:tab" : "w:br");
    rest.remove_prefix(stop + 1);
  }
}

// Appends one content item; the kinds with an element of their own go through a small writer.
std::expected<void, SaveError> append_item(std::string& out, const model::RunContent& item,
                                           SerializerContext& context) {
  // Gives one item a writer of its own and appends the finished text, so no writer state carries
  // over to the next item.
  const auto element = [&out](auto write) {
    XmlWriter writer = XmlWriter::with_capacity(64);
    write(writer);
    out += std::move(writer).finish();
  };
  // The case numbers are the positions of the alternatives in model::RunContent, so reordering
  // that variant means renumbering here. A mismatch makes std::get throw in the cases that use it,
  // but the cases that write a fixed empty element would just write the wrong one.
  switch (item.index()) {
    case 0: write_run_text(out, std::get<rc::Text>(item)); return {};
    case 1: run_writer_empty_element(out, "w:tab"); return {};
    case 2: element([&](XmlWriter& w) { write_break(w, std::get<rc::Break>(item)); }); return {};
    case 3:
      element([&](XmlWriter& w) {
        const auto& symbol = std::get<rc::Symbol>(item);
        w.start_element("w:sym");
        w.attribute("w:font", *symbol.font);
        w.attribute("w:char", *symbol.char_code);
        w.end_element();
      });
      return {};
    case 4:
      element([&](XmlWriter& w) { write_note_reference(w, "w:footnoteReference", std::get<rc::FootnoteRef>(item)); });
      return {};
    case 5:
      element([&](XmlWriter& w) { write_note_reference(w, "w:endnoteReference", std::get<rc::EndnoteRef>(item)); });
      return {};
    case 6: run_writer_empty_element(out, "w:footnoteRef"); return {};
    case 7: run_writer_empty_element(out, "w:endnoteRef"); return {};
    case 8: run_writer_empty_element(out, "w:separator"); return {};
    case 9: run_writer_empty_element(out, "w:continuationSeparator"); return {};
    case 10:
      element([&](XmlWriter& w) {
        const auto& reference = std::get<rc::CommentReference>(item);
        w.start_element("w:commentReference");
        if (reference.id) w.attribute("w:id", xml::format_xml_number(*reference.id));
        w.end_element();
      });
      return {};
    case 11: element([&](XmlWriter& w) { write_field_char(w, std::get<rc::FieldChar>(item)); }); return {};
    case 12: {
      const std::string& text = std::get<rc::InstrText>(item).text;
      write_text_element(out, "w:instrText", text, text_needs_preserved_space(text));
      return {};
    }
    case 13: run_writer_empty_element(out, "w:softHyphen"); return {};
    case 14: run_writer_empty_element(out, "w:noBreakHyphen"); return {};
    case 15: {
      const auto& drawing = std::get<rc::Drawing>(item);
      // Kept markup is replayed when markup_for returns it for the current image; otherwise the
      // drawing is built from the model.
      if (const std::string* kept = drawing.kept.markup_for(drawing.image.get())) return append_replayed(out, *kept);
      out += write_picture_drawing(drawing.image.get(), context);
      return {};
    }
    case 16: {
      const auto& shape = std::get<rc::Shape>(item);
      // Same choice as for pictures, except that building a shape can fail and its error is passed
      // on.
      if (const std::string* kept = shape.kept.markup_for(shape.shape.get())) return append_replayed(out, *kept);
      auto written = write_shape_drawing(shape.shape.get(), context);
      if (!written) return std::unexpected(std::move(written.error()));
      out += *written;
      return {};
    }
    case 17: return append_replayed(out, std::get<rc::HorizontalRule>(item).rule.get().xml);
    case 18: return append_chart(out, std::get<rc::Chart>(item).chart.get());
    case 19: return append_replayed(out, *std::get<rc::OpaqueDrawing>(item).xml);
    // An alternative with no case above writes nothing and still reports success, so a new content
    // kind needs its own case.
    default: return {};
  }
}

}  // namespace

bool text_needs_preserved_space(std::string_view text) {
  // front and back may not be called on an empty view.
  if (text.empty()) return false;
  return text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string_view::npos;
}

// Only the drawing alternative counts; shapes, charts and opaque drawings do not make this true.
bool run_holds_picture(const model::Run& run) {
  for (const model::RunContent& item : run.content) {
    if (std::holds_alternative<rc::Drawing>(item)) return true;
  }
  return false;
}

namespace {

// Writes one element for each set flag. The flags are cleared in place and the vector keeps its
// length, so a second call writes nothing until a flag is set again.
void append_rendered_page_breaks(std::string& out, SerializerContext& context) {
  for (auto flag : context.pending_page_breaks) {  // a reference into the bit vector
    if (!flag) continue;
    flag = false;
    out += "<w:lastRenderedPageBreak/>";
  }
}

}  // namespace

// The flags are gone once this returns, so a caller that drops the returned text loses those
// breaks.
std::string take_rendered_page_breaks(SerializerContext& context) {
  std::string out;
  append_rendered_page_breaks(out, context);
  return out;
}

std::expected<void, SaveError> append_run_element(std::string& out, const model::Run& run,
                                                  SerializerContext& context) {
  out += "<w:r>";
  // The properties must be the first child of w:r, so they go in before the page breaks and the
  // content.
  append_run_properties(out, run);
  append_rendered_page_breaks(out, context);
  for (const model::RunContent& item : run.content) {
    // On failure the output keeps an opened run without its end tag, and the page break flags are
    // already cleared. The caller has to discard the string.
    if (auto appended = append_item(out, item, context); !appended) return appended;
  }
  out += "</w:r>";
  return {};
}

// Writes into a local string, so on failure the half-written run is dropped and the caller gets
// only the error.
WriteResult write_run(const model::Run& run, SerializerContext& context) {
  std::string out;
  if (auto done = append_run_element(out, run, context); !done) return std::unexpected(std::move(done.error()));
  return out;
}

}  // namespace qo::writer

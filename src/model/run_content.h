#pragma once
// One item of a run's content: one child of w:r, in document order. Twenty kinds; the JSON form
// names the kind in "type" and the kind's fields beside it.
#include <optional>
#include <string>
#include <variant>

#include "common/small_vector.h"
#include "model/chart.h"
#include "model/field_form_data.h"
#include "model/horizontal_rule.h"
#include "model/image.h"
#include "model/kept_markup.h"
#include "model/shape.h"
#include "model/shared_handle.h"

namespace qo::model::run_content {

struct Text {
  std::string text;
  std::optional<bool> preserve_space;  // xml:space="preserve"

  bool operator==(const Text&) const = default;
};

struct Tab {
  bool operator==(const Tab&) const = default;
};

// A w:br, or a w:cr read as a text-wrapping break. Every run item takes the room of the largest
// kind, so the texts of this kind and of the other rare ones below (symbols, opaque drawings)
// are boxed: most items are texts.
struct Break {
  OwnedOptional<std::string> break_type;  // "page", "column", "textWrapping"
  OwnedOptional<std::string> clear;       // "all", "left", "right", "none"

  bool operator==(const Break&) const = default;
};

struct Symbol {
  Owned<std::string> font;
  Owned<std::string> char_code;  // JSON "char": the character's code as hexadecimal digits, as written

  bool operator==(const Symbol&) const = default;
};

struct FootnoteRef {
  double id = 0.0;
  std::optional<bool> custom_mark_follows;

  bool operator==(const FootnoteRef&) const = default;
};

struct EndnoteRef {
  double id = 0.0;
  std::optional<bool> custom_mark_follows;

  bool operator==(const EndnoteRef&) const = default;
};

struct FootnoteRefMark {
  bool operator==(const FootnoteRefMark&) const = default;
};

struct EndnoteRefMark {
  bool operator==(const EndnoteRefMark&) const = default;
};

struct Separator {
  bool operator==(const Separator&) const = default;
};

struct ContinuationSeparator {
  bool operator==(const ContinuationSeparator&) const = default;
};

struct CommentReference {
  std::optional<double> id;

  bool operator==(const CommentReference&) const = default;
};

struct FieldChar {
  std::string char_type = "begin";  // "begin", "separate" or "end"
  std::optional<bool> fld_lock;
  std::optional<bool> dirty;
  // Boxed to keep every run item small; absent when the field has no w:ffData.
  OwnedOptional<FieldFormData> form_data;

  bool operator==(const FieldChar&) const = default;
};

struct InstrText {
  std::string text;

  bool operator==(const InstrText&) const = default;
};

struct SoftHyphen {
  bool operator==(const SoftHyphen&) const = default;
};

struct NoBreakHyphen {
  bool operator==(const NoBreakHyphen&) const = default;
};

struct Drawing {
  Owned<Image> image;
  KeptMarkup<Image> kept = {};  // the w:drawing it was read from

  bool operator==(const Drawing&) const = default;
};

struct Shape {
  Owned<model::Shape> shape;
  KeptMarkup<model::Shape> kept = {};  // the w:drawing it was read from

  bool operator==(const Shape&) const = default;
};

struct HorizontalRule {
  Owned<model::HorizontalRule> rule;

  bool operator==(const HorizontalRule&) const = default;
};

struct Chart {
  Owned<model::Chart> chart;

  bool operator==(const Chart&) const = default;
};

// A w:drawing, w:pict, w:object or mc:AlternateContent kept as XML text.
struct OpaqueDrawing {
  std::string kind;  // "drawing", "pict", "object" or "alternateContent"
  Owned<std::string> xml;

  bool operator==(const OpaqueDrawing&) const = default;
};

}  // namespace qo::model::run_content

namespace qo::model {

// The alternatives in the order of their kind index (0 to 19).
using RunContent = std::variant<
    run_content::Text, run_content::Tab, run_content::Break, run_content::Symbol,
    run_content::FootnoteRef, run_content::EndnoteRef, run_content::FootnoteRefMark,
    run_content::EndnoteRefMark, run_content::Separator, run_content::ContinuationSeparator,
    run_content::CommentReference, run_content::FieldChar, run_content::InstrText,
    run_content::SoftHyphen, run_content::NoBreakHyphen, run_content::Drawing, run_content::Shape,
    run_content::HorizontalRule, run_content::Chart, run_content::OpaqueDrawing>;

// A run's items: nearly every run holds one, kept in place without an allocation of its own.
using RunContentList = SmallVector<RunContent, 1>;

}  // namespace qo::model

// JSON form of the inline records without inline content of their own: bookmark marks and their
// positions, and equations.
#include "model/json/support/codec_helpers.h"
#include "model/json/content/inline_node_json.h"

namespace qo::model {

namespace {

constexpr json::Codec<std::optional<double>> kInlineMarksOptionalF64 = json::optional_of(json::kF64);
constexpr json::Codec<std::optional<std::string>> kInlineMarksOptionalString = json::optional_of(json::kString);

constexpr json::FieldDesc kContentPositionFields[] = {
    optional_field<&ContentPosition::offset>("offset", kInlineMarksOptionalF64),
};
constexpr json::RecordDesc kContentPositionRecord{"struct ContentPosition", kContentPositionFields};
constexpr json::Codec<ContentPosition> kContentPosition =
    json::record_codec<ContentPosition>(kContentPositionRecord);
// Two levels can be empty: the mark may have no position, or a position whose own offset is
// missing. Code needs to test both before using the number.
constexpr json::Codec<std::optional<ContentPosition>> kOptionalPosition = json::optional_of(kContentPosition);

constexpr std::string_view kBookmarkStartTagName[] = {"bookmarkStart"};
constexpr json::EnumDesc kBookmarkStartTagEnum{kBookmarkStartTagName, false};
constexpr json::TypeCodec kBookmarkStartTag = codecs::kind_tag_codec(kBookmarkStartTagEnum);

// The id travels as a double, which holds whole numbers exactly up to 2^53 = 9007199254740992;
// 9007199254740993 has no double of its own and rounds to that same value, so two such ids would
// become equal.
constexpr json::FieldDesc kBookmarkStartFields[] = {
    codecs::tag_field("type", kBookmarkStartTag),
    codecs::required_field<&BookmarkStart::id>("id", json::kF64),
    codecs::required_field<&BookmarkStart::name>("name", json::kString),
    optional_field<&BookmarkStart::col_first>("colFirst", kInlineMarksOptionalF64),
    optional_field<&BookmarkStart::col_last>("colLast", kInlineMarksOptionalF64),
    optional_field<&BookmarkStart::position>("position", kOptionalPosition),
};
constexpr json::RecordDesc kBookmarkStartRecord{"struct BookmarkStart", kBookmarkStartFields};

constexpr std::string_view kBookmarkEndTagName[] = {"bookmarkEnd"};
constexpr json::EnumDesc kBookmarkEndTagEnum{kBookmarkEndTagName, false};
constexpr json::TypeCodec kBookmarkEndTag = codecs::kind_tag_codec(kBookmarkEndTagEnum);

// An end mark carries an id but no name, so code that wants the name has to look for the start
// mark with the same id.
constexpr json::FieldDesc kBookmarkEndFields[] = {
    codecs::tag_field("type", kBookmarkEndTag),
    codecs::required_field<&BookmarkEnd::id>("id", json::kF64),
    optional_field<&BookmarkEnd::position>("position", kOptionalPosition),
};
constexpr json::RecordDesc kBookmarkEndRecord{"struct BookmarkEnd", kBookmarkEndFields};

constexpr std::string_view kMathEquationTagName[] = {"mathEquation"};
constexpr json::EnumDesc kMathEquationTagEnum{kMathEquationTagName, false};
constexpr json::TypeCodec kMathEquationTag = codecs::kind_tag_codec(kMathEquationTagEnum);

// display is read as plain text, so this table does not limit it to a set of known words. The
// equation's XML is likewise one JSON string, carried through without being parsed here; a
// malformed equation is not noticed at this stage.
constexpr json::FieldDesc kMathEquationFields[] = {
    codecs::tag_field("type", kMathEquationTag),
    codecs::required_field<&MathEquation::display>("display", json::kString),
    codecs::required_field<&MathEquation::omml_xml>("ommlXml", json::kString),
    optional_field<&MathEquation::plain_text>("plainText", kInlineMarksOptionalString),
};
constexpr json::RecordDesc kMathEquationRecord{"struct MathEquation", kMathEquationFields};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern first.
// The declarations in inline_node_json.h are what make these three visible to the node reader and
// writer, so that include has to stay.
constinit const json::Codec<BookmarkStart> kBookmarkStartJson =
    json::record_codec<BookmarkStart>(kBookmarkStartRecord);
constinit const json::Codec<BookmarkEnd> kBookmarkEndJson = json::record_codec<BookmarkEnd>(kBookmarkEndRecord);
constinit const json::Codec<MathEquation> kMathEquationJson =
    json::record_codec<MathEquation>(kMathEquationRecord);

}  // namespace qo::model

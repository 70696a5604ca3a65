#include "model/json/document/parsed_docx_read_back.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <string_view>
#include <vector>

#include "common/json/emit.h"
#include "common/json/error.h"
#include "common/json/text_scan.h"
#include "common/json/text_reader.h"
#include "common/json/tree_writer.h"
#include "model/json/document/ordered_json_reader.h"
#include "model/json/document/parsed_docx_json.h"

namespace qo::model {

namespace {

constexpr std::array<std::string_view, 6> kReadBackTypedKinds = {"shape",     "chart",       "blockSdt",
                                                                 "inlineSdt", "simpleField", "complexField"};

bool read_back_rest_is_blank(std::string_view rest) {
  return rest.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The JSON form writes a nested field's content again in its result and its tree, so a few
// dozen nested fields, which the readers accept, would spell out billions of copies: writing
// the text stops soon after it passes the ceiling.
bool write_model_text_within_ceiling(const ParsedDocx& document, std::string& text) {
  json::Sink sink = json::Sink::text_within(text, kModelTextMaxBytes);
  json::Emitter emitter(sink, json::FloatStyle::Json, json::TextReading::WhenDone);
  emitter.set_payloads(json::Payloads::LeftOut);
  json::write_to(emitter, document, kParsedDocxJson);
  emitter.finish();
  return !emitter.failed();
}

// The text in text order without "sourceOrdinal" members, or the reader's error.
std::expected<json::ContentTree, json::Error> read_back_typed_text(std::string_view text) {
  auto read = read_json_dropping_source_ordinals(text, kModelTextDepthAllowance);
  if (!read) return std::unexpected(std::move(read.error()));
  if (!read_back_rest_is_blank(text.substr(read->second)))
    return std::unexpected(json::Error("trailing characters", json::position_at(text, read->second)));
  return std::move(read->first);
}

// The text in text order, "sourceOrdinal" members included; nullopt when it does not read back
// as a whole.
std::optional<json::ContentTree> read_back_ordered_text(std::string_view text) {
  json::TextReader reader(text, kModelTextDepthAllowance);
  auto content = reader.read_content();
  if (!content || !reader.expect_end()) return std::nullopt;
  return std::move(*content);
}

// The model's form read back from its text: the ordered tree and the value tree converted from
// it, the very tree the model's codecs build (each member is written once, and numbers are
// written so that they read back as the same kind and value) laid out in one arena. Should the
// text not read back, the codecs build the tree, and a document holding typed objects fails
// with the ordered reader's error.
std::expected<ParsedDocxReadBack, json::Error> read_back_from_text(const ParsedDocx& document,
                                                                   std::string_view text) {
  if (std::optional<json::ContentTree> ordered = read_back_ordered_text(text)) {
    ParsedDocxReadBack read_back{json::to_value_tree(ordered->root()), {}};
    if (has_typed_objects(read_back.root)) read_back.typed_objects.push_back(std::move(*ordered));
    return read_back;
  }
  ParsedDocxReadBack read_back{json::ValueTree(json::Arena(), parsed_docx_to_json_value(document)), {}};
  if (has_typed_objects(read_back.root)) {
    auto typed = read_back_typed_text(text);
    if (!typed) return std::unexpected(std::move(typed.error()));
    read_back.typed_objects.push_back(std::move(*typed));
  }
  return read_back;
}

ReadBackError too_large() {
  return ReadBackError{ReadBackError::Kind::TooLarge,
                       "document model too large: its JSON form exceeds " + std::to_string(kModelTextMaxBytes) + " bytes"};
}

// The tree built from the records; none when the text path decides instead.
struct TreeBuild {
  bool too_large = false;
  std::optional<ParsedDocxReadBack> read_back;
};

// The form's tree built straight from the records, its bytes counted against the ceiling as
// its text's would be, and each outermost typed object (whose "type" the codecs write first)
// written as text and read back in text order. Not built when the text would not read back or
// a typed object's "type" is not its first member: the text path then decides.
TreeBuild build_tree_from_records(const ParsedDocx& document) {
  std::vector<std::string> typed_texts;
  json::TreeWriter tree(kModelTextDepthAllowance, {"type", kReadBackTypedKinds, &typed_texts});
  json::Sink sink = json::Sink::limited(kModelTextMaxBytes);
  {
    json::Emitter emitter(sink, tree);
    emitter.set_payloads(json::Payloads::LeftOut);
    json::write_to(emitter, document, kParsedDocxJson);
    if (emitter.failed()) return TreeBuild{true, std::nullopt};
  }
  if (!tree.readable()) return {};
  std::vector<json::ContentTree> typed_objects;
  typed_objects.reserve(typed_texts.size());
  for (const std::string& text : typed_texts) {
    std::optional<json::ContentTree> ordered = read_back_ordered_text(text);
    if (!ordered) return {};
    typed_objects.push_back(std::move(*ordered));
  }
  return TreeBuild{false, ParsedDocxReadBack{tree.take(), std::move(typed_objects)}};
}

// Takes the writes of the model's form as the tree writer would, building nothing, and tells
// whether any of them could make the read back, or the seeding of what it reads back, fail. A
// tree the writer would not build is read back from the text instead, which fails only on what
// is checked here.
class ReadBackCheck final : public json::WriteReceiver {
 public:
  bool sound() const { return sound_; }

  void begin(bool) override {
    if (depth_ + 1 >= kModelTextDepthAllowance) sound_ = false;
    ++depth_;
  }
  void end() override { --depth_; }
  void key(std::string_view name) override { check_text(name); }
  void string(std::string_view text) override { check_text(text); }
  // The editing document holds no unsigned number past the signed range, and a whole float that
  // large may read back from the text as one.
  void number(const json::Number& n) override {
    if (n.kind == json::Number::Kind::U64 && n.u > static_cast<std::uint64_t>(INT64_MAX)) sound_ = false;
    if (n.kind == json::Number::Kind::F64 && std::fabs(n.f) >= kSignedRange) sound_ = false;
  }
  void boolean(bool) override {}
  void null() override {}

 private:
  static constexpr double kSignedRange = 9223372036854775808.0;  // 2^63

  void check_text(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      if (static_cast<unsigned char>(*p) < 0x80) {
        ++p;
        continue;
      }
      const std::size_t length = json::scan::utf8_sequence_length(p, end);
      if (length == 0) {
        sound_ = false;
        return;
      }
      p += length;
    }
  }

  std::uint32_t depth_ = 0;
  bool sound_ = true;
};

}  // namespace

bool read_back_cannot_fail(const ParsedDocx& document) {
  ReadBackCheck check;
  json::TreeWriter tree(check);
  json::Sink sink = json::Sink::limited(kModelTextMaxBytes);
  {
    json::Emitter emitter(sink, tree);
    emitter.set_payloads(json::Payloads::LeftOut);
    json::write_to(emitter, document, kParsedDocxJson);
    if (emitter.failed()) return false;
  }
  return check.sound();
}

bool has_typed_objects(const json::Value& root) {
  std::vector<const json::Value*> pending = {&root};
  while (!pending.empty()) {
    const json::Value* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (const json::Value& item : value->as_array()) pending.push_back(&item);
    } else if (value->is_object()) {
      if (const json::Value* type = value->find("type"); type != nullptr && type->is_string())
        for (std::string_view kind : kReadBackTypedKinds)
          if (type->as_string() == kind) return true;
      for (const auto& entry : value->as_object()) pending.push_back(&entry.second);
    }
  }
  return false;
}

std::expected<ParsedDocxReadBack, ReadBackError> read_back_parsed_docx_json(ParsedDocx document) {
  document.package.media_entries.clear();
  TreeBuild built = build_tree_from_records(document);
  if (built.too_large) return std::unexpected(too_large());
  if (!built.read_back) {
    std::string text;
    if (!write_model_text_within_ceiling(document, text)) return std::unexpected(too_large());
    auto from_text = read_back_from_text(document, text);
    if (!from_text)
      return std::unexpected(ReadBackError{ReadBackError::Kind::Unreadable, from_text.error().display()});
    built.read_back = std::move(*from_text);
  }
  std::optional<ParsedDocxReadBack>& read_back = built.read_back;
  if (read_back->root->find("package") == nullptr)
    return std::unexpected(ReadBackError{ReadBackError::Kind::Unreadable, "parsed DOCX has no package"});
  return std::move(*read_back);
}

}  // namespace qo::model

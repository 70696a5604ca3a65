// Reading a content-control query and matching it against a control.
#include <array>
#include <string_view>

#include "common/json/arena.h"
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/json/text_reader.h"
#include "edit/structured/control_read.h"

namespace qo::structured {

namespace {

// Each kind has one key, a string, and refuses every other key.
constexpr json::FieldDesc kIdQueryFields[] = {json::field<&IdQuery::control_id>("controlId", json::kString)};
// The trailing `true` makes the record strict. The "kind" key does not trip it, because
// read_query_form takes that key out before these fields are decoded.
constexpr json::RecordDesc kIdQueryDesc{"struct variant ContentControlQuery::Id", kIdQueryFields, true};
constexpr json::FieldDesc kTagQueryFields[] = {json::field<&TagQuery::tag>("tag", json::kString)};
constexpr json::RecordDesc kTagQueryDesc{"struct variant ContentControlQuery::Tag", kTagQueryFields, true};
constexpr json::FieldDesc kOoxmlIdQueryFields[] = {
    json::field<&OoxmlIdQuery::ooxml_id>("ooxmlId", json::kString),
};
constexpr json::RecordDesc kOoxmlIdQueryDesc{"struct variant ContentControlQuery::OoxmlId", kOoxmlIdQueryFields,
                                             true};
constexpr json::FieldDesc kAliasQueryFields[] = {json::field<&AliasQuery::alias>("alias", json::kString)};
constexpr json::RecordDesc kAliasQueryDesc{"struct variant ContentControlQuery::Alias", kAliasQueryFields, true};

constinit const json::Codec<IdQuery> kIdQueryJson = json::record_codec<IdQuery>(kIdQueryDesc);
constinit const json::Codec<TagQuery> kTagQueryJson = json::record_codec<TagQuery>(kTagQueryDesc);
constinit const json::Codec<OoxmlIdQuery> kOoxmlIdQueryJson = json::record_codec<OoxmlIdQuery>(kOoxmlIdQueryDesc);
constinit const json::Codec<AliasQuery> kAliasQueryJson = json::record_codec<AliasQuery>(kAliasQueryDesc);

// A name's index is the kind number that read_query_fields switches on, and it follows the order
// of the alternatives in ContentControlQuery::Kind: "ooxmlId" is 2 and gives OoxmlIdQuery. The
// last name is handled by the `default` branch, so a fifth name without a case of its own would be
// read as an alias query.
constexpr std::array<std::string_view, 4> kQueryKindNames = {"id", "tag", "ooxmlId", "alias"};
constexpr std::string_view kQueryExpecting = "internally tagged enum ContentControlQuery";

// The kind named by the next value, which must be one of the four names.
json::Result<std::size_t> read_query_kind(json::TextReader& reader) {
  // Looks at the value's type before reading it, so that a number or an object is reported as a
  // wrong type together with what was found.
  auto kind = reader.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind != json::Kind::String) {
    auto found = reader.read_found();
    if (!found) return std::unexpected(found.error());
    return std::unexpected(json::invalid_type(*found, "variant identifier"));
  }
  auto name = reader.read_string();
  if (!name) return std::unexpected(name.error());
  // Names are compared byte for byte, so "ID" does not select "id" and ends in the error that
  // lists the four accepted names.
  for (std::size_t i = 0; i < kQueryKindNames.size(); ++i)
    if (kQueryKindNames[i] == *name) return i;
  return std::unexpected(json::unknown_variant(*name, kQueryKindNames));
}

// The kind's fields, from the members or elements set aside while the kind was looked for.
json::Result<ContentControlQuery> read_query_fields(std::size_t kind, const json::Content& rest) {
  // Starts out holding an empty IdQuery, the variant's first alternative; the switch below
  // replaces it with the chosen kind.
  ContentControlQuery query;
  json::Status status;
  switch (kind) {
    // emplace returns a reference to the new alternative inside `query`, so the decoder fills it
    // in place. A failure part way leaves it half filled, which is why the status is checked
    // before `query` is returned.
    case 0: status = json::read_content_into(rest, kIdQueryJson, &query.kind.emplace<IdQuery>()); break;
    case 1: status = json::read_content_into(rest, kTagQueryJson, &query.kind.emplace<TagQuery>()); break;
    case 2:
      status = json::read_content_into(rest, kOoxmlIdQueryJson, &query.kind.emplace<OoxmlIdQuery>());
      break;
    default: status = json::read_content_into(rest, kAliasQueryJson, &query.kind.emplace<AliasQuery>()); break;
  }
  if (!status) return std::unexpected(status.error());
  return query;
}

// Reads the form and the kind; the rest of the value is set aside in `rest`.
json::Result<std::size_t> read_query_form(json::TextReader& reader, json::Arena& arena, json::Content& rest) {
  auto form = reader.peek();
  if (!form) return std::unexpected(form.error());
  // The kind may come after other keys, and until it is known they cannot be decoded, so they are
  // kept aside. For {"controlId":"7","kind":"id"} the first key goes to `aside`, the kind becomes
  // 0, and `rest` ends up as {"controlId":"7"}.
  if (*form == json::Kind::Object) {
    if (auto s = reader.begin_object(); !s) return std::unexpected(s.error());
    std::optional<std::size_t> kind;
    json::Entries aside;
    for (;;) {
      auto key = reader.next_key();
      if (!key) return std::unexpected(key.error());
      if (!*key) break;
      if (**key == "kind") {
        // A second "kind" is refused even when it repeats the same name, and before its value is
        // read.
        if (kind) return std::unexpected(json::duplicate_field("kind"));
        auto read = read_query_kind(reader);
        if (!read) return read;
        kind = *read;
        continue;
      }
      json::String name = json::String::in_arena(arena, **key);  // the key's view dies with the next read
      auto value = reader.read_content(arena);
      if (!value) return std::unexpected(value.error());
      // Other keys are kept in order and with repeats; judging them is left to the decoding of the
      // chosen kind's record.
      aside.push_back(json::Entry{std::move(name), std::move(*value)});
    }
    // Can be decided only once the object has ended, since "kind" may be its last key. An empty
    // object fails here.
    if (!kind) return std::unexpected(json::missing_field("kind"));
    rest = json::Content(std::move(aside));
    return *kind;
  }
  // The array form is positional: the kind must be the first element and the field values follow.
  // ["tag","x"] gives kind 1 with ["x"] in `rest`, while an empty array reports the kind as
  // missing.
  if (*form == json::Kind::Array) {
    if (auto s = reader.begin_array(); !s) return std::unexpected(s.error());
    auto first = reader.next_element();
    if (!first) return std::unexpected(first.error());
    if (!*first) return std::unexpected(json::missing_field("kind"));
    auto kind = read_query_kind(reader);
    if (!kind) return kind;
    json::Items aside;
    // Takes however many elements remain; their number is not checked here but left to the
    // decoding of the record.
    for (;;) {
      auto more = reader.next_element();
      if (!more) return std::unexpected(more.error());
      if (!*more) break;
      auto value = reader.read_content(arena);
      if (!value) return std::unexpected(value.error());
      aside.push_back(std::move(*value));
    }
    rest = json::Content(std::move(aside));
    return *kind;
  }
  auto found = reader.read_found();
  if (!found) return std::unexpected(found.error());
  return std::unexpected(json::invalid_type(*found, kQueryExpecting));
}

// An absent field equals no text, not even an empty one. `control_id` is not optional, so matches
// compares it directly.
bool equals(const std::optional<std::string>& field, const std::string& text) {
  return field.has_value() && *field == text;
}

}  // namespace

// Works in two passes: the first consumes the whole value and finds the kind, the second decodes
// what was set aside. The result holds its text in std::string members, so it outlives the arena
// that goes away on return.
json::Result<ContentControlQuery> ContentControlQuery::deserialize(json::TextReader& reader) {
  json::Arena arena;  // declared first: what is set aside borrows from it
  json::Content rest;
  auto kind = read_query_form(reader, arena, rest);
  // Only this pass still has the reader at the place of the failure, so only its errors are
  // stamped with a position.
  if (!kind) return std::unexpected(reader.stamp(std::move(kind.error())));
  return read_query_fields(*kind, rest);
}

// Visits the active alternative with one overload for each query type. An alternative added to
// Kind without an overload here does not compile, so it cannot go unmatched unnoticed.
bool ContentControlQuery::matches(const ControlMetadata& control) const {
  struct Match {
    const ControlMetadata& control;
    bool operator()(const IdQuery& q) const { return control.control_id == q.control_id; }
    bool operator()(const TagQuery& q) const { return equals(control.tag, q.tag); }
    bool operator()(const OoxmlIdQuery& q) const { return equals(control.ooxml_id, q.ooxml_id); }
    bool operator()(const AliasQuery& q) const { return equals(control.alias, q.alias); }
  };
  return std::visit(Match{control}, kind);
}

}  // namespace qo::structured

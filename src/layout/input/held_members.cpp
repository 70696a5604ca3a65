/*
 * Reads, writes and converts a JSON object kept whole as a value tree, so its members pass through
 * uninterpreted. One set of functions handles the value as an object of its own; the other adds
 * its members to an object that the caller has already opened or supplied.
 */
#include "layout/input/held_members.h"

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::layout {

namespace {

json::Status read_members(const json::TypeCodec& self, json::Input& in, void* dst) {
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  // Refusing other kinds before dst is assigned keeps the rule that members_of relies on: the
  // stored value is an object.
  if (*kind != json::Kind::Object) return std::unexpected(in.refuse(self.expecting));
  auto value = in.take_value();
  if (!value) return std::unexpected(value.error());
  *static_cast<json::Value*>(dst) = std::move(*value);
  return json::ok();
}

const json::Object& members_of(const void* src) { return static_cast<const json::Value*>(src)->as_object(); }

void write_members(const json::TypeCodec&, json::Emitter& out, const void* src) {
  for (const auto& [key, value] : members_of(src)) {
    out.key(key.view());
    out.value(value);
  }
}

// Adds the braces that write_members leaves out, since a flattened body shares the enclosing
// object's.
void write_object(const json::TypeCodec& self, json::Emitter& out, const void* src) {
  out.begin_object();
  write_members(self, out, src);
  out.end_object();
}

void members_to_value(const json::TypeCodec&, const void* src, json::Object& out) {
  // A key already in out is overwritten by the held member.
  for (const auto& [key, value] : members_of(src)) out.insert_or_assign(key.view(), value);
}

json::Value to_value(const json::TypeCodec&, const void* src) { return *static_cast<const json::Value*>(src); }

}  // namespace

constinit const json::Codec<json::Value> kHeldMembersJson{json::TypeCodec{
    "a map", &read_members, &write_object, &to_value, nullptr, &write_members, &members_to_value, nullptr}};

}  // namespace qo::layout

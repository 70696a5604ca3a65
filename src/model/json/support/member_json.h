#pragma once
// Small helpers shared by the paragraph formatting codecs. Include from codec .cpp files only.
#include <optional>
#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/value.h"

namespace qo::model {

// An optional member: null and a missing key read as absent, and absent is never written.
template <auto Member>
constexpr json::FieldDesc optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent);
}

// Inserts `value` under `key` into a value-tree object, or null when it is absent.
template <class T>
void insert_optional_member(json::Object& holder, std::string_view key, const std::optional<T>& value,
                            const json::Codec<T>& codec) {
  holder.insert_or_assign(std::string(key), value ? json::write_value(*value, codec) : json::Value());
}

}  // namespace qo::model

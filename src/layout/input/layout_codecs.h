#pragma once
// Codecs and field helpers shared by the layout input's record codecs. Include from codec .cpp
// files only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"

namespace qo::layout {

inline constexpr auto kOptionalF64 = json::optional_of(json::kF64);
inline constexpr auto kOptionalString = json::optional_of(json::kString);
inline constexpr auto kOptionalBool = json::optional_of(json::kBool);
inline constexpr auto kOptionalI64 = json::optional_of(json::kI64);
inline constexpr auto kOptionalU64 = json::optional_of(json::kU64);
inline constexpr auto kOptionalU8 = json::optional_of(json::kU8);
inline constexpr auto kOptionalValue = json::optional_of(json::kAnyValue);
// Optional members a record keeps in OwnedBoxes.
inline constexpr auto kBoxedF64 = json::boxed_optional_of(json::kF64);
inline constexpr auto kBoxedString = json::boxed_optional_of(json::kString);
inline constexpr auto kBoxedU64 = json::boxed_optional_of(json::kU64);
inline constexpr auto kBoxedValue = json::boxed_optional_of(json::kAnyValue);

// An optional member: null and a missing key read as none, and none is never written. In the
// positional form its place must still be filled unless `may_be_left_off`.
template <auto Member>
constexpr json::FieldDesc optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec,
    bool may_be_left_off = false) {
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent,
                             may_be_left_off);
}

}  // namespace qo::layout

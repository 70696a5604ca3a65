#pragma once
// Field helpers of the display list's record codecs. Include from codec .cpp files only.
#include <optional>
#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"

namespace qo::display {

template <auto Member>
using MemberOf = typename json::MemberTraits<decltype(Member)>::Member;

// A required member: a missing key fails, null is refused.
template <auto Member>
constexpr json::FieldDesc required_field(std::string_view key, const json::Codec<MemberOf<Member>>& codec) {
  return json::field<Member>(key, codec);
}

// An optional member: missing or null is none, none is not written, and the positional form
// may end before it.
template <auto Member>
constexpr json::FieldDesc optional_field(std::string_view key, const json::Codec<MemberOf<Member>>& codec) {
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent, true);
}

// A member with a default: missing keeps the default, null is refused, and the positional
// form may end before it.
template <auto Member>
constexpr json::FieldDesc defaulted_field(std::string_view key, const json::Codec<MemberOf<Member>>& codec) {
  return json::field<Member>(key, codec, json::Presence::Defaulted, json::OnWrite::Always, true);
}

// A list member: missing is empty, null is refused, an empty list is not written.
template <auto Member>
constexpr json::FieldDesc list_field(std::string_view key, const json::Codec<MemberOf<Member>>& codec) {
  return json::field<Member>(key, codec, json::Presence::Defaulted, json::OnWrite::OmitIfAbsent, true);
}

inline constexpr auto kOptionalF64 = json::optional_of(json::kF64);
inline constexpr auto kOptionalString = json::optional_of(json::kString);
inline constexpr auto kOptionalBool = json::optional_of(json::kBool);
inline constexpr auto kOptionalI64 = json::optional_of(json::kI64);
inline constexpr auto kOptionalU64 = json::optional_of(json::kU64);
inline constexpr auto kOptionalU32 = json::optional_of(json::kU32);
inline constexpr auto kOptionalU8 = json::optional_of(json::kU8);
inline constexpr auto kOptionalNumber = json::optional_of(json::kDisplayNumber);
inline constexpr auto kOptionalValue = json::optional_of(json::kAnyValue);
inline constexpr auto kStringList = json::list_of(json::kString);
// Optional members a record keeps in OwnedBoxes.
inline constexpr auto kBoxedString = json::boxed_optional_of(json::kString);
inline constexpr auto kBoxedF64 = json::boxed_optional_of(json::kF64);
inline constexpr auto kBoxedI64 = json::boxed_optional_of(json::kI64);
inline constexpr auto kBoxedU64 = json::boxed_optional_of(json::kU64);
inline constexpr auto kBoxedNumber = json::boxed_optional_of(json::kDisplayNumber);
inline constexpr auto kBoxedValue = json::boxed_optional_of(json::kAnyValue);

}  // namespace qo::display

namespace qo::display {

// A flag: missing is false, null is refused, false is not written.
template <auto Member>
constexpr json::FieldDesc flag_field(std::string_view key) {
  return json::field<Member>(key, json::kBool, json::Presence::Defaulted, json::OnWrite::OmitIfAbsent, true);
}

}  // namespace qo::display

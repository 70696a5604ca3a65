#pragma once
// Union storage for a record whose kinds are held in one std::variant member, so that the record
// itself (not its variant) has the tagged-union codec. Include only from codec .cpp files.
#include <cstddef>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"

namespace qo::structured {

template <auto Member>
constexpr json::UnionOps member_variant_ops() {
  using Traits = json::MemberTraits<decltype(Member)>;
  using Record = typename Traits::Record;
  using Ops = json::VariantOps<typename Traits::Member>;
  return json::UnionOps{
      [](void* storage, std::size_t kind) -> void* {
        return Ops::emplace(&(static_cast<Record*>(storage)->*Member), kind);
      },
      [](const void* storage) { return Ops::index_of(&(static_cast<const Record*>(storage)->*Member)); },
      [](const void* storage, std::size_t kind) {
        return Ops::get(&(static_cast<const Record*>(storage)->*Member), kind);
      }};
}

}  // namespace qo::structured

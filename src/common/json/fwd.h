#pragma once
// Forward declarations of the JSON toolkit, for headers that only name its types.
#include <cstdint>

namespace qo::json {

struct Number;
class Value;
class ValueTree;
class Content;
struct Entry;
struct Position;
class Error;
struct Found;
class TextReader;
class Sink;
class Emitter;
class Input;
struct TypeCodec;
template <class T>
struct Codec;
struct FieldDesc;
struct FlattenDesc;
struct RecordDesc;
struct VariantDesc;
struct UnionDesc;
struct UntaggedDesc;
struct EnumDesc;

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

}  // namespace qo::json

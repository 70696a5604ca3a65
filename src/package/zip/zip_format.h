#pragma once
// The ZIP format as both the archive reader and the package writer use it: record signatures,
// fixed record sizes and field offsets, and the limits a package is held to.
#include <cstddef>
#include <cstdint>

namespace qo::zip {

inline constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
inline constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
inline constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
inline constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
inline constexpr std::uint32_t kZip64EndRecordSignature = 0x06064b50;
inline constexpr std::uint16_t kZip64ExtraField = 0x0001;

// Fixed parts of the records, without their names, extra fields and comments.
inline constexpr std::size_t kSignatureSize = 4;
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndRecordSize = 22;
inline constexpr std::size_t kZip64LocatorSize = 20;
inline constexpr std::size_t kZip64EndRecordSize = 56;
inline constexpr std::size_t kMaxCommentSize = 0xFFFF;

// Where the name length stands in a local header (the extra field length follows it), and the
// comment length in an end record.
inline constexpr std::size_t kLocalHeaderNameSizeOffset = 26;
inline constexpr std::size_t kEndRecordCommentSizeOffset = 20;
// Where the directory's size stands in an end record.
inline constexpr std::size_t kEndRecordDirectorySizeOffset = 12;

// A 32-bit size or offset with this value stands for the one in the ZIP64 extra field.
inline constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;

inline constexpr std::uint16_t kEncryptedFlag = 1u << 0;
inline constexpr std::uint16_t kUtf8NameFlag = 1u << 11;
inline constexpr std::uint16_t kStoredMethod = 0;
inline constexpr std::uint16_t kDeflatedMethod = 8;

inline constexpr std::uint64_t MAX_ZIP_ENTRIES = 5000;
inline constexpr std::uint64_t MAX_INFLATED_BYTES = 536870912;
// The largest package read at all: the kept entries inflate to at most MAX_INFLATED_BYTES, and as
// much again leaves room for any headers, names and compression overhead a writer adds. A file
// of a path is refused on its size before it is read.
inline constexpr std::uint64_t MAX_PACKAGE_BYTES = 2 * MAX_INFLATED_BYTES;

}  // namespace qo::zip

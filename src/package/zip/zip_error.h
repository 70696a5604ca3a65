#pragma once
// Failures of the ZIP archive reader. Each kind has a fixed display prefix; the detail after it is
// the reader's own wording.
#include <cstdint>
#include <string>

namespace qo::zip {

struct ZipError {
  enum class Kind {
    Io,                      // reading entry data failed: truncated, corrupt stream, bad checksum
    InvalidArchive,          // the archive's structure is damaged
    UnsupportedArchive,      // a valid feature this reader does not offer (encryption, spanning)
    UnsupportedCompression,  // a compression method other than stored and DEFLATE
  };
  Kind kind;
  std::string detail;
  std::uint16_t method = 0;  // UnsupportedCompression: the method number

  static ZipError io(std::string detail) { return {Kind::Io, std::move(detail)}; }
  static ZipError invalid(std::string detail) { return {Kind::InvalidArchive, std::move(detail)}; }
  static ZipError unsupported(std::string detail) {
    return {Kind::UnsupportedArchive, std::move(detail)};
  }
  static ZipError compression(std::uint16_t method_number) {
    return {Kind::UnsupportedCompression, {}, method_number};
  }

  std::string message() const;
};

}  // namespace qo::zip

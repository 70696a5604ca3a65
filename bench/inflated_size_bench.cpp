// The real inflated-size limit: a package whose entries inflate to one byte more than
// 536870912 bytes in total is refused after inflating at most one byte past the limit, and
// exactly the limit opens.
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "package/reader/parts/package_entries.h"
#include "package/zip/zip_format.h"

namespace {

// The compressed bytes together with the checksum of the uncompressed ones; both ZIP headers of an
// entry need the two.
struct Deflated {
  std::string data;
  std::uint32_t crc;
};

// Raw DEFLATE of `size` zero bytes, fed in 1 MiB pieces.
Deflated deflate_zeros(std::uint64_t size) {
  z_stream stream{};
  // Negative window bits make zlib write a bare DEFLATE stream without its own header and trailer,
  // which is the form ZIP method 8 stores.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  const std::string chunk(1 << 20, '\0');
  Deflated result{{}, static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0))};
  char out[1 << 16];
  std::uint64_t left = size;
  int status = Z_OK;
  // Ends only when zlib reports the end of the stream. A size of 0 still works: the first pass
  // feeds nothing and already asks to finish.
  while (status != Z_STREAM_END) {
    const std::uint64_t take = left < chunk.size() ? left : chunk.size();
    // zlib only reads its input, so the cast is sound and the same block of zeros can be fed again
    // for every piece.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
    stream.avail_in = static_cast<uInt>(take);
    result.crc = static_cast<std::uint32_t>(
        crc32(result.crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(take)));
    left -= take;
    // The count left is reduced first, so the last piece itself carries Z_FINISH. For 1 MiB plus
    // one byte, the first piece goes in with Z_NO_FLUSH and the second, one byte long, with
    // Z_FINISH.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled output buffer may mean that more output is waiting, so deflate is called
    // again until it leaves space.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      status = deflate(&stream, flush);
      result.data.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return result;
}

// Appends the low n bytes of the value, least significant first, as ZIP stores numbers: 0x04034b50
// with n = 4 becomes 50 4b 03 04. Higher bytes are dropped.
void put(std::string& s, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// An archive of DEFLATE entries of zero bytes with the given inflated sizes.
std::string zero_archive(const std::vector<std::uint64_t>& sizes) {
  std::string zip, directory;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Deflated deflated = deflate_zeros(sizes[i]);
    const std::string name = "part" + std::to_string(i) + ".bin";
    // Taken before the local header is appended, because the directory entry must point at the
    // start of that header.
    const std::uint64_t offset = zip.size();
    put(zip, 0x04034b50, 4), put(zip, 20, 2), put(zip, 0, 2), put(zip, 8, 2), put(zip, 0, 4);
    put(zip, deflated.crc, 4), put(zip, deflated.data.size(), 4), put(zip, sizes[i], 4);
    put(zip, name.size(), 2), put(zip, 0, 2);
    zip += name + deflated.data;
    // The directory entry repeats the local header's checksum, sizes and name length. It is
    // gathered in a separate string because the directory must follow all entries.
    put(directory, 0x02014b50, 4), put(directory, 20, 2), put(directory, 20, 2);
    put(directory, 0, 2), put(directory, 8, 2), put(directory, 0, 4), put(directory, deflated.crc, 4);
    put(directory, deflated.data.size(), 4), put(directory, sizes[i], 4);
    // The eight zero bytes cover four two-byte fields: extra length, comment length, disk number
    // and internal attributes. The four after them are the external attributes.
    put(directory, name.size(), 2), put(directory, 0, 8), put(directory, 0, 4);
    put(directory, offset, 4);
    directory += name;
  }
  // Must be read before the directory is appended, since the end record stores where the directory
  // begins.
  const std::uint64_t directory_offset = zip.size();
  zip += directory;
  // The entry count is written twice, for this disk and for the whole archive, which are the same
  // in a single-file archive.
  put(zip, 0x06054b50, 4), put(zip, 0, 4), put(zip, sizes.size(), 2), put(zip, sizes.size(), 2);
  put(zip, directory.size(), 4), put(zip, directory_offset, 4), put(zip, 0, 2);
  return zip;
}

// Times only the reading of the entries, as the archive is already built when it arrives. The
// message is replaced on each call with the outcome, or the error text, and the time.
bool opens(const std::string& zip, std::string& message) {
  const auto start = std::chrono::steady_clock::now();
  auto table = qo::reader::read_package_entries(
      {reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  message = (table ? std::string("opened") : table.error().message()) + " in " +
            std::to_string(seconds) + " s";
  return table.has_value();
}

}  // namespace

int main() {
  // Splitting the total over two entries tests the sum: in the second archive neither entry comes
  // near the limit alone, yet together they pass it by one byte.
  const std::uint64_t half = qo::zip::MAX_INFLATED_BYTES / 2;
  std::string message;
  const bool exact = opens(zero_archive({half, half}), message);
  std::printf("exactly the limit: %s\n", message.c_str());
  const bool over = opens(zero_archive({half, half + 1}), message);
  std::printf("one byte more: %s\n", message.c_str());
  return exact && !over ? 0 : 1;
}

#include "package/writer/entry_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace qo::writer {
namespace {

constexpr int kDeflateLevel = 6;
constexpr int kDeflateMemoryLevel = 8;
constexpr std::size_t kDeflateWindowBytes = std::size_t{1} << MAX_WBITS;  // the dictionary a chunk gets
constexpr unsigned kMaxDeflateThreads = 16;

// One chunk of one entry.
struct DeflateJob {
  std::size_t entry = 0;
  std::span<const std::uint8_t> content;  // the whole entry
  std::size_t offset = 0;
  std::size_t length = 0;
  bool last = false;  // ends the entry's stream
  std::vector<std::uint8_t> out;
  std::uint32_t crc = 0;
  bool ok = false;
};

// A level-6 raw DEFLATE compressor reused across the chunks one thread takes.
class ChunkDeflater {
 public:
  ChunkDeflater() {
    ok_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, kDeflateMemoryLevel, Z_DEFAULT_STRATEGY) ==
          Z_OK;
  }
  ChunkDeflater(const ChunkDeflater&) = delete;
  ChunkDeflater& operator=(const ChunkDeflater&) = delete;
  ~ChunkDeflater() {
    if (ok_) deflateEnd(&stream_);
  }

  void run(DeflateJob& job) {
    job.ok = ok_ && compress(job);
    const std::uint8_t* chunk = job.content.data() + job.offset;
    job.crc = static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), chunk, job.length));
  }

 private:
  bool compress(DeflateJob& job) {
    if (deflateReset(&stream_) != Z_OK) return false;
    if (job.offset > 0) {
      const std::size_t window = std::min(job.offset, kDeflateWindowBytes);
      if (deflateSetDictionary(&stream_, job.content.data() + job.offset - window, static_cast<uInt>(window)) !=
          Z_OK) {
        return false;
      }
    }
    // The bound holds a finished stream; a sync flush adds an empty stored block.
    job.out.resize(deflateBound(&stream_, static_cast<uLong>(job.length)) + 16);
    stream_.next_in = const_cast<Bytef*>(job.content.data() + job.offset);
    stream_.avail_in = static_cast<uInt>(job.length);
    std::size_t written = 0;
    const int flush = job.last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
      stream_.next_out = job.out.data() + written;
      stream_.avail_out = static_cast<uInt>(job.out.size() - written);
      const int status = deflate(&stream_, flush);
      written = job.out.size() - stream_.avail_out;
      if (status == Z_STREAM_END) break;
      if (status != Z_OK && status != Z_BUF_ERROR) return false;
      if (stream_.avail_out != 0) {
        if (!job.last && stream_.avail_in == 0) break;  // the flush completed
        if (status == Z_BUF_ERROR) return false;       // no progress possible
      }
      job.out.resize(job.out.size() * 2 + 64);
    }
    job.out.resize(written);
    job.out.shrink_to_fit();  // keep only the compressed bytes while the other chunks run
    return true;
  }

  z_stream stream_{};
  bool ok_ = false;
};

std::vector<DeflateJob> deflate_jobs(std::span<const std::span<const std::uint8_t>> contents) {
  std::vector<DeflateJob> jobs;
  for (std::size_t entry = 0; entry < contents.size(); ++entry) {
    const std::span<const std::uint8_t> content = contents[entry];
    std::size_t offset = 0;
    do {
      const std::size_t length = std::min(kDeflateChunkBytes, content.size() - offset);
      DeflateJob job;
      job.entry = entry;
      job.content = content;
      job.offset = offset;
      job.length = length;
      job.last = offset + length == content.size();
      jobs.push_back(std::move(job));
      offset += length;
    } while (offset < content.size());
  }
  return jobs;
}

// Runs the jobs on up to `threads` threads, the caller's among them; one chunk is too little
// work to start a thread for.
void run_deflate_jobs(std::vector<DeflateJob>& jobs, unsigned threads) {
  if (jobs.empty()) return;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    ChunkDeflater deflater;
    for (std::size_t i = next.fetch_add(1); i < jobs.size(); i = next.fetch_add(1)) deflater.run(jobs[i]);
  };
  std::vector<std::thread> workers;
  const std::size_t extra = std::min<std::size_t>(threads, jobs.size()) - 1;
  workers.reserve(extra);
  for (std::size_t i = 0; i < extra; ++i) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running and the caller share the work
    }
  }
  work();
  for (std::thread& worker : workers) worker.join();
}

unsigned thread_count(unsigned max_threads, std::size_t total_bytes) {
  unsigned threads = max_threads != 0 ? max_threads : std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, kMaxDeflateThreads);
  const std::size_t chunks = total_bytes / kDeflateChunkBytes;
  return static_cast<unsigned>(std::clamp<std::size_t>(chunks, 1, threads));
}

}  // namespace

std::expected<std::vector<DeflatedEntry>, std::size_t> deflate_entries(
    std::span<const std::span<const std::uint8_t>> contents, unsigned max_threads) {
  std::vector<DeflateJob> jobs = deflate_jobs(contents);
  std::size_t total_bytes = 0;
  for (const auto content : contents) total_bytes += content.size();
  run_deflate_jobs(jobs, thread_count(max_threads, total_bytes));

  for (const DeflateJob& job : jobs) {
    if (!job.ok) return std::unexpected(job.entry);
  }
  std::vector<DeflatedEntry> entries(contents.size());
  std::size_t first = 0;
  for (DeflatedEntry& entry : entries) {
    std::size_t end = first;
    std::size_t compressed = 0;
    do compressed += jobs[end].out.size();
    while (!jobs[end++].last);
    if (end - first == 1) {
      entry.data = std::move(jobs[first].out);
      entry.crc = jobs[first].crc;
    } else {
      entry.data.reserve(compressed);
      entry.crc = static_cast<std::uint32_t>(crc32_z(0L, Z_NULL, 0));
      for (std::size_t i = first; i < end; ++i) {
        entry.data.insert(entry.data.end(), jobs[i].out.begin(), jobs[i].out.end());
        entry.crc = static_cast<std::uint32_t>(
            crc32_combine(entry.crc, jobs[i].crc, static_cast<z_off_t>(jobs[i].length)));
        std::vector<std::uint8_t>().swap(jobs[i].out);
      }
    }
    first = end;
  }
  return entries;
}

}  // namespace qo::writer

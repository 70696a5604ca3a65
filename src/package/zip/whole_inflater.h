#pragma once
// One whole-buffer DEFLATE decompressor, made once and reused for every entry of an archive
// read, so each entry pays for its own stream and not for setting up a decompressor.
struct libdeflate_decompressor;

namespace qo::zip {

class WholeInflater {
 public:
  WholeInflater();
  ~WholeInflater();
  WholeInflater(const WholeInflater&) = delete;
  WholeInflater& operator=(const WholeInflater&) = delete;

  // Null when the decompressor could not be made; the entry is then read as a stream.
  libdeflate_decompressor* get() const { return decompressor_; }

 private:
  libdeflate_decompressor* decompressor_;
};

}  // namespace qo::zip

// JPEG through libjpeg. Errors, and the warning that data ended early (which would leave a grey
// tail), jump back into the plain setjmp function; other messages go nowhere. Memory and the
// number of progressive scans are bounded so hostile files cannot run away.
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "raster/decode/decoder_gate.h"
#include "raster/decode/exif_orientation.h"

namespace qo::raster::decode {
namespace {

constexpr int jpeg_max_scans = 500;

struct JpegErrorJump {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// The cast works because base is the first member of JpegErrorJump, so common->err and the
// enclosing struct share one address. libjpeg forbids error_exit from returning, so control has to
// leave by longjmp.
void jpeg_error_jumps(j_common_ptr common) { std::longjmp(reinterpret_cast<JpegErrorJump*>(common->err)->jump, 1); }

// Negative levels are warnings and the others are trace output. Corrupt-data warnings other than
// early end of data return normally, so decoding goes on with whatever libjpeg recovers.
void jpeg_message_filter(j_common_ptr common, int level) {
  if (level < 0 && common->err->msg_code == JWRN_JPEG_EOF) jpeg_error_jumps(common);
}

void jpeg_output_ignored(j_common_ptr) {}

// libjpeg calls this monitor while it works, including while it absorbs the scans of a progressive
// file. Scan 500 still passes and scan 501 jumps out.
void jpeg_scan_limit(j_common_ptr common) {
  if (!common->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(common)->input_scan_number > jpeg_max_scans) jpeg_error_jumps(common);
}

// The session belongs to the caller of the setjmp function. Its contents therefore keep their
// values across a longjmp, which locals changed after setjmp would not.
struct JpegSession {
  jpeg_decompress_struct info;
  JpegErrorJump error;
  jpeg_progress_mgr progress;
  const std::uint8_t* data;
  std::size_t size;
  DecoderGate* gate;
  RawImage* out;
};

// APP1 segments can carry things other than Exif, and there may be several, so the search goes on
// until one yields an orientation other than 1. It needs jpeg_save_markers to have been called
// before the header was read, otherwise the list is empty.
int jpeg_orientation(j_decompress_ptr info) {
  for (jpeg_saved_marker_ptr marker = info->marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1) {
      const int orientation = exif_orientation_with_prefix({marker->data, marker->data_length});
      if (orientation != 1) return orientation;
    }
  }
  return 1;
}

// CMYK (inverted when an Adobe marker says so) to RGB by r = (255 − c)(255 − k) / 255.
void jpeg_cmyk_row_to_rgba(const JSAMPLE* in, std::uint8_t* out, std::uint32_t width, bool inverted) {
  for (std::uint32_t x = 0; x < width; ++x, in += 4, out += 4) {
    unsigned ink[4];
    for (int i = 0; i < 4; ++i) ink[i] = inverted ? 255u - in[i] : in[i];
    // Adding 127 before the division rounds to nearest. With c = 100 and k = 50, 155 · 205 =
    // 31775, plus 127 is 31902, and dividing by 255 gives 125.
    for (int i = 0; i < 3; ++i) out[i] = std::uint8_t(((255 - ink[i]) * (255 - ink[3]) + 127) / 255);
    out[3] = 255;
  }
}

void jpeg_row_to_rgba(const JSAMPLE* in, std::uint8_t* out, std::uint32_t width, int components, bool inverted) {
  if (components == 4) return jpeg_cmyk_row_to_rgba(in, out, width, inverted);
  for (std::uint32_t x = 0; x < width; ++x, out += 4) {
    if (components == 1) {
      out[0] = out[1] = out[2] = in[x];
    } else {
      std::memcpy(out, in + std::size_t(x) * 3, 3);
    }
    out[3] = 255;
  }
}

DecodeStatus jpeg_decode_session(JpegSession* s) {
  j_decompress_ptr info = &s->info;
  info->err = jpeg_std_error(&s->error.base);
  s->error.base.error_exit = jpeg_error_jumps;
  s->error.base.emit_message = jpeg_message_filter;
  s->error.base.output_message = jpeg_output_ignored;
  // From here on, an error in any libjpeg call lands in this branch. The session starts zeroed, so
  // destroying is harmless even if creation itself failed. Pixels already written to the output
  // stay there, and the status is what tells the caller to discard them.
  if (setjmp(s->error.jump)) {
    jpeg_destroy_decompress(info);
    return DecodeStatus::Failure;
  }
  jpeg_create_decompress(info);
  // The memory limit and the progress monitor are set after creation, because
  // jpeg_create_decompress builds the memory manager and clears the rest of the struct.
  info->mem->max_memory_to_use = long(max_image_decode_bytes);
  s->progress.progress_monitor = jpeg_scan_limit;
  info->progress = &s->progress;
  jpeg_mem_src(info, s->data, static_cast<unsigned long>(s->size));
  // The length limit covers the largest segment a JPEG marker can describe, so an Exif block is
  // kept whole.
  jpeg_save_markers(info, JPEG_APP0 + 1, 0xffff);
  jpeg_read_header(info, TRUE);

  // libjpeg cannot turn CMYK or YCCK into RGB, so those come out as four-component CMYK and are
  // converted row by row here. Grey stays at one sample per pixel and is spread over three
  // channels later.
  int components = 3;
  if (info->jpeg_color_space == JCS_GRAYSCALE) {
    info->out_color_space = JCS_GRAYSCALE, components = 1;
  } else if (info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK) {
    info->out_color_space = JCS_CMYK, components = 4;
  } else {
    info->out_color_space = JCS_RGB;
  }
  // The gate sees the header's dimensions before jpeg_start_decompress makes its large
  // allocations. Its refusal is passed on unchanged, so the caller can tell it from a decoding
  // failure.
  const DecodeStatus admitted = s->gate->admit(info->image_width, info->image_height, std::uint64_t(components));
  if (admitted != DecodeStatus::Decoded) {
    jpeg_destroy_decompress(info);
    return admitted;
  }
  s->out->orientation = jpeg_orientation(info);
  jpeg_start_decompress(info);
  // The gate admitted the header's size and component count, so the output must match them before
  // rows are written into the allocated pixels.
  if (info->output_width != info->image_width || info->output_height != info->image_height ||
      info->output_components != components || !s->gate->allocate(*s->out)) {
    jpeg_destroy_decompress(info);
    return DecodeStatus::Failure;
  }
  // The row comes from libjpeg's image pool, so jpeg_destroy_decompress frees it on the error path
  // too.
  JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                              info->output_width * JDIMENSION(components), 1);
  const bool inverted = info->saw_Adobe_marker;
  while (info->output_scanline < info->output_height) {
    // The row index is taken before the read, because jpeg_read_scanlines advances
    // output_scanline.
    const JDIMENSION y = info->output_scanline;
    if (jpeg_read_scanlines(info, row, 1) != 1) {
      jpeg_destroy_decompress(info);
      return DecodeStatus::Failure;
    }
    jpeg_row_to_rgba(row[0], s->out->pixels.pixel(0, y), info->output_width, components, inverted);
  }
  jpeg_destroy_decompress(info);
  return DecodeStatus::Decoded;
}

}  // namespace

DecodeStatus decode_jpeg(std::span<const std::uint8_t> bytes, DecoderGate& gate, RawImage& out) {
  JpegSession session{};
  session.data = bytes.data();
  session.size = bytes.size();
  session.gate = &gate;
  session.out = &out;
  return jpeg_decode_session(&session);
}

}  // namespace qo::raster::decode

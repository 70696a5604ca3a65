/*
 * Tests how images get onto a rendered page: finding the source, decoding it through the cache,
 * placing, cropping and outlining it, and charging the work. ImageDocument holds a registry and a
 * cache that outlive single renders, and image_json() writes the primitives that go into a page.
 * Tests read back pixels, the count of skipped images and the error text, which are separate
 * outcomes: a bad picture is skipped, while a bad border fails the page. The crop mask, the
 * decoded image cache and SipHash are also tested on their own.
 */
#include <zlib.h>

#include <gtest/gtest.h>

#include "common/base64.h"
#include "image_fixtures.h"
#include "page_fixture.h"
#include "raster/image/decoded_image_cache.h"
#include "raster/image/image_painting.h"
#include "raster/image/image_registry.h"
#include "raster/painters.h"

namespace qo::raster {
namespace {

using testing::Bytes;
using testing::read_page;
using testing::Rendered;
using testing::rgba_pixels;

constexpr testing::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255},
                        white{255, 255, 255, 255};
using Pixel = std::array<int, 4>;
constexpr Pixel red_px{255, 0, 0, 255}, green_px{0, 255, 0, 255}, blue_px{0, 0, 255, 255},
                yellow_px{255, 255, 0, 255}, white_px{255, 255, 255, 255}, black_px{0, 0, 0, 255};

// Strings go into the JSON as they are, without escaping. `extra` has to start with a comma,
// because it follows the last field directly.
std::string image_json(const std::string& rel_id, int x, int y, int w, int h, const std::string& extra = "") {
  return R"({"kind":"image","relId":")" + rel_id + R"(","x":)" + std::to_string(x) + R"(,"y":)" +
         std::to_string(y) + R"(,"w":)" + std::to_string(w) + R"(,"h":)" + std::to_string(h) + extra + "}";
}

std::string repeated(const std::string& primitive, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? "," : "") + primitive;
  return out;
}

// A registry and cache shared by successive renders, so a test can see what the second page
// reuses. render() hands out pointers to both members. The fixed hash key gives the same cache
// keys in each run.
struct ImageDocument {
  ImageRegistry registry;
  DecodedImageCache cache{SipKey{0x0706050403020100, 0x0f0e0d0c0b0a0908}};

  // Builds the key with image_registry_key(), and the default scope is the document body. Adding
  // the same id again in the same scope replaces its bytes.
  void add(const std::string& rel_id, Bytes bytes, const ImageScope& scope = {}) {
    registry.insert_or_replace(image_registry_key(scope, rel_id), std::move(bytes));
  }
  Rendered render(double width, double height, const std::string& primitives, const std::string& extra = "") {
    return testing::render(read_page(width, height, primitives, extra), RenderResources{&registry, &cache});
  }
};

Bytes one_red_pixel() { return testing::png_rgba(1, 1, rgba_pixels({red})); }
Bytes two_by_two() { return testing::png_rgba(2, 2, rgba_pixels({red, green, blue, yellow})); }

// A blank RGBA PNG of any size, deflated a row at a time so a large one costs no large buffer.
Bytes blank_png(std::uint32_t width, std::uint32_t height) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Appends one PNG chunk: big-endian length, type, data and checksum. The length counts the data
  // alone, while the CRC covers type and data, so `start` is taken after the length is written.
  auto chunk = [&](const char* type, const Bytes& data) {
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(data.size() >> (8 * i)));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, &out[start], uInt(out.size() - start));
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(crc >> (8 * i)));
  };
  Bytes header;
  for (std::uint32_t v : {width, height}) {
    for (int i = 3; i >= 0; --i) header.push_back(std::uint8_t(v >> (8 * i)));
  }
  // Eight bits per sample, colour type 6 (RGBA), then the standard compression and filter methods
  // and no interlacing.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", header);
  z_stream z{};
  deflateInit(&z, 1);
  // One zero filter byte comes before the pixels of each row. At 6000 × 6000 the raw stream is
  // 6000 × 24001 bytes, about 144 MB, yet just one row of it is held at a time.
  const Bytes row(std::size_t(width) * 4 + 1, 0);
  Bytes compressed, buffer(1 << 16);
  // Runs one round more than there are rows. The extra round has no input and uses Z_FINISH, so
  // deflate writes out what it still holds.
  for (std::uint32_t y = 0; y <= height; ++y) {
    z.next_in = const_cast<Bytef*>(row.data());
    z.avail_in = y < height ? uInt(row.size()) : 0;
    const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = buffer.data();
      z.avail_out = uInt(buffer.size());
      deflate(&z, flush);
      // A full buffer means deflate may have more waiting, so the loop goes round again. Just the
      // filled part of the buffer is kept.
      compressed.insert(compressed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0 || z.avail_in > 0);
  }
  deflateEnd(&z);
  chunk("IDAT", compressed);
  chunk("IEND", {});
  return out;
}

TEST(ImageRegistryKey, ScopesPrefixTheRelationshipId) {
  const ImageScope body{}, header{ImageScope::Kind::HeaderFooter, "rId9", false},
      footnotes{ImageScope::Kind::NoteArea, {}, false}, endnotes{ImageScope::Kind::NoteArea, {}, true};
  // The unit separator 0x1f stands between scope and id, so the same id in the body, a header and
  // the notes gives different keys. The hex escape ends before the r, which is not a hex digit.
  EXPECT_EQ(image_registry_key(body, "rId5"), "\x1frId5");
  EXPECT_EQ(image_registry_key(header, "rId5"), "hf:rId9\x1frId5");
  EXPECT_EQ(image_registry_key(footnotes, "rId5"), "footnotes\x1frId5");
  EXPECT_EQ(image_registry_key(endnotes, "rId5"), "endnotes\x1frId5");
}

TEST(PaintImage, SourcesResolveOrCountAsSkipped) {
  const std::string png_base64 = base64_encode(one_red_pixel());
  // Skips count per primitive, not per source: one missing id drawn three times gives 3. A data
  // URL needs exactly `;base64` before the comma and well-formed base64 after it, so the misspelt
  // marker, the missing comma, the bad padding and the leading space are each skipped. An empty
  // media type is fine.
  struct Case {
    std::string primitives;
    bool registered;
    std::uint64_t skipped;
    bool painted;
  } cases[] = {
      {repeated(image_json("rId9", 0, 0, 10, 10), 3), false, 3, false},
      {image_json("rId9", 0, 0, 10, 10), true, 0, true},
      {image_json("data:image/png,AAAA", 0, 0, 10, 10), false, 1, false},
      {image_json("data:image/png;base64," + png_base64, 0, 0, 10, 10), false, 0, true},
      {image_json("data:;base64," + png_base64, 0, 0, 10, 10), false, 0, true},
      {image_json("data:image/png;base64", 0, 0, 10, 10), false, 1, false},
      {image_json("data:image/png;base64x," + png_base64, 0, 0, 10, 10), false, 1, false},
      {image_json("data:image/png;base64,A===", 0, 0, 10, 10), false, 1, false},
      {image_json("data:image/png;base64, " + png_base64, 0, 0, 10, 10), false, 1, false},
  };
  for (const Case& c : cases) {
    ImageDocument doc;
    if (c.registered) doc.add("rId9", one_red_pixel());
    const Rendered page = doc.render(20, 20, c.primitives);
    ASSERT_EQ(page.error, "") << c.primitives;
    EXPECT_EQ(page.skipped_images, c.skipped) << c.primitives;
    // The point lies inside the 10 × 10 box. White is the bare page, so a skipped picture leaves
    // no trace and, as the empty error shows, does not stop the page.
    EXPECT_EQ(page.at(5, 5), c.painted ? red_px : white_px) << c.primitives;
  }
}

TEST(PaintImage, HeaderRegionsLookUpTheirOwnScope) {
  const std::string header = R"(,"header":{"kind":"header","rId":"rId7","y":0,"height":20,"primitives":[)" +
                             image_json("rId5", 0, 0, 10, 10) + "]}";
  // The header names the same id as the body, but the two belong to different scopes. The lookup
  // must not fall back to the body's picture; it counts a skip instead.
  ImageDocument body_only;
  body_only.add("rId5", one_red_pixel());
  EXPECT_EQ(body_only.render(20, 20, "", header).skipped_images, 1u);

  ImageDocument scoped;
  scoped.add("rId5", one_red_pixel(), ImageScope{ImageScope::Kind::HeaderFooter, "rId7", false});
  const Rendered page = scoped.render(20, 20, "", header);
  EXPECT_EQ(page.error, "");
  EXPECT_EQ(page.skipped_images, 0u);
  EXPECT_EQ(page.at(5, 5), red_px);
}

TEST(PaintImage, PlacementRotationFlipAndCrop) {
  // The flip comes before the rotation. With both, the rows red green / blue yellow first become
  // green red / yellow blue, and a clockwise quarter turn then gives yellow green / blue red. Half
  // opacity over the white page leaves 127 in the channels the colour lacks, and the clip group
  // keeps the left column.
  struct Case {
    std::string extra;
    std::array<Pixel, 4> expected;  // top left, top right, bottom left, bottom right
  } cases[] = {
      {"", {red_px, green_px, blue_px, yellow_px}},
      {R"(,"rotationDeg":90)", {blue_px, red_px, yellow_px, green_px}},
      {R"(,"rotationDeg":90,"flipH":true)", {yellow_px, green_px, blue_px, red_px}},
      {R"(,"flipV":true)", {blue_px, yellow_px, red_px, green_px}},
      {R"(,"contentFrame":{"x":0,"y":0})", {red_px, green_px, blue_px, yellow_px}},
      {R"(,"opacity":0.5)", {Pixel{255, 127, 127, 255}, Pixel{127, 255, 127, 255}, Pixel{127, 127, 255, 255},
                             Pixel{255, 255, 127, 255}}},
      {R"(,"clipGroup":{"clip":{"x":0,"y":0,"w":1,"h":2}})", {red_px, white_px, blue_px, white_px}},
  };
  for (const Case& c : cases) {
    ImageDocument doc;
    doc.add("rId1", two_by_two());
    const Rendered page = doc.render(2, 2, image_json("rId1", 0, 0, 2, 2, c.extra));
    ASSERT_EQ(page.error, "") << c.extra;
    EXPECT_EQ((std::array<Pixel, 4>{page.at(0, 0), page.at(1, 0), page.at(0, 1), page.at(1, 1)}), c.expected)
        << c.extra;
  }

  ImageDocument doc;
  // Half of the eight source pixels go into a box four wide, so the scale is 1. The crop must end
  // exactly at pixel 4, with no blue at the edge.
  doc.add("rId1", testing::png_rgba(8, 1, rgba_pixels({red, red, red, red, blue, blue, blue, blue})));
  const std::string crop_right = R"(,"crop":{"top":0,"right":0.5,"bottom":0,"left":0})";
  const Rendered cropped = doc.render(8, 1, image_json("rId1", 0, 0, 4, 1, crop_right));
  ASSERT_EQ(cropped.error, "");
  for (std::uint32_t x = 0; x < 8; ++x) EXPECT_EQ(cropped.at(x, 0), x < 4 ? red_px : white_px) << x;

  // Left and right crops of one half each leave no width. That is a valid request to draw nothing,
  // so it is neither an error nor a skip.
  const std::string nothing_left = R"(,"crop":{"top":0,"right":0.5,"bottom":0,"left":0.5})";
  const Rendered empty = doc.render(8, 1, image_json("rId1", 0, 0, 4, 1, nothing_left));
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.skipped_images, 0u);
  EXPECT_EQ(empty.at(0, 0), white_px);

  // The content frame replaces the box field by field: only the width here.
  const Rendered framed = doc.render(8, 1, image_json("rId1", 0, 0, 4, 1, R"(,"contentFrame":{"w":8})"));
  // At the frame's width of 8 the picture keeps its own scale and turns blue at pixel 4. In the
  // box's width of 4, pixel 3 would already be blue.
  EXPECT_EQ(framed.at(3, 0), red_px);
  EXPECT_EQ(framed.at(4, 0), blue_px);
}

TEST(PaintImage, DecodesOncePerPageAndRemembersFailures) {
  ImageDocument doc;
  // The signature is that of a PNG, so a decode is attempted and fails on what follows.
  Bytes broken{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
  doc.add("rId1", broken);
  doc.add("rId2", broken);  // the same bytes under another id are the same picture
  const std::string twice = image_json("rId1", 0, 0, 5, 5) + "," + image_json("rId2", 5, 5, 5, 5);
  EXPECT_EQ(doc.render(10, 10, twice).skipped_images, 2u);
  EXPECT_EQ(doc.cache.decode_count(), 1u);
  // The second render skips both primitives again without another attempt: the cache keeps the
  // failure across pages, and the count stays at 1.
  EXPECT_EQ(doc.render(10, 10, twice).skipped_images, 2u);
  EXPECT_EQ(doc.cache.decode_count(), 1u);

  doc.add("rId3", two_by_two());
  doc.render(10, 10, image_json("rId3", 0, 0, 2, 2));
  const Rendered again = doc.render(10, 10, image_json("rId3", 0, 0, 2, 2));
  // One decode for the broken bytes and one for rId3, although rId3 was drawn on two pages.
  EXPECT_EQ(doc.cache.decode_count(), 2u);
  EXPECT_EQ(again.at(1, 1), yellow_px);
}

TEST(PaintImage, PixelLimitsPerImageAndPerPage) {
  ImageDocument doc;
  // 36 million pixels are refused even with nothing else on the page.
  doc.add("huge", blank_png(6000, 6000));
  EXPECT_EQ(doc.render(10, 10, image_json("huge", 0, 0, 10, 10)).skipped_images, 1u);

  // 25 million pixels pass the limit for one picture. Two of them fit on a page, but the third
  // would bring the total to 75 million.
  const Bytes large = blank_png(5000, 5000);
  for (const char* id : {"a", "b", "c"}) {
    Bytes distinct = large;
    distinct.insert(distinct.end(), id, id + 1);  // trailing bytes make three distinct sources
    doc.add(id, std::move(distinct));
  }
  const std::string three = image_json("a", 0, 0, 10, 10) + "," + image_json("b", 0, 0, 10, 10) + "," +
                            image_json("c", 0, 0, 10, 10);
  EXPECT_EQ(doc.render(10, 10, three).skipped_images, 1u);
  // The same picture is drawn when it is alone on a page. Running out of page allowance must
  // therefore not be remembered in the cache as a failed decode.
  EXPECT_EQ(doc.render(10, 10, image_json("c", 0, 0, 10, 10)).skipped_images, 0u);

  // A box without height is decoded and charged but neither drawn nor skipped.
  ImageDocument flat;
  flat.add("rId1", one_red_pixel());
  const Rendered page = flat.render(10, 10, image_json("rId1", 0, 0, 10, 0));
  EXPECT_EQ(page.skipped_images, 0u);
  EXPECT_EQ(flat.cache.decode_count(), 1u);
  EXPECT_EQ(page.at(0, 0), white_px);
}

TEST(PaintImage, BorderAndRevisionOutlines) {
  // The box runs from 10 to 30, and a 2-pixel outline centred on its edge covers 9 to 11. Pixel 9
  // shows the outline and pixel 8 stays clear. The picture is white, so the outline is the one
  // thing that can colour them.
  struct Case {
    std::string extra;
    std::string error;
    Pixel on_edge;  // just outside the box's left edge, where a 2-pixel outline reaches
  } cases[] = {
      {R"(,"border":{"width":2})", "", black_px},
      {R"(,"border":{"width":0})", "", white_px},
      {R"(,"border":{"color":"#ff0000"})", "", white_px},
      {R"(,"border":{"width":2,"color":"#0000ff"})", "", blue_px},
      {R"(,"border":{"width":2,"shadow":1})", "unsupported image border field: shadow", white_px},
      {R"(,"border":7)", "image border must be an object", white_px},
      {R"(,"border":{"width":2,"style":"bogus"})", "unsupported shape dash style: bogus", white_px},
      {R"(,"border":{"width":2,"dash":[1,1],"style":"bogus"})", "", black_px},
      {R"(,"border":{"width":2,"dash":"1 1"})", "visual field must be a number array", white_px},
      {R"(,"border":{"width":2,"dash":[1]})", "invalid stroke dash pattern", white_px},
      {R"(,"border":{"width":"2"})", "visual field must be a number", white_px},
      {R"(,"revision":{"author":"a","date":"d","revisionId":"1","kind":"ins"})", "", Pixel{46, 125, 50, 255}},
      {R"(,"revision":{"author":"a","date":"d","revisionId":"1","kind":"del"})", "", Pixel{198, 40, 40, 255}},
  };
  for (const Case& c : cases) {
    ImageDocument doc;
    doc.add("rId1", testing::png_rgba(1, 1, rgba_pixels({white})));
    const Rendered page = doc.render(40, 40, image_json("rId1", 10, 10, 20, 20, c.extra));
    EXPECT_EQ(page.error, c.error) << c.extra;
    // A failed render is checked by its message alone, and its pixels are not read.
    if (!c.error.empty()) continue;
    EXPECT_EQ(page.at(9, 19), c.on_edge) << c.extra;
    EXPECT_EQ(page.at(8, 19), white_px) << c.extra;
  }

  // A deletion also strikes the picture from bottom left to top right.
  ImageDocument doc;
  doc.add("rId1", testing::png_rgba(1, 1, rgba_pixels({white})));
  const auto del = doc.render(40, 40, image_json("rId1", 10, 10, 20, 20,
                                                 R"(,"revision":{"author":"a","date":"d","revisionId":"1","kind":"del"})"));
  // The strike runs from (10, 30) to (30, 10), along x + y = 40. The centre of pixel (20, 19) is
  // 20.5 + 19.5 = 40, right on it, while (14, 14) lies well off.
  EXPECT_EQ(del.at(20, 19), (Pixel{198, 40, 40, 255}));
  EXPECT_EQ(del.at(14, 14), white_px);
}

TEST(PaintImage, DashedBorderChargesItsSegments) {
  ImageDocument doc;
  doc.add("rId1", one_red_pixel());
  // 2 × (w + h) of one-pixel dashes is far more than the page's work budget allows.
  const std::string border = R"(,"border":{"width":1,"dash":[0.000001,0.000001]})";
  EXPECT_EQ(doc.render(10, 10, image_json("rId1", 0, 0, 10, 10, border)).error,
            "page exceeds its 33554432 byte render work budget");
}

TEST(PaintImage, OversizedDataUrlIsSkippedWithoutDecoding) {
  display::ImagePrimitive image;
  // The 44739244 characters would decode to 33554433 bytes, one more than 32 MiB. They are valid
  // base64 in a whole number of groups, so size is the reason for the skip.
  image.rel_id = "data:image/png;base64," + std::string(44739244, 'A');
  image.w = json::Number::from_f64(10.0);
  image.h = json::Number::from_f64(10.0);
  DecodedImageCache cache(SipKey{1, 2});
  RasterContext context;
  auto page = Pixmap::create(10, 10);
  // The draw call itself succeeds, since an unusable picture is not an error. No registry is
  // passed, because a data URL carries its own bytes.
  ASSERT_TRUE(draw_primitive(context, *page, image, RenderResources{nullptr, &cache}, ImageScope{}));
  EXPECT_EQ(context.skipped_images, 1u);
  EXPECT_EQ(context.decode_totals.decoded_bytes, 0u);
  EXPECT_EQ(cache.size(), 1u);  // remembered as a failure
}

TEST(CropClipMask, CachedPerPageUnlessAnIncomingMaskIsMultipliedIn) {
  CropMaskCache cache;
  cache.byte_limit = 1 << 20;
  RenderBudget budget{.work_limit = 1 << 20, .paint = {}};
  // The box covers pixels 2 to 5 in both directions, so (3, 3) is fully inside and (0, 0) outside.
  // A mask for a 10 × 10 page takes 100 bytes, and the same amount is charged as work.
  const ImageBox box{2, 2, 4, 4};
  auto first = crop_clip_mask(10, 10, box, Transform{}, nullptr, cache, budget);
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)->data[3 * 10 + 3], 255);
  EXPECT_EQ((*first)->data[0], 0);
  EXPECT_EQ(budget.work_used, 100u);
  auto hit = crop_clip_mask(10, 10, box, Transform{}, nullptr, cache, budget);
  EXPECT_EQ(hit->get(), first->get());
  EXPECT_EQ(budget.work_used, 100u);  // a hit charges nothing

  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(crop_clip_mask(10, 10, ImageBox{float(i), 0, 1, 1}, Transform{}, nullptr, cache, budget));
  }
  // Twenty-one different boxes have been asked for, but the cache stops at 16 entries, even though
  // 1 MiB would hold far more masks of this size.
  EXPECT_EQ(cache.entries.size(), 16u);
  EXPECT_EQ(cache.bytes, 1600u);
  EXPECT_EQ(budget.text_mask_charged, 1700u);  // high-water mark of one new mask beside the cached ones

  Mask incoming = *Mask::create(10, 10);
  std::fill(incoming.data.begin(), incoming.data.end(), std::uint8_t{128});
  auto multiplied = crop_clip_mask(10, 10, box, Transform{}, &incoming, cache, budget);
  ASSERT_TRUE(multiplied);
  // Coverage is multiplied with the same rounding as premultiplied colour: (255 × 128 + 127) / 255
  // = 128. Where the box has no coverage, the result stays 0 whatever the incoming mask holds.
  EXPECT_EQ((*multiplied)->data[3 * 10 + 3], (255 * 128 + 127) / 255);
  EXPECT_EQ((*multiplied)->data[0], 0);
  EXPECT_NE(multiplied->get(), first->get());
  EXPECT_EQ(cache.entries.size(), 16u);

  CropMaskCache small;
  small.byte_limit = 250;  // two masks of 100 bytes
  // The third mask would make 300 bytes, over the limit of 250, so an older one goes. The newest
  // entry sits at the front of the list.
  for (int i = 0; i < 3; ++i) crop_clip_mask(10, 10, ImageBox{float(i), 0, 1, 1}, Transform{}, nullptr, small, budget);
  EXPECT_EQ(small.entries.size(), 2u);
  EXPECT_EQ(small.entries.front().rect[0], 2.0f);

  // The new mask needs 100 units of work and 50 are allowed, so it is refused with the same
  // wording as the page budget error.
  RenderBudget tight{.work_limit = 50, .paint = {}};
  EXPECT_EQ(crop_clip_mask(10, 10, box, Transform{}, nullptr, small, tight).error(),
            "page exceeds its 50 byte render work budget");
  // Adding x and width overflows float to infinity. The box must be reported as invalid instead of
  // producing a mask from it.
  EXPECT_EQ(crop_clip_mask(10, 10, ImageBox{3e38f, 0, 3e38f, 1}, Transform{}, &incoming, small, budget).error(),
            "invalid image crop rectangle");
}

TEST(DecodedImageCacheTest, EvictsBySmallestTickAndRemembersFailures) {
  DecodedImageCache cache(SipKey{1, 2}, 1000);
  auto image = [](std::uint32_t pixels) {
    return std::make_shared<const Pixmap>(*Pixmap::create(pixels, 1));  // 4 bytes per pixel
  };
  // Cost is the pixel bytes plus a fixed 128 per entry: 50 × 4 + 128 = 328. A failure has no
  // pixels but still costs 128, so remembered failures cannot pile up for free.
  cache.insert(1, image(50), {});  // cost 328
  cache.insert(2, image(50), {});
  cache.insert(3, nullptr, {});    // a failure costs 128
  EXPECT_EQ(cache.total_cost(), 328u + 328u + 128u);
  // A touch gives the entry a new tick. Without it, entry 1 would be the oldest and would be
  // evicted in place of 2.
  ASSERT_NE(cache.touch(1), nullptr);  // 1 is now the newest
  cache.insert(4, image(50), {});     // 1112 > 1000: the smallest tick, 2, goes
  EXPECT_TRUE(cache.contains(1));
  EXPECT_FALSE(cache.contains(2));
  EXPECT_TRUE(cache.contains(3));
  EXPECT_EQ(cache.total_cost(), 328u + 128u + 328u);
  // The new cost is 10 × 4 + 128 = 168. If the old 328 were not taken off, repeated replacement
  // would inflate the total and evict entries too early.
  cache.insert(4, image(10), {});  // replacing subtracts the old cost
  EXPECT_EQ(cache.total_cost(), 328u + 128u + 168u);
  // A remembered failure is an entry whose image is null, which differs from a missing entry, for
  // which touch() itself would return null.
  EXPECT_EQ(cache.touch(3)->image, nullptr);

  const std::uint8_t bytes[] = {'a', 'b'};
  // The source kind is part of the hash, so the text of a data URL cannot share an entry with
  // registered bytes that happen to be the same. The key matters too, as the next check shows.
  EXPECT_NE(cache.image_hash(ImageSourceKind::DataUrl, bytes), cache.image_hash(ImageSourceKind::Registered, bytes));
  EXPECT_NE(cache.image_hash(ImageSourceKind::DataUrl, bytes),
            DecodedImageCache(SipKey{1, 3}).image_hash(ImageSourceKind::DataUrl, bytes));
}

TEST(SipHash13, MatchesReferenceVectors) {
  // Key 00..0f over the messages 00, 00 01, … as in the reference test vectors.
  SipHasher13 empty(SipKey{0x0706050403020100, 0x0f0e0d0c0b0a0908});
  std::vector<std::uint8_t> message;
  std::vector<std::uint64_t> hashes;
  // The message grows after it is hashed, so hashes[n] belongs to the first n bytes, and hashes[0]
  // to the empty message.
  for (int length = 0; length < 16; ++length) {
    SipHasher13 hasher(SipKey{0x0706050403020100, 0x0f0e0d0c0b0a0908});
    hasher.update(message);
    hashes.push_back(hasher.finish());
    message.push_back(std::uint8_t(length));
  }
  EXPECT_EQ(empty.finish(), hashes[0]);
  // Feeding in pieces gives the same hash as feeding at once.
  SipHasher13 pieces(SipKey{0x0706050403020100, 0x0f0e0d0c0b0a0908});
  pieces.update(std::span(message).first(3));
  // The pieces hold 3 + 12 = 15 bytes, which is why hashes[15] is the match. The split falls
  // inside an eight-byte word, so the hasher has to carry the unfinished word from one update to
  // the next.
  pieces.update(std::span(message).subspan(3, 12));
  EXPECT_EQ(pieces.finish(), hashes[15]);
  EXPECT_EQ(hashes[0], 0xabac0158050fc4dcull);
}

}  // namespace
}  // namespace qo::raster

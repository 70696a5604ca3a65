#include "package/reader/text_part.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsTextPart, NeedsValidUtf8WithoutZeroBytes) {
  const struct {
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {"<w:document/>", true},
      {"caf\xC3\xA9", true},
      {std::string("a\0b", 3), false},
      {"\xFF\xFE<", false},
      {"caf\xC3", false},
  };
  for (const auto& c : cases) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                              c.bytes.size());
    EXPECT_EQ(qo::reader::is_text_part(bytes), c.text) << c.bytes;
  }
}

}  // namespace

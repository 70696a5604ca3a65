#include "common/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(qo::sha256_hex(std::string_view("abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(qo::sha256_hex(std::string_view("")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // Embedded zero bytes are hashed, not treated as an end.
  EXPECT_NE(qo::sha256_hex(std::string_view("a\0b", 3)), qo::sha256_hex(std::string_view("a")));
}

}  // namespace

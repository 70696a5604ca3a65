/*
 * Pins the digest of a canonical value as the SHA-256 hex of its canonical text: a version line,
 * the compact JSON with sorted keys, and a closing newline. A writer error comes back from both
 * calls.
 */
#include "package/canonical_digest.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/sha256.h"

namespace {

using qo::model::CanonicalValue;

TEST(CanonicalDocumentText, WrapsTheCanonicalJsonInAVersionLine) {
  const CanonicalValue value = CanonicalValue::object(
      {{"b", CanonicalValue::num(1)}, {"a", CanonicalValue::string("x")}});
  auto text = qo::reader::canonical_document_text(value);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "docx-document-canonical-v1\n{\"a\":\"x\",\"b\":1}\n");
  EXPECT_EQ(qo::reader::canonical_document_digest(value), qo::sha256_hex(std::string_view(*text)));
}

// A default-constructed CanonicalValue is written as null, so both results are fixed literals.
// Changing the version line or either newline changes this digest too.
TEST(CanonicalDocumentText, NullHasAFixedDigest) {
  EXPECT_EQ(qo::reader::canonical_document_text(CanonicalValue{}), "docx-document-canonical-v1\nnull\n");
  EXPECT_EQ(qo::reader::canonical_document_digest(CanonicalValue{}),
            "2cc06683b25c87fb82a984a961a8ce832538da895756f36470f059807a00fec7");
}

TEST(CanonicalDocumentText, PassesTheWritersErrorOn) {
  const CanonicalValue value = CanonicalValue::num(std::numeric_limits<double>::infinity());
  auto text = qo::reader::canonical_document_text(value);
  ASSERT_FALSE(text);
  EXPECT_EQ(text.error().kind, qo::model::CanonicalErrorKind::NonFiniteNumber);
  EXPECT_FALSE(qo::reader::canonical_document_digest(value));
}

}  // namespace

// Only text and buffered content can repeat a key; the records refuse a key met twice.
#include <gtest/gtest.h>

#include <string>

#include "common/json/codec.h"
#include "model/json/stories/comment_json.h"
#include "model/json/document/document_body_json.h"
#include "model/json/stories/header_footer_json.h"
#include "model/json/stories/note_json.h"
#include "model/json/document/relationship_json.h"

namespace qo::model {
namespace {

// Reads straight from text, because going through a value tree would lose the repetition. The bare
// message is returned, so expected strings need no position.
template <class T>
std::string text_error(const std::string& text, const json::Codec<T>& codec) {
  auto read = json::read_text(text, codec);
  return read ? std::string("ok") : read.error().message;
}

// The check is on the key and not on its value. A first `done` or `comments` that is null still
// counts as met, and repeating `type` with the same value fails too. If null were treated as not
// yet seen, the second and fourth cases would read without this error.
TEST(PackageDuplicateKeys, SecondKeyFails) {
  EXPECT_EQ(text_error(R"({"type":"f","id":1,"id":2,"noteType":"n","content":[]})", kNoteJson),
            "duplicate field `id`");
  EXPECT_EQ(text_error(R"({"id":1,"author":"A","content":[],"done":null,"done":true})", kCommentJson),
            "duplicate field `done`");
  EXPECT_EQ(text_error(R"({"type":"h","type":"h","hdrFtrType":"d","content":[]})", kHeaderFooterJson),
            "duplicate field `type`");
  EXPECT_EQ(text_error(R"({"content":[],"comments":null,"comments":[]})", kDocumentBodyJson),
            "duplicate field `comments`");
  EXPECT_EQ(text_error(R"({"id":"r","id":"r","type":"t","target":"x"})", kRelationshipJson),
            "duplicate field `id`");
}

}  // namespace
}  // namespace qo::model

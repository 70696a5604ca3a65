// Opening 100000 comments by 100000 distinct authors, each with its paragraph id, an entry in each
// companion part (replies chained to the comment before, every third one done) and its range
// marks in the body.
#include <cstdio>
#include <string>

#include "bench_package.h"

namespace {

// Writes five XML parts about the same comments, opens them as one package and prints what
// describe counts in the result. The parts are joined by keys that must match: the body and the
// comments share the decimal id, the comments, the extended part and the id part share para_id,
// and the id and extensible parts share the durable id. The counts are printed but not checked;
// only a failed open makes the run fail.
constexpr int kComments = 100000;

std::string para_id(int i) {
  char text[9];
  // Adding one keeps the id from being zero: 0 gives 00000001 and 99999 gives 000186A0, eight
  // digits and the terminator filling the nine bytes.
  std::snprintf(text, sizeof text, "%08X", i + 1);
  return text;
}

std::string comments() {
  std::string xml = "<w:comments>";
  for (int i = 0; i < kComments; ++i) {
    xml += "<w:comment w:id=\"" + std::to_string(i) + "\" w:author=\"Author " +
           std::to_string(i) + "\" w:initials=\"A\"><w:p w14:paraId=\"" + para_id(i) +
           "\"><w:r><w:t>Comment " + std::to_string(i) + "</w:t></w:r></w:p></w:comment>";
  }
  return xml + "</w:comments>";
}

std::string comments_extended() {
  std::string xml = "<w15:commentsEx>";
  for (int i = 0; i < kComments; ++i) {
    xml += "<w15:commentEx w15:paraId=\"" + para_id(i) + "\"";
    // A comment with an odd index answers the even one before it, as 5 answers 4, so threads are
    // pairs and 50000 replies are written.
    if (i % 2 == 1) xml += " w15:paraIdParent=\"" + para_id(i - 1) + "\"";
    // The std::string is needed because two plain character pointers cannot be added.
    xml += std::string(" w15:done=\"") + (i % 3 == 0 ? "1" : "0") + "\"/>";
  }
  return xml + "</w15:commentsEx>";
}

std::string comments_ids() {
  std::string xml = "<w16cid:commentsIds>";
  for (int i = 0; i < kComments; ++i) {
    xml += "<w16cid:commentId w16cid:paraId=\"" + para_id(i) + "\" w16cid:durableId=\"" +
           std::to_string(100000000 + i) + "\"/>";
  }
  return xml + "</w16cid:commentsIds>";
}

std::string comments_extensible() {
  std::string xml = "<w16cex:commentsExtensible>";
  for (int i = 0; i < kComments; ++i) {
    xml += "<w16cex:commentExtensible w16cex:durableId=\"" + std::to_string(100000000 + i) +
           "\" w16cex:dateUtc=\"2024-01-01T00:00:00Z\"/>";
  }
  return xml + "</w16cex:commentsExtensible>";
}

std::string document() {
  std::string body = "<w:document><w:body><w:p>";
  for (int i = 0; i < kComments; ++i) {
    const std::string id = std::to_string(i);
    // All ranges lie in one paragraph, one after another, each around a single run.
    body += "<w:commentRangeStart w:id=\"" + id + "\"/><w:r><w:t>x</w:t></w:r><w:commentRangeEnd w:id=\"" +
            id + "\"/><w:r><w:commentReference w:id=\"" + id + "\"/></w:r>";
  }
  return body + "</w:p></w:body></w:document>";
}

std::string describe(const qo::reader::ParsedPackage& parsed) {
  const auto& found = parsed.document.package.document.comments;
  if (!found) return "no comments";
  std::size_t replies = 0, resolved = 0;
  double highest_palette = 0;
  for (const auto& comment : *found) {
    replies += comment.parent_id.has_value();
    resolved += comment.done == true;
    if (comment.palette_index > highest_palette) highest_palette = comment.palette_index;
  }
  return std::to_string(found->size()) + " comments, " + std::to_string(replies) + " replies, " +
         std::to_string(resolved) + " resolved, highest palette index " +
         std::to_string(static_cast<long long>(highest_palette));
}

}  // namespace

int main() {
  // Default limits but for the XML events of the five parts together.
  qo::package::ParseLimits limits;
  limits.xmlEvents = 64000000;
  // The package is built before time_open starts its clock, so only the open is timed.
  const double seconds = qo::bench::time_open(
      "100000 comments by 100000 authors",
      qo::bench::stored_package({{"word/document.xml", document()},
                                 {"word/comments.xml", comments()},
                                 {"word/commentsExtended.xml", comments_extended()},
                                 {"word/commentsIds.xml", comments_ids()},
                                 {"word/commentsExtensible.xml", comments_extensible()}}),
      limits, describe);
  // The peak belongs to the whole process, so it includes building the parts as well as opening
  // them.
  qo::bench::print_peak_memory();
  return seconds >= 0 ? 0 : 1;
}

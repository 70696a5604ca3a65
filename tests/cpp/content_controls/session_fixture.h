/*
 * Builds editing documents for tests from lists of text runs and embeds. The builder functions
 * make plain values without touching a document; Session then writes each list as one shared text
 * under the root map "stories", with one write transaction per story. Tests open their read
 * transaction after the stories are written.
 */
#pragma once
// Read sessions written item by item into an editing document, for the walk and collection tests.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "edit/core/editing_doc.h"
#include "edit/crdt/any.h"
#include "edit/crdt/doc.h"
#include "edit/source/source_view.h"

namespace content_controls_test {

using qo::crdt::Any;
using qo::crdt::AnyMap;

struct Text {
  std::string text;
  AnyMap attributes = {};
};
// An embed whose shared map holds `entries` ("_kind" among them).
struct Embed {
  AnyMap entries;
  AnyMap attributes = {};
};
using Item = std::variant<Text, Embed>;

// Without a para_id no paraId key is written, which leaves the paragraph part of a control id
// empty, as in body||0.
inline Embed pilcrow(std::optional<std::string> para_id, AnyMap more = {}, AnyMap attributes = {}) {
  more.set("_kind", Any::text("pilcrow"));
  if (para_id) more.set("paraId", Any::text(*para_id));
  return Embed{std::move(more), std::move(attributes)};
}

inline Embed embed(std::string kind, AnyMap entries = {}, AnyMap attributes = {}) {
  entries.set("_kind", Any::text(std::move(kind)));
  return Embed{std::move(entries), std::move(attributes)};
}

// An inline control with text content items.
inline Embed inline_control(AnyMap properties, std::vector<Any> content = {}) {
  qo::crdt::AnyArray items;
  for (Any& item : content) items.push_back(std::move(item));
  properties.set("content", Any::array(std::move(items)));
  return embed("sdt", std::move(properties));
}

inline Any text_item(std::string text) { return Any::map(AnyMap{{"kind", Any::text("text")}, {"text", Any::text(std::move(text))}}); }

struct Session {
  qo::edit::EditingDoc document;

  void story(const std::string& key, const std::vector<Item>& items) {
    auto txn = document.doc().write({});
    auto stories = *txn.root_map("stories");
    auto text = stories.set_text(txn, key);
    std::uint32_t at = 0;
    for (const Item& item : items) {
      if (const auto* run = std::get_if<Text>(&item)) {
        text.insert(txn, at, run->text, run->attributes);
        // The position advances by bytes for text and by one for an embed. The runs in the tests
        // are ASCII, where bytes, characters and UTF-16 units give the same count.
        at += static_cast<std::uint32_t>(run->text.size());
      } else {
        const auto& object = std::get<Embed>(item);
        auto map = text.insert_embed_map(txn, at, object.attributes);
        for (const auto& entry : object.entries) map.set(txn, entry.key.str(), entry.value);
        ++at;
      }
    }
  }

  // Tests go on filling the record through the returned pointer after it is attached. A session on
  // which this is not called has no source, which one test relies on.
  std::shared_ptr<qo::source::SourceRecord> record() {
    auto source = std::make_shared<qo::source::SourceRecord>();
    document.set_source(source);
    return source;
  }
};

}  // namespace content_controls_test

/*
 * Fills a fresh editing document from a source view and ties the result back to the package it
 * came from. Stories are created empty, their chunks are built and then written together; after
 * that the recorded positions are resolved, comment writes are watched, and the source record is
 * stored in the document. Matching comes last, because it reads both the written stories and the
 * stored record. It pairs controls that the record lists as ambiguous with the controls collected
 * from the session.
 */
#include "edit/read_session.h"

#include <utility>

#include "edit/content_controls/story_control_collection.h"
#include "edit/core/content_control_block.h"
#include "edit/seed/seed_anchors.h"
#include "edit/seed/story_chunks.h"

namespace qo::edit {

namespace {

// The controls of the session's stories, in collection order, unlisted ones included; none when
// the collection is refused.
std::optional<std::vector<ListedControl>> list_session_controls(EditingDoc& document, const crdt::Txn& txn) {
  auto collection = controls::collect_story_controls(document, txn);
  // A refused collection does not fail the session: the caller simply matches nothing.
  if (!collection) return std::nullopt;
  std::vector<ListedControl> listed;
  listed.reserve(collection->controls.size());
  for (controls::CollectedControl& control : collection->controls) {
    crdt::AnyMap attributes;
    // Names and values are taken out of the collection, which is local and dropped on return, so
    // the values can be moved instead of copied.
    for (auto& [key, value] : control.properties) attributes.set(key, std::move(value));
    listed.push_back(ListedControl{std::move(control.story), std::move(attributes), std::move(control.node),
                                   std::move(control.source_para_id),
                                   std::holds_alternative<controls::control_position::Raw>(control.position),
                                   control.shared_part});
  }
  return listed;
}

// A missing value and one that is not text are both passed on as none, so such controls share one
// key. The text is normalized so that it can be compared with the keys of the record's groups.
std::string listed_properties_key(const ListedControl& control) {
  const crdt::Any* value = control.attributes.find("rawPropertiesXml");
  const crdt::AnyText* text = value != nullptr ? value->if_text() : nullptr;
  return normalize_sdt_properties_xml(text != nullptr ? std::optional<std::string_view>(text->view()) : std::nullopt);
}

// The callback holds its own share of the set, so the set lives as long as the observer does.
// Without a comments root nothing is watched and the set stays empty.
void watch_comment_writes(EditingDoc& document, const std::shared_ptr<source::CommentWriteSet>& set) {
  const crdt::ReadTxn txn = document.doc().read();
  std::optional<crdt::MapRef> comments = txn.root_map("comments");
  if (!comments) return;
  comments->observe_deep(txn, kCommentWritesObserverKey,
                         [set](const crdt::Txn& changed, const std::vector<crdt::DeepEvent>& events) {
                           record_comment_writes(*set, changed, events);
                         });
}

void match_session_controls(EditingDoc& document) {
  std::shared_ptr<source::SourceRecord> record = document.source_snapshot();
  // Collecting the controls walks the session's stories, so it is skipped when no group is
  // ambiguous.
  if (record == nullptr || record->ambiguous_control_groups.empty()) return;
  const crdt::ReadTxn txn = document.doc().read();
  auto listed = list_session_controls(document, txn);
  if (!listed) return;
  record->embed_control_content.set(match_listed_controls(*listed, *record));
}

}  // namespace

source::EmbedControlContent::Map match_listed_controls(std::span<const ListedControl> listed,
                                                       const source::SourceRecord& record) {
  // The groups hold pointers into `listed`, in listing order; that order is what the comparison by
  // position below relies on.
  source::ControlGroupMap<std::vector<const ListedControl*>> groups;
  for (const ListedControl& control : listed) {
    if (control.shared_part || control.raw_position) continue;
    std::optional<std::string> part = source::story_source_part(record, control.story);
    if (!part) continue;
    source::ControlGroupKey key{std::move(*part), listed_properties_key(control)};
    // Groups that the record does not call ambiguous are left out. The key is moved only after the
    // test has used it.
    if (record.ambiguous_control_groups.contains(key)) groups[std::move(key)].push_back(&control);
  }
  source::EmbedControlContent::Map matched;
  for (const auto& [key, recorded] : record.ambiguous_control_groups) {
    auto group = groups.find(key);
    // A difference in length rejects the whole group: with 3 recorded and 2 listed, nothing tells
    // which one is absent, and pairing by position could give a control another's summary.
    if (group == groups.end() || group->second.size() != recorded.size()) continue;
    bool identities_agree = true;
    for (std::size_t i = 0; i < recorded.size() && identities_agree; ++i) {
      const auto& listed_identity = group->second[i]->source_identity;
      // Both identities must be present and equal. Recorded A, B against listed B, A fails at the
      // first position, and no control of that group is matched.
      identities_agree = listed_identity && recorded[i].para_id && *listed_identity == *recorded[i].para_id;
    }
    if (!identities_agree) continue;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      // A control without a map identity cannot be a key of the result; it is passed over while
      // the others of its group are still matched.
      if (!group->second[i]->identity) continue;
      matched.insert_or_assign(*group->second[i]->identity,
                               source::ControlContentSummary{recorded[i].samples, recorded[i].has_tracked_changes,
                                                             recorded[i].has_non_text_content,
                                                             recorded[i].properties_diverge});
    }
  }
  return matched;
}

void record_comment_writes(source::CommentWriteSet& set, const crdt::Txn&, const std::vector<crdt::DeepEvent>& events) {
  set.record([&](std::set<source::CommentWriteSet::Entry>& entries) {
    for (const crdt::DeepEvent& event : events) {
      // Events on anything but a map are ignored, such as edits inside a text.
      if (!std::holds_alternative<crdt::MapRef>(event.target)) continue;
      // An empty path is the comments map itself, so its changed keys are comment ids. A path of
      // just "7" is that comment's own map: a change of its key "done" is recorded as "7" with
      // "done".
      if (event.path.empty()) {
        for (const crdt::KeyChange& change : event.keys) entries.emplace(change.key, std::nullopt);
      } else if (event.path.size() == 1 && std::holds_alternative<std::string>(event.path[0])) {
        const std::string& comment_id = std::get<std::string>(event.path[0]);
        for (const crdt::KeyChange& change : event.keys) entries.emplace(comment_id, change.key);
      }
    }
  });
}

std::expected<std::vector<std::string>, StorySeedError> build_read_session(
    EditingDoc& document, source::SourceView seeded, std::shared_ptr<const PackageIdScan> package_scan,
    seed::FontNames font_names) {
  {  // the keys go once the stories exist: a document may hold tens of thousands of cell stories
    // The keys are copied, since the records are still needed whole when the chunks are built
    // below.
    std::vector<std::string> keys;
    keys.reserve(seeded.seeding.story_records.size());
    for (const seed::StoryRecord& story : seeded.seeding.story_records) keys.push_back(story.key);
    if (auto created = document.insert_stories(keys, EditingDoc::StoryStart::Empty); !created)
      return std::unexpected(StorySeedError{std::move(created.error())});
  }

  seed::SharedAttributes attributes;  // borrowed by the operations until they are written
  std::vector<std::pair<std::string, ChunkList>> written;
  written.reserve(seeded.seeding.story_records.size());
  for (seed::StoryRecord& story : seeded.seeding.story_records) {
    // Each record is consumed here, and the key comes back with the chunks. All chunks are built
    // before any is written, so a failure in a later story leaves the stories empty.
    auto chunks = seed::build_story_chunks(std::move(story), &document.doc().value_arena(), font_names, &attributes);
    if (!chunks) return std::unexpected(StorySeedError{chunks.error()});
    seeded.fonts.merge(chunks->fonts);
    written.emplace_back(std::move(chunks->story_key), std::move(chunks->operations));
  }
  // The rest of the seeding is not read again: it goes before the stories are written, so the
  // written document does not grow beside it.
  { [[maybe_unused]] const seed::Seeder spent = std::move(seeded.seeding); }
  if (auto wrote = write_content_control_block(document, std::move(written), EditOrigin::Local); !wrote)
    return std::unexpected(StorySeedError{std::move(wrote.error())});

  // The record is held apart from `seeded` and completed before the document receives it. Anchors
  // are resolved after the write because they refer to content that the write creates.
  std::shared_ptr<source::SourceRecord> record = std::move(seeded.source);
  seed::resolve_seed_anchors(record->seed_tables, document);
  // Watched only from here on, so the comment records the seeding wrote are not listed.
  auto comment_writes = std::make_shared<source::CommentWriteSet>();
  watch_comment_writes(document, comment_writes);
  record->comment_writes = std::move(comment_writes);
  // Both slots are set after the last step that can fail, which is how a failed load leaves them
  // untouched. A null scan leaves the identity slot as it is.
  if (package_scan != nullptr) document.package_identities().set(std::move(package_scan));
  document.set_source(std::move(record));
  // This must follow set_source: it fetches the record through the document and returns at once
  // when there is none.
  match_session_controls(document);
  return std::vector<std::string>(seeded.fonts.begin(), seeded.fonts.end());
}

}  // namespace qo::edit

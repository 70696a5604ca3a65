/*
 * Gives the pictures, links, headers and footers of a document model their entries in the
 * package's relationships parts. The picture and hyperlink passes share run_owner_pass, which
 * groups the stories by the part they are written to, opens one RelationshipsEditor per part, lets
 * a handler choose an id for each picture or link, and stores the editor. The passes for
 * watermarks and for header and footer registration drive editors directly. An error ends a pass
 * at once, and parts stored before it stay in the package as they are.
 */
#include "package/writer/relationship_passes.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "model/watermark.h"
#include "package/reader/content/inline_readers.h"
#include "package/reader/parts/part_paths.h"
#include "package/writer/content_types.h"
#include "package/writer/image_data_url.h"
#include "package/writer/relationships_editor.h"
#include "package/writer/save_error.h"
#include "package/writer/story_links.h"

namespace qo::writer {
namespace {

using PassResult = std::expected<void, SaveError>;

// The notes parts are taken at fixed paths, whereas header and footer parts are found through
// their relationships.
constexpr std::string_view kLinkedFootnotesPart = "word/footnotes.xml";
constexpr std::string_view kLinkedEndnotesPart = "word/endnotes.xml";
constexpr std::string_view kHeaderContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
constexpr std::string_view kFooterContentType = "application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml";

bool is_internal(const model::Relationship& relationship) {
  return relationship.target_mode != model::TargetMode::External;
}

// The stories written to one part, and that part.
struct StoryOwner {
  std::string part;
  // Borrowed from the SaveRequest. The passes update blocks through these pointers, so the
  // request's note, header and footer lists must not be resized while an owner list is in use.
  std::vector<std::vector<model::BlockContent>*> stories;
};

// Main part, footnotes (separators first), endnotes, then each header and footer the main part
// reaches; notes parts without notes are left out.
std::expected<std::vector<StoryOwner>, SaveError> story_owners(SaveRequest& request,
                                                               const RelationshipIndex& index,
                                                               std::string_view main_path) {
  std::vector<StoryOwner> owners;
  owners.push_back({std::string(main_path), {&request.document.content}});
  const auto notes_owner = [&](std::string_view part, std::vector<model::Note>& separators,
                               std::vector<model::Note>& notes) {
    StoryOwner owner{std::string(part), {}};
    for (auto* list : {&separators, &notes}) {
      for (model::Note& note : *list) owner.stories.push_back(&note.content);
    }
    if (!owner.stories.empty()) owners.push_back(std::move(owner));
  };
  notes_owner(kLinkedFootnotesPart, request.footnote_separators, request.footnotes);
  notes_owner(kLinkedEndnotesPart, request.endnote_separators, request.endnotes);
  for (auto* list : {&request.headers, &request.footers}) {
    for (model::HeaderFooterEntry& entry : *list) {
      // Comparing the list's address tells headers from footers, which decides the relationship
      // type the entry's key must lead to. An entry that leads to no such part yields no owner, so
      // its pictures and links are not visited.
      auto path = story_part_path(index, entry.key, list == &request.headers, main_path);
      if (!path) return std::unexpected(std::move(path.error()));
      if (*path) owners.push_back({std::move(**path), {&entry.record.content}});
    }
  }
  return owners;
}

// The largest N of the part names "word/media/image{N}.{ext}" so far.
std::uint64_t media_counter_start(const PackageParts& parts) {
  std::uint64_t counter = 0;
  for (const std::string_view name : parts.part_names()) counter = media_image_number(counter, name);
  return counter;
}

// One store serves a whole pass, so part numbers do not repeat between owners. The extensions it
// gathers are handed to write_content_types once the pass is done.
struct MediaStore {
  std::uint64_t counter = 0;
  std::vector<std::string> extensions;  // in order of first use

  // Writes the picture as the next media part; gives its package path.
  std::string put(PackageParts& parts, DecodedImage image) {
    // Counting up before use puts the first new name one past the largest number found: with
    // image7.jpeg in the package, a new PNG becomes word/media/image8.png, as the numbering does
    // not depend on the extension.
    ++counter;
    // The path has to be built before the extension is moved into the list below.
    std::string path = "word/media/image" + std::to_string(counter) + "." + image.extension;
    parts.put_part(path, std::move(image.bytes));
    if (std::ranges::find(extensions, image.extension) == extensions.end()) {
      extensions.push_back(std::move(image.extension));
    }
    return path;
  }
};

// Data-URL pictures without a relationship become media parts related from the editor's part.
// A picture held twice by the model (a field's result kept both as runs and as structured
// content) shares one relationship.
class PictureRegistrar final : public StoryLinkHandler {
 public:
  // The editor comes last because run_owner_pass appends it to the extra arguments. A registrar
  // lives for one owner, since the ids it remembers mean something only in that owner's
  // relationships part; a picture used in two parts is therefore stored once for each.
  PictureRegistrar(PackageParts& parts, MediaStore& media, RelationshipsEditor& editor)
      : parts_(parts), media_(media), editor_(editor) {}

  std::expected<std::optional<std::string>, SaveError> picture(const model::Image& image) override {
    // A picture that already names a relationship, has no source, or has a source other than a
    // data URL gets no new id.
    if (!image.r_id.empty() || !image.src || !is_data_url(*image.src)) return std::nullopt;
    // Pictures are matched by the address of their record, not by their bytes, so a repeat is
    // recognised without decoding. Equal pictures held in separate records become separate media
    // parts.
    const void* data = image.src->record();
    if (const auto seen = by_data_.find(data); seen != by_data_.end()) return seen->second;
    auto decoded = decode_image_data_url(*image.src);
    if (!decoded) return std::unexpected(std::move(decoded.error()));
    std::string id = editor_.next_id();
    const std::string path = media_.put(parts_, std::move(*decoded));
    if (auto added = editor_.add(id, kImageRelationshipType, editor_.target_for(path), false); !added) {
      return std::unexpected(std::move(added.error()));
    }
    by_data_.emplace(data, id);
    return std::optional<std::string>(std::move(id));
  }

  std::optional<std::optional<std::string>> hyperlink(const model::Hyperlink&) override { return std::nullopt; }

 private:
  PackageParts& parts_;
  MediaStore& media_;
  RelationshipsEditor& editor_;
  std::unordered_map<const void*, std::string> by_data_;  // by ImageData::record()
};

// External hyperlinks point at a relationship whose target is their address: the one they name
// when it matches, else an opened one to that address, else a new one.
class HyperlinkRegistrar final : public StoryLinkHandler {
 public:
  explicit HyperlinkRegistrar(RelationshipsEditor& editor) : editor_(editor) {}

  std::expected<std::optional<std::string>, SaveError> picture(const model::Image&) override {
    return std::nullopt;
  }

  // The outer optional tells whether the link's id changes at all; the inner one holds the new id,
  // or nothing when the link is to lose the one it has.
  std::optional<std::optional<std::string>> hyperlink(const model::Hyperlink& link) override {
    // A link with a non-empty anchor keeps whatever id it has, even if it carries an address too.
    if (link.anchor && !link.anchor->empty()) return std::nullopt;
    const std::string* current = link.r_id ? editor_.opened_target(*link.r_id) : nullptr;
    if (!link.href) {
      // Without an address there is nothing to create a relationship from. An id that was not in
      // the part when it was opened is dropped; one that was there stays.
      if (current == nullptr && link.r_id) return std::optional<std::string>();
      return std::nullopt;
    }
    // The reader gives a link the address of its relationship with stray white space removed;
    // such a link still points at that relationship.
    if (current != nullptr && (*current == *link.href || reader::screen_link_target(*current) == link.href)) {
      return std::nullopt;
    }
    // Only relationships present when the part was opened are reused. Two new links to the same
    // address, met in one pass, therefore get a relationship each.
    std::optional<std::string> id = editor_.opened_hyperlink_to(*link.href);
    if (!id) {
      id = editor_.next_id();
      if (auto added = editor_.add(*id, kHyperlinkRelationshipType, *link.href, true); !added) {
        failure_ = std::move(added.error());
        return std::nullopt;
      }
    }
    // A fresh id can happen to equal a dangling one the link already carried; the new relationship
    // then satisfies the link as it stands.
    if (id == link.r_id) return std::nullopt;
    return id;
  }

  // The return type of hyperlink() has no room for an error, so a failed add is kept here and
  // run_owner_pass picks it up after the story has been walked.
  std::optional<SaveError> failure_;

 private:
  RelationshipsEditor& editor_;
};

// Runs one handler per story owner over its stories, storing each relationships part that
// gained something.
template <class Handler, class... Extra>
PassResult run_owner_pass(SaveRequest& request, const RelationshipIndex& index, PackageParts& parts,
                          Extra&... extra) {
  auto owners = story_owners(request, index, parts.main_part_path());
  if (!owners) return std::unexpected(std::move(owners.error()));
  for (StoryOwner& owner : *owners) {
    RelationshipsEditor editor = RelationshipsEditor::open(parts, std::move(owner.part));
    // A new handler per owner keeps remembered ids from crossing into another part, while the
    // extra arguments are references and carry state such as the media counter from owner to
    // owner.
    Handler handler(extra..., editor);
    for (std::vector<model::BlockContent>* story : owner.stories) {
      if (auto updated = update_story_links(*story, handler); !updated) return updated;
      // Needs if constexpr because PictureRegistrar has no failure_ member; it returns its errors
      // through picture().
      if constexpr (std::is_same_v<Handler, HyperlinkRegistrar>) {
        if (handler.failure_) return std::unexpected(std::move(*handler.failure_));
      }
    }
    // Reached only when all stories of the owner succeeded. Storing before the next owner is
    // opened matters when two entries lead to the same part: the second editor has to start from
    // what the first one added.
    editor.store(parts);
  }
  return {};
}

}  // namespace

RelationshipIndex index_relationships(const std::vector<model::Relationship>& relationships) {
  RelationshipIndex index;
  // Keys are views of the ids and values point into the vector, so the relationship list must
  // outlive the index and stay unmodified.
  for (const model::Relationship& relationship : relationships) index[relationship.id] = &relationship;
  return index;
}

std::expected<std::optional<std::string>, SaveError> story_part_path(
    const RelationshipIndex& index, const std::string& key, bool header, std::string_view main_path) {
  const auto found = index.find(key);
  if (found == index.end()) return std::nullopt;
  const model::Relationship& relationship = *found->second;
  // The type must agree with the kind of entry: a header entry whose key names a footer
  // relationship counts as not written, without an error.
  if (relationship.type != (header ? kHeaderRelationshipType : kFooterRelationshipType) ||
      relationship.target.empty() || !is_internal(relationship)) {
    return std::nullopt;
  }
  auto path = reader::resolve_target_path(main_path, relationship.target);
  if (!path) return std::unexpected(std::move(path.error()));
  return std::optional<std::string>(std::move(*path));
}

PassResult write_image_relationships(SaveRequest& request, const RelationshipIndex& index, PackageParts& parts) {
  MediaStore media{media_counter_start(parts), {}};
  PackageParts& target = parts;
  // The package goes in twice, once for the template's own use and once as the first constructor
  // argument of PictureRegistrar.
  if (auto done = run_owner_pass<PictureRegistrar>(request, index, parts, target, media); !done) return done;
  return write_content_types(parts, media.extensions);
}

PassResult write_hyperlink_relationships(SaveRequest& request, const RelationshipIndex& index, PackageParts& parts) {
  return run_owner_pass<HyperlinkRegistrar>(request, index, parts);
}

// Covers picture watermarks of headers only. The picture is taken from media_path if set, else
// from a data URL; a watermark with neither is skipped.
PassResult write_document_relationships(const SaveRequest& request, const RelationshipIndex& index,
                                        PackageParts& parts) {
  // The counter is worked out anew from the package, so media parts stored by an earlier pass are
  // taken into account.
  MediaStore media{media_counter_start(parts), {}};
  std::unordered_map<const void*, std::string> media_by_data;  // by ImageData::record()
  // Editors stay open for the whole loop, keyed by header part, so a second entry for the same
  // part sees the ids and targets added for the first.
  std::map<std::string, RelationshipsEditor> editors;
  for (const model::HeaderFooterEntry& entry : request.headers) {
    const auto* mark = entry.record.watermark ? std::get_if<model::watermark::Picture>(&*entry.record.watermark)
                                              : nullptr;
    if (mark == nullptr) continue;
    auto path = story_part_path(index, entry.key, true, parts.main_part_path());
    if (!path) return std::unexpected(std::move(path.error()));
    if (!*path) continue;
    auto slot = editors.find(**path);
    if (slot == editors.end()) slot = editors.emplace(**path, RelationshipsEditor::open(parts, **path)).first;
    RelationshipsEditor& editor = slot->second;
    const bool has_id = mark->rel_id && !mark->rel_id->empty();
    // An id the part already holds is kept without comparing what it points at.
    if (has_id && editor.holds_id(*mark->rel_id)) continue;

    std::string media_path;
    if (mark->media_path) {
      // Only the file name counts: both "logo.png" and "a/b/logo.png" give word/media/logo.png,
      // and a path ending in a slash leaves no name and is skipped. No picture bytes are written
      // on this branch.
      const std::size_t slash = mark->media_path->rfind('/');
      const std::string_view file =
          slash == std::string::npos ? std::string_view(*mark->media_path)
                                     : std::string_view(*mark->media_path).substr(slash + 1);
      if (file.empty()) continue;
      media_path = "word/media/" + std::string(file);
    } else if (mark->data_url && is_data_url(*mark->data_url)) {
      // Headers sharing one picture record share one media part, though each header part still
      // needs its own relationship to it.
      const void* data = mark->data_url->record();
      if (const auto known = media_by_data.find(data); known != media_by_data.end()) {
        media_path = known->second;
      } else {
        auto decoded = decode_image_data_url(*mark->data_url);
        if (!decoded) return std::unexpected(std::move(decoded.error()));
        media_path = media.put(parts, std::move(*decoded));
        media_by_data.emplace(data, media_path);
      }
    } else {
      continue;
    }
    if (editor.id_for_part(media_path)) continue;
    // A picture named by an id the part lacks gets its relationship under that id, so the
    // header's image data points at it.
    std::string id = has_id ? *mark->rel_id : editor.next_id();
    if (auto added = editor.add(std::move(id), kImageRelationshipType, editor.target_for(media_path), false);
        !added) {
      return added;
    }
    // Stored after each addition, so a header part that gains nothing is not stored at all; the
    // editor remains usable for later entries.
    editor.store(parts);
  }
  return write_content_types(parts, media.extensions);
}

PassResult register_header_footer_parts(const SaveRequest& request, PackageParts& parts) {
  std::vector<const model::Relationship*> collected;
  for (const model::Relationship& relationship : request.relationships) {
    const bool story = relationship.type == kHeaderRelationshipType || relationship.type == kFooterRelationshipType;
    if (story && is_internal(relationship) && !relationship.target.empty()) collected.push_back(&relationship);
  }
  if (collected.empty()) return {};
  // If the content types cannot be opened, the overrides are left out and the relationships are
  // still added.
  if (auto content_types = ContentTypesEditor::open(parts)) {
    for (const model::Relationship* relationship : collected) {
      auto path = reader::resolve_target_path(parts.main_part_path(), relationship->target);
      if (!path) return std::unexpected(std::move(path.error()));
      // Override names start at the package root with a slash, so word/header1.xml is looked up as
      // /word/header1.xml.
      const std::string part_name = "/" + *path;
      if (content_types->has_override(part_name)) continue;
      const bool header = relationship->type == kHeaderRelationshipType;
      if (auto added = content_types->add_override(part_name, header ? kHeaderContentType : kFooterContentType);
          !added) {
        return added;
      }
    }
    content_types->store(parts);
  }
  RelationshipsEditor editor = RelationshipsEditor::open(parts, parts.main_part_path());
  for (const model::Relationship* relationship : collected) {
    // An id already in the main part is left alone, so registering the same relationships again
    // adds nothing. New ones keep the model's id and target text.
    if (editor.holds_id(relationship->id)) continue;
    if (auto added = editor.add(relationship->id, relationship->type, relationship->target, false); !added) {
      return added;
    }
  }
  editor.store(parts);
  return {};
}

PassResult check_selective_header_footer_parts(const SaveRequest& request, const PackageParts& parts) {
  for (const model::Relationship& relationship : request.relationships) {
    const bool story = relationship.type == kHeaderRelationshipType || relationship.type == kFooterRelationshipType;
    // Unlike in register_header_footer_parts, an empty target is not passed over here; it goes
    // through path resolution like the others.
    if (!story || !is_internal(relationship)) continue;
    auto path = reader::resolve_target_path(parts.main_part_path(), relationship.target);
    if (!path) return std::unexpected(std::move(path.error()));
    if (!parts.get_part(*path)) {
      return std::unexpected(save_error_owned("selective save cannot register new header/footer part " + *path));
    }
  }
  return {};
}

}  // namespace qo::writer

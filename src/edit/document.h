#pragma once
// What an opened document holds for its whole life: the model, the kept package entries, the
// source digest, the rendering resources, the id repairs made at open and the edit stamp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/core/edit_origin.h"
#include "edit/paragraph_identity.h"
#include "edit/rendering_resources.h"
#include "model/document_body.h"
#include "model/parsed_docx.h"
#include "package/reader/package_entry.h"

namespace qo::edit {

struct Document {
  model::ParsedDocx model;
  // Each section of the body with its blocks: the body's own block handles, shared.
  std::optional<std::vector<model::Section>> sections;
  std::vector<reader::PackageEntry> entries;
  std::string source_digest;
  RenderingResources resources;
  RestampMap restamp_map;
  std::string author = "python";
  std::string timestamp = "1970-01-01T00:00:00.000Z";
  EditOrigin origin = EditOrigin::Local;
};

}  // namespace qo::edit

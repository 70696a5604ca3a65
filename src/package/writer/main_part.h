#pragma once
// The regenerated roots of the main document, header and footer parts: their fixed namespace
// declarations, the opened root's own attributes replayed, the merged mc:Ignorable list, and the
// main part rendered from the body.
#include <span>
#include <string>
#include <string_view>

#include "model/document_body.h"
#include "model/raw_attribute.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

inline constexpr std::string_view kXmlDeclaration =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// The twenty standard declarations of the main, header and footer roots, joined by single
// spaces, less those of prefixes the opened root bound to another namespace: the bindings keep
// those, written by `write_root_bindings`.
std::string root_namespace_declarations(std::span<const model::RawAttribute> bindings);

// Whether the opened root bound w14 to another namespace than Word's.
bool rebinds_w14(std::span<const model::RawAttribute> bindings);

// Whether the opened root's attribute is its markup-compatibility Ignorable list: mc:Ignorable,
// or the Ignorable attribute of another prefix that the root binds to that namespace.
bool is_ignorable_list(const model::RawAttribute& attribute, std::span<const model::RawAttribute> bindings);
bool has_ignorable_list(std::span<const model::RawAttribute> bindings);

// The opened root's attributes that can be written: each as a space, the name and the escaped
// value; names other than ASCII letters, digits, "-", ".", ":" and "_" are dropped, and so are
// the Ignorable lists, which `merged_ignorable_attribute` writes as one.
std::string write_root_bindings(std::span<const model::RawAttribute> bindings);

// " mc:Ignorable=\"...\"": the eight default prefixes, then each prefix of the opened lists that
// the root declares (a standard prefix, or one bound by a written xmlns: binding).
std::string merged_ignorable_attribute(std::span<const model::RawAttribute> bindings);

// The whole main part: declaration, w:document root, the body's blocks and final section.
WriteResult render_main_part(const model::DocumentBody& body, SerializerContext& context);

}  // namespace qo::writer

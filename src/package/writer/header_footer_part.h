#pragma once
// A header or footer part regenerated from its record: the root with the main part's
// declarations, the watermark paragraph (a VML text path or picture behind the page) and the
// blocks.
#include "model/header_footer.h"
#include "package/writer/serialize/serializer_context.h"

namespace qo::writer {

// The root is w:hdr for a header and w:ftr for a footer, whatever the record's type text says.
WriteResult write_header_footer_part(const model::HeaderFooter& record, bool header,
                                     SerializerContext& context);

// The watermark paragraph alone; empty for a picture without a relationship id.
std::string write_watermark_paragraph(const model::Watermark& watermark);

}  // namespace qo::writer

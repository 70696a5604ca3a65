/*
 * Builds the whole text of a footnotes or endnotes part in two steps: first the notes into a body,
 * then the root element around it. A note with kept markup is checked and copied; any other is
 * written from the model, its start tag here and its content through write_block_list. All notes
 * share one SerializerContext and are written in the order given. The first failure ends the call
 * with its error, so a caller gets a complete part or none.
 */
#include "package/writer/notes_part.h"

#include <algorithm>

#include "package/writer/main_part.h"
#include "package/writer/serialize/block_writer.h"
#include "xml/fragment_validation.h"
#include "xml/number_format.h"
#include "xml/xml_escape.h"

namespace qo::writer {
namespace {

// Adjacent literals join with nothing between them, so each line but the last ends with a space
// inside its quotes. The whole has no space at either end; whoever writes it adds the one before
// it.
constexpr std::string_view kNoteRootNamespaces =
    R"(xmlns:wpc="http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas" )"
    R"(xmlns:cx="http://schemas.microsoft.com/office/drawing/2014/chartex" )"
    R"(xmlns:cx1="http://schemas.microsoft.com/office/drawing/2015/9/8/chartex" )"
    R"(xmlns:cx2="http://schemas.microsoft.com/office/drawing/2015/10/21/chartex" )"
    R"(xmlns:cx3="http://schemas.microsoft.com/office/drawing/2016/5/9/chartex" )"
    R"(xmlns:cx4="http://schemas.microsoft.com/office/drawing/2016/5/10/chartex" )"
    R"(xmlns:cx5="http://schemas.microsoft.com/office/drawing/2016/5/11/chartex" )"
    R"(xmlns:cx6="http://schemas.microsoft.com/office/drawing/2016/5/12/chartex" )"
    R"(xmlns:cx7="http://schemas.microsoft.com/office/drawing/2016/5/13/chartex" )"
    R"(xmlns:cx8="http://schemas.microsoft.com/office/drawing/2016/5/14/chartex" )"
    R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
    R"(xmlns:aink="http://schemas.microsoft.com/office/drawing/2016/ink" )"
    R"(xmlns:am3d="http://schemas.microsoft.com/office/drawing/2017/model3d" )"
    R"(xmlns:o="urn:schemas-microsoft-com:office:office" )"
    R"(xmlns:oel="http://schemas.microsoft.com/office/2019/extlst" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math" )"
    R"(xmlns:v="urn:schemas-microsoft-com:vml" )"
    R"(xmlns:wp14="http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
    R"(xmlns:w10="urn:schemas-microsoft-com:office:word" )"
    R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml" )"
    R"(xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml" )"
    R"(xmlns:w16cex="http://schemas.microsoft.com/office/word/2018/wordml/cex" )"
    R"(xmlns:w16cid="http://schemas.microsoft.com/office/word/2016/wordml/cid" )"
    R"(xmlns:w16="http://schemas.microsoft.com/office/word/2018/wordml" )"
    R"(xmlns:w16du="http://schemas.microsoft.com/office/word/2023/wordml/word16du" )"
    R"(xmlns:w16sdtdh="http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash" )"
    R"(xmlns:w16sdtfl="http://schemas.microsoft.com/office/word/2024/wordml/sdtformatlock" )"
    R"(xmlns:w16se="http://schemas.microsoft.com/office/word/2015/wordml/symex" )"
    R"(xmlns:wpg="http://schemas.microsoft.com/office/word/2010/wordprocessingGroup" )"
    R"(xmlns:wpi="http://schemas.microsoft.com/office/word/2010/wordprocessingInk" )"
    R"(xmlns:wne="http://schemas.microsoft.com/office/word/2006/wordml" )"
    R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape")";

// Each prefix named here must also be declared in kNoteRootNamespaces, since an mc:Ignorable that
// names an undeclared prefix makes the markup invalid.
constexpr std::string_view kNoteRootIgnorable =
    R"(mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh w16sdtfl w16du wp14")";

}  // namespace

std::string_view note_root_namespaces() { return kNoteRootNamespaces; }
std::string_view note_root_ignorable() { return kNoteRootIgnorable; }

// The pointers in `notes` must not be null. Both names go into the tags unescaped and without
// their prefix: "footnote" and "footnotes" give w:footnote elements inside w:footnotes.
WriteResult write_notes_part(std::span<const model::Note* const> notes, std::string_view element_name,
                             std::string_view root_name, SerializerContext& context) {
  std::string body;
  for (const model::Note* note : notes) {
    // Kept markup enters the part as plain text, so it is checked before it is appended. The
    // note's type, id, bindings and content in the model are not consulted for it.
    if (note->verbatim_xml) {
      if (auto checked = xml::validate_raw_fragment(*note->verbatim_xml, "w", element_name); !checked) {
        return std::unexpected(std::move(checked.error()));
      }
      body += *note->verbatim_xml;
      continue;
    }
    body += "<w:";
    body += element_name;
    // "normal" is the default of w:type, so it is left out; a "separator" note gets
    // w:type="separator" before its id.
    if (note->note_type != "normal") {
      body += " w:type=\"";
      xml::escape_xml_attribute_into(note->note_type, body);
      body += '"';
    }
    body += " w:id=\"";
    body += xml::format_xml_number(note->id);
    body += '"';
    // The start tag is still open here: the bindings and the merged mc:Ignorable are attributes
    // and must be written before the closing bracket.
    body += write_root_bindings(note->custom_root_bindings);
    const bool ignorable = has_ignorable_list(note->custom_root_bindings);
    if (ignorable) body += merged_ignorable_attribute(note->custom_root_bindings);
    body += '>';
    // The object needs its name: it then lives to the end of this pass and is in place while
    // write_block_list uses the same context. An unnamed temporary would be gone before that call.
    const RootW14Binding w14(context, rebinds_w14(note->custom_root_bindings));
    auto written = write_block_list(note->content, context);
    if (!written) return written;
    body += *written;
    body += "</w:";
    body += element_name;
    body += '>';
  }
  std::string out;
  // The 200 leaves room for the declaration, the root tags and the ignorable list. It is only a
  // reservation, so longer text costs another allocation and nothing else.
  out.reserve(body.size() + kNoteRootNamespaces.size() + 200);
  out += kXmlDeclaration;
  out += "<w:";
  out += root_name;
  out += ' ';
  out += kNoteRootNamespaces;
  out += ' ';
  out += kNoteRootIgnorable;
  out += '>';
  out += body;
  out += "</w:";
  out += root_name;
  out += '>';
  return out;
}

}  // namespace qo::writer

"""Builders of small packages whose one construct repeats N times, for checking that a call's cost
grows linearly with N and that a limit of 1 stops it early; linear_cost_bench.py and
small_budget_bench.py time them."""
import io
import zipfile

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PR = "http://schemas.openxmlformats.org/package/2006/relationships"
NAMESPACES = f'xmlns:w="{W}" xmlns:r="{R}"'


def _package(document_body, comments=None, numbering=None):
    """A package of the main part holding `document_body` and, when given, a comments part holding
    `comments` (the w:comment elements) and a numbering part."""
    relationships = ""
    parts = {}
    if comments is not None:
        relationships += f'<Relationship Id="rIdComments" Type="{R}/comments" Target="comments.xml"/>'
        parts["word/comments.xml"] = f'<?xml version="1.0"?><w:comments {NAMESPACES}>{comments}</w:comments>'
    if numbering is not None:
        relationships += f'<Relationship Id="rIdNumbering" Type="{R}/numbering" Target="numbering.xml"/>'
        parts["word/numbering.xml"] = f'<?xml version="1.0"?><w:numbering {NAMESPACES}>{numbering}</w:numbering>'
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("word/document.xml", f'<?xml version="1.0" encoding="UTF-8"?><w:document {NAMESPACES}>'
                                              f"<w:body>{document_body}</w:body></w:document>")
        archive.writestr("word/_rels/document.xml.rels",
                         f'<?xml version="1.0"?><Relationships xmlns="{PR}">{relationships}</Relationships>')
        for name, text in parts.items():
            archive.writestr(name, text)
    return buffer.getvalue()


def row_controls(count):
    """`count` one-row tables, each row wrapped in a row-level content control."""
    table = ('<w:tbl><w:tblGrid><w:gridCol w:w="2000"/></w:tblGrid><w:sdt><w:sdtPr><w:tag w:val="row{0}"/>'
             '<w:id w:val="{0}"/></w:sdtPr><w:sdtContent><w:tr><w:tc><w:p><w:r><w:t>cell {0}</w:t></w:r></w:p>'
             '</w:tc></w:tr></w:sdtContent></w:sdt></w:tbl><w:p/>')
    return _package("".join(table.format(i + 1) for i in range(count)))


def inline_controls(count):
    """`count` paragraphs, each holding one inline plain-text content control."""
    paragraph = ('<w:p><w:sdt><w:sdtPr><w:tag w:val="t{0}"/><w:id w:val="{1}"/><w:text/></w:sdtPr><w:sdtContent>'
                 '<w:r><w:t>value {0}</w:t></w:r></w:sdtContent></w:sdt></w:p>')
    return _package("".join(paragraph.format(i, i + 1) for i in range(count)))


def comment_controls(count):
    """`count` comments, each holding one block content control and referenced from a paragraph of
    its own."""
    references = "".join(f'<w:p><w:r><w:commentReference w:id="{i}"/></w:r></w:p>' for i in range(count))
    comments = "".join(f'<w:comment w:id="{i}" w:author="A" w:date="2024-01-01T00:00:00Z"><w:sdt><w:sdtPr>'
                       f'<w:tag w:val="note{i}"/><w:id w:val="{i + 1}"/></w:sdtPr><w:sdtContent><w:p><w:r>'
                       f'<w:t>note {i}</w:t></w:r></w:p></w:sdtContent></w:sdt></w:comment>' for i in range(count))
    return _package(references, comments=comments)


def overlapping_comments(count):
    """One paragraph with `count` comment ranges that all overlap: every range starts before the
    first run and ends after it, each comment holding one short paragraph."""
    starts = "".join(f'<w:commentRangeStart w:id="{i}"/>' for i in range(count))
    ends = "".join(f'<w:commentRangeEnd w:id="{i}"/><w:r><w:commentReference w:id="{i}"/></w:r>'
                   for i in range(count))
    comments = "".join(f'<w:comment w:id="{i}" w:author="A" w:date="2024-01-01T00:00:00Z"><w:p><w:r>'
                       f'<w:t>note {i}</w:t></w:r></w:p></w:comment>' for i in range(count))
    return _package(f"<w:p>{starts}<w:r><w:t>commented text</w:t></w:r>{ends}</w:p>", comments=comments)


NUMBERING = ('<w:abstractNum w:abstractNumId="0"><w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="decimal"/>'
             '<w:lvlText w:val="%1."/></w:lvl></w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>')


def empty_list_paragraphs(count):
    """`count` empty numbered paragraphs of one list."""
    paragraph = '<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="1"/></w:numPr></w:pPr></w:p>'
    return _package(paragraph * count, numbering=NUMBERING)


def one_run_paragraphs(count):
    """`count` paragraphs of one short run each."""
    return _package("<w:p><w:r><w:t>a</w:t></w:r></w:p>" * count)


def inserted_paragraphs(count):
    """`count` empty paragraphs whose marks are tracked insertions."""
    paragraph = '<w:p><w:pPr><w:rPr><w:ins w:id="1" w:author="A" w:date="2024-01-01T00:00:00Z"/></w:rPr></w:pPr></w:p>'
    return _package(paragraph * count)


def nested_block_controls(count):
    """`count` pairs of nested block content controls, each pair around one short paragraph."""
    pair = ('<w:sdt><w:sdtPr><w:tag w:val="o"/></w:sdtPr><w:sdtContent><w:sdt><w:sdtPr><w:tag w:val="i"/>'
            '</w:sdtPr><w:sdtContent><w:p><w:r><w:t>one line</w:t></w:r></w:p></w:sdtContent></w:sdt>'
            '</w:sdtContent></w:sdt>')
    return _package(pair * count)


def one_line_sections(count):
    """`count` sections of one empty paragraph each."""
    return _package('<w:p><w:pPr><w:sectPr/></w:pPr></w:p>' * count)

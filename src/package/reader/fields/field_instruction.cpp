/*
 * Names a field's kind from the first word of its instruction: the word is cut out, upper-cased
 * and looked up in a fixed list, and whatever is not listed comes back as "UNKNOWN".
 */
#include "package/reader/fields/field_instruction.h"

#include <algorithm>
#include <array>

#include "common/ascii.h"
#include "common/white_space.h"

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 54> kFieldTypes = {
    "PAGE",         "NUMPAGES",     "NUMWORDS",     "NUMCHARS",      "DATE",
    "TIME",         "CREATEDATE",   "SAVEDATE",     "PRINTDATE",     "EDITTIME",
    "AUTHOR",       "TITLE",        "SUBJECT",      "KEYWORDS",      "COMMENTS",
    "FILENAME",     "FILESIZE",     "TEMPLATE",     "REVNUM",        "DOCPROPERTY",
    "DOCVARIABLE",  "REF",          "PAGEREF",      "NOTEREF",       "HYPERLINK",
    "TOC",          "TOA",          "INDEX",        "SEQ",           "STYLEREF",
    "AUTONUM",      "AUTONUMLGL",   "AUTONUMOUT",   "SECTION",       "SECTIONPAGES",
    "USERADDRESS",  "USERNAME",     "USERINITIALS", "FORMTEXT",      "FORMCHECKBOX",
    "FORMDROPDOWN", "CITATION",     "BIBLIOGRAPHY", "IF",            "MERGEFIELD",
    "NEXT",         "NEXTIF",       "ASK",          "SET",           "QUOTE",
    "INCLUDETEXT",  "INCLUDEPICTURE", "SYMBOL",     "ADVANCE"};

}  // namespace

std::string classify_field_instruction(std::string_view instruction) {
  std::string_view text = trim_white_space_start(instruction);
  // Only one backslash is dropped: `\page` gives "PAGE", while `\\page` still starts with a
  // backslash and gives "UNKNOWN".
  if (text.starts_with('\\')) text.remove_prefix(1);  // a lone backslash leaves nothing
  if (text.empty() || !is_ascii_letter(text.front())) return "UNKNOWN";
  std::string keyword;
  for (char c : text) {
    // The keyword ends at the first character that is not a letter or digit, so `ref_1` is looked
    // up as "REF".
    if (!is_ascii_alphanumeric(c)) break;
    keyword += ascii_upper_byte(c);
  }
  // The whole keyword has to match, so `PAGES` is unknown although "PAGE" is listed.
  if (std::ranges::find(kFieldTypes, keyword) == kFieldTypes.end()) return "UNKNOWN";
  return keyword;
}

}  // namespace qo::reader

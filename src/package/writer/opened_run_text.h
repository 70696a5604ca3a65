#pragma once
// An edited paragraph changes its text only. The model writes a run's properties again from what
// it read, which loses what it does not hold and spells theme font references out as font names;
// so the save keeps the opened paragraph byte for byte and changes only its text:
// - where it holds one run, the written run's text stands in place of that run's text children
//   (w:t and w:tab), and the run's start tag, its w:rPr and its other children stay where they
//   were;
// - where it holds no run and nothing but its w:pPr and layout and proofing marks, the written
//   run is added at its end.
// End tags are kept as written, white space before their ">" included.
#include <optional>
#include <string>
#include <string_view>

#include "package/writer/new_markup_form.h"

namespace qo::writer {

// `opened` and `written` are each one w:p element; what is taken from `written` is written in
// `form`. None when the opened paragraph is neither of the above, when the written one holds
// anything but its w:pPr and at most one w:r, when either cannot be scanned, or when the new text
// cannot be written in `form`; the paragraph is then merged whole (main_part_patch.h).
std::optional<std::string> with_written_text(std::string_view opened, std::string_view written,
                                             NewMarkupForm form);

}  // namespace qo::writer

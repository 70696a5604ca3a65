#pragma once
// The 2010 text effects of a run written back as w14 elements: the model's pixels, degrees and
// fractions become EMU, 60000ths of a degree and 100000ths again.
#include "model/text_effects.h"
#include "xml/xml_writer.h"

namespace qo::writer {

// w14:glow, w14:shadow, w14:reflection, w14:textOutline, w14:textFill, each when set.
void write_text_effects(xml::XmlWriter& writer, const model::TextModernEffects& effects);

}  // namespace qo::writer

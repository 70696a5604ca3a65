#include "layout/display_list/builder/page_context.h"

namespace qo::display_builder {

void paintNoParagraph(std::vector<display::Primitive>&, const build_input::ParagraphFragmentIn&,
                      const build_input::ParagraphBlockIn&, const build_input::ParagraphExtentIn&, const PageContext&,
                      double, double) {}

const Painters& defaultPainters() {
  static const Painters painters{&paintNoParagraph};
  return painters;
}

}  // namespace qo::display_builder

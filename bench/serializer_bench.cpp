// The part serializers at sizes a crafted document can reach: each must stay linear.
// 100000 comment range ends and references in one paragraph; 100000 kept w14p... attributes;
// a 200000-run paragraph; a grid span of 2000000000 without a grid; a body nested to the
// readers' ceiling, written on a thread with a 4 MiB stack.
#include <pthread.h>

#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/run.h"
#include "model/table.h"
#include "package/writer/serialize/block_writer.h"
#include "package/writer/serialize/paragraph_writer.h"

namespace {

using namespace qo;

writer::SerializerContext context() {
  return std::move(*writer::SerializerContext::create({std::string(64, '0'), "1970-01-01T00:00:00.000Z"}));
}

model::InlineNode text_run(std::string text) {
  model::Run run;
  run.content.push_back(model::run_content::Text{std::move(text), std::nullopt});
  return model::InlineNode(std::move(run));
}

// Makes a fresh context for each write, so that no round starts with state left by the one before.
// The cost of making it is part of the time.
bool written(const model::Paragraph& paragraph) {
  auto c = context();
  return writer::write_paragraph(paragraph, c).has_value();
}

void report(const char* what, double seconds) { std::printf("%-48s %8.3f s\n", what, seconds); }

// Builds from the inside out: the current block goes into a new wrapper, which then becomes the
// current block. Even levels wrap it in a table of one cell, odd levels in a content control.
// Depth 256 gives 128 tables and 128 controls around one empty paragraph, with a control
// outermost.
model::BlockContent nested(int depth) {
  model::BlockContent block(model::Shared<model::Paragraph>::make());
  for (int level = 0; level < depth; ++level) {
    if (level % 2 == 0) {
      model::Table table;
      table.rows.emplace_back();
      table.rows[0].cells.emplace_back();
      table.rows[0].cells[0].content.push_back(block);
      block = model::BlockContent(model::Shared<model::Table>::make(std::move(table)));
    } else {
      model::BlockSdt control;
      control.content.push_back(block);
      block = model::BlockContent(model::Shared<model::BlockSdt>::make(std::move(control)));
    }
  }
  return block;
}

}  // namespace

int main() {
  model::Paragraph ranges;
  for (int i = 0; i < 100000; ++i) {
    // Ids run from 0 to 49999 and then repeat, so each id occurs twice, for example at 0 and at
    // 50000.
    ranges.content.push_back(model::CommentRange{"commentRangeEnd", static_cast<double>(i % 50000), {}});
  }
  report("100000 range ends", bench::best_seconds([&] { return written(ranges); }));

  model::Paragraph attributes;
  attributes.para_id = "0000000A";
  // The kept attributes bind w14 to another namespace while the paragraph also has an id to write.
  // The loop below then uses up w14p0 to w14p99999, so a search for a free prefix that counts
  // upward would meet 100000 taken names.
  attributes.extra_attributes.push_back({"xmlns:w14", "urn:x"});
  for (int i = 0; i < 100000; ++i) attributes.extra_attributes.push_back({"w14p" + std::to_string(i) + ":a", "1"});
  report("100000 kept w14p attributes", bench::best_seconds([&] { return written(attributes); }));

  model::Paragraph runs;
  for (int i = 0; i < 200000; ++i) runs.content.push_back(text_run("run"));
  report("200000 runs", bench::best_seconds([&] { return written(runs); }));

  model::Table crafted;
  crafted.rows.emplace_back();
  crafted.rows[0].cells.emplace_back();
  // The table has a single cell and no column widths, so the span is the only hint of its width.
  // Work or output for each spanned column would show up at once as a huge time.
  crafted.rows[0].cells[0].formatting.emplace().grid_span = 2000000000;
  const model::BlockContent crafted_block(model::Shared<model::Table>::make(crafted));
  report("grid span 2000000000", bench::best_seconds([&] {
           auto c = context();
           return writer::write_blocks(crafted_block, c).has_value();
         }));

  const model::BlockContent deep = nested(256);
  bool ok = false;
  // The standard thread class cannot set a stack size, so the thread is made with pthreads. The
  // size, 4 << 20, is 4194304 bytes.
  pthread_attr_t attributes_4mib;
  pthread_attr_init(&attributes_4mib);
  pthread_attr_setstacksize(&attributes_4mib, 4 << 20);
  pthread_t thread;
  // A pthread start routine takes a single pointer, so the input and the place for the result
  // travel together. Both point to locals of main, which stay alive because main joins the thread
  // before it returns.
  struct Job {
    const model::BlockContent* block;
    bool* ok;
  } job{&deep, &ok};
  pthread_create(&thread, &attributes_4mib, [](void* argument) -> void* {
    auto* j = static_cast<Job*>(argument);
    auto c = context();
    *j->ok = writer::write_blocks(*j->block, c).has_value();
    return nullptr;
  }, &job);
  // Must come before ok is read: the join waits for the worker and makes its write visible here.
  pthread_join(thread, nullptr);
  // No time is taken for this case, hence the 0. Its success alone decides the exit code.
  report(ok ? "256 nested levels on 4 MiB: written" : "256 nested levels on 4 MiB: FAILED", 0);
  return ok ? 0 : 1;
}

#include "package/writer/markup_scan.h"

#include <cstring>

#include "xml/references.h"

namespace qo::writer {
namespace {

struct SkippedConstruct {
  std::string_view opening;
  std::string_view terminator;
};

// Constructs that produce no tag, each searched for its terminator from its own "<".
constexpr SkippedConstruct kSkipped[] = {
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
};

std::size_t find_byte(std::string_view text, char wanted, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, wanted, text.size() - from);
  return hit == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

bool ends_name(char c) { return is_markup_space(c) || c == '/'; }

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

bool is_markup_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string_view trim_markup_space(std::string_view text) {
  while (!text.empty() && is_markup_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_markup_space(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::size_t> find_tag_end(std::string_view text, std::size_t open) {
  char quote = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::nullopt;
}

MarkupScanner::Step MarkupScanner::next() {
  for (;;) {
    const std::size_t open = find_byte(text_, '<', position_);
    if (open == std::string_view::npos) {
      position_ = text_.size();
      return Step::Done;
    }
    const std::string_view rest = text_.substr(open);
    bool skipped = false;
    for (const auto& construct : kSkipped) {
      if (!rest.starts_with(construct.opening)) continue;
      const std::size_t close = text_.find(construct.terminator, open);
      if (close == std::string_view::npos) return Step::Failed;
      position_ = close + construct.terminator.size();
      skipped = true;
      break;
    }
    if (skipped) continue;
    const auto close = find_tag_end(text_, open);
    if (!close) return Step::Failed;
    position_ = *close;
    if (rest.starts_with("<!")) continue;  // a document type or other declaration
    if (!read_tag(open, *close)) return Step::Failed;
    return Step::Tag;
  }
}

bool MarkupScanner::read_tag(std::size_t open, std::size_t close) {
  tag_.attributes.clear();
  tag_.start = open;
  tag_.end = close;
  const std::size_t limit = close - 1;  // the ">"
  tag_.is_end = text_[open + 1] == '/';
  const std::size_t name_start = open + (tag_.is_end ? 2 : 1);
  std::size_t name_end = name_start;
  while (name_end < limit && !ends_name(text_[name_end])) ++name_end;
  tag_.name = text_.substr(name_start, name_end - name_start);
  tag_.is_self_closing = false;
  if (tag_.is_end) return true;
  std::size_t last = limit;
  while (last > open + 1 && is_markup_space(text_[last - 1])) --last;
  tag_.is_self_closing = last > open + 1 && text_[last - 1] == '/';
  return read_attributes(name_end, limit);
}

bool MarkupScanner::read_attributes(std::size_t from, std::size_t limit) {
  std::size_t at = from;
  while (at < limit) {
    if (is_markup_space(text_[at])) {
      ++at;
      continue;
    }
    if (text_[at] == '/') return true;
    const std::size_t name_start = at;
    while (at < limit && !is_markup_space(text_[at]) && text_[at] != '=') ++at;
    const std::string_view name = text_.substr(name_start, at - name_start);
    // The value opens at the next quote of either kind, whatever stands between.
    while (at < limit && text_[at] != '"' && text_[at] != '\'') ++at;
    if (at >= limit) return false;
    const char quote = text_[at];
    const std::size_t value_start = at + 1;
    const std::size_t value_end = find_byte(text_.substr(0, limit), quote, value_start);
    if (value_end == std::string_view::npos) return false;
    tag_.attributes.push_back({name, value_start, value_end});
    at = value_end + 1;
  }
  return true;
}

std::optional<std::vector<MarkupTag>> scan_markup_tags(std::string_view text) {
  std::vector<MarkupTag> tags;
  MarkupScanner scanner(text);
  for (;;) {
    switch (scanner.next()) {
      case MarkupScanner::Step::Tag:
        tags.push_back(scanner.tag());
        break;
      case MarkupScanner::Step::Done:
        return tags;
      case MarkupScanner::Step::Failed:
        return std::nullopt;
    }
  }
}

const MarkupAttribute* find_attribute(const MarkupTag& tag, std::string_view name) {
  for (const auto& attribute : tag.attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

std::optional<std::string> unescape_markup_value(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t amp = raw.find('&', at);
    if (amp == std::string_view::npos) break;
    out.append(raw.substr(at, amp - at));
    const std::size_t semicolon = raw.find(';', amp);
    if (semicolon == std::string_view::npos) return std::nullopt;
    const std::string_view body = raw.substr(amp + 1, semicolon - amp - 1);
    if (body.starts_with('#')) {
      const auto code_point = xml::character_reference(body.substr(1));
      if (!code_point || !xml::is_xml_char(*code_point)) return std::nullopt;
      append_utf8(out, *code_point);
    } else {
      const auto character = xml::predefined_entity(body);
      if (!character) return std::nullopt;
      out.push_back(*character);
    }
    at = semicolon + 1;
  }
  out.append(raw.substr(at));
  return out;
}

}  // namespace qo::writer

// Removing the placeholder-showing flag from stored content-control properties, byte-exact
// elsewhere. The properties are read inside the fragment wrapper, which lends them the usual
// prefixes, in one pass over the tokens: no recursion, however deep the markup.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "package/writer/serialize/sdt_properties_writer.h"
#include "xml/fragment_validation.h"
#include "xml/pull_tokenizer.h"
#include "xml/references.h"
#include "xml/xml_names.h"

namespace qo::writer {
namespace {

constexpr std::string_view kWordMainNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Why the wrapped properties could not be scanned: a namespace URI held a bad reference, or the
// markup did not tokenize.
struct PlaceholderScanError {
  std::variant<xml::ReferenceError, xml::TokenError> cause;

  std::string message() const {
    if (const auto* reference = std::get_if<xml::ReferenceError>(&cause)) return reference->message();
    return std::get<xml::TokenError>(cause).message;
  }
};

// Namespace declarations of the open elements: each prefix ("" for the default namespace) keeps
// a stack of its bindings, and each open element remembers how many it pushed.
class NamespaceScopes {
 public:
  std::expected<void, PlaceholderScanError> open(const std::vector<xml::RawAttribute>& attributes) {
    std::size_t pushed = 0;
    for (const xml::RawAttribute& attribute : attributes) {
      std::string_view prefix;
      if (attribute.name == "xmlns") {
        prefix = "";
      } else if (attribute.name.starts_with("xmlns:")) {
        prefix = attribute.name.substr(6);
      } else {
        continue;
      }
      std::string uri;
      if (auto decoded = xml::decode_attribute_value(attribute.value, uri); !decoded) {
        return std::unexpected(PlaceholderScanError{std::move(decoded.error())});
      }
      bindings_[prefix].push_back(std::move(uri));
      log_.push_back(prefix);
      ++pushed;
    }
    frames_.push_back(pushed);
    return {};
  }

  void close() {
    if (frames_.empty()) return;
    for (std::size_t count = frames_.back(); count > 0; --count) {
      bindings_[log_.back()].pop_back();
      log_.pop_back();
    }
    frames_.pop_back();
  }

  // The URI a prefix is bound to, or none when it is not declared.
  const std::string* lookup(std::string_view prefix) const {
    const auto found = bindings_.find(prefix);
    if (found == bindings_.end() || found->second.empty()) return nullptr;
    return &found->second.back();
  }

  std::size_t depth() const { return frames_.size(); }

 private:
  std::unordered_map<std::string_view, std::vector<std::string>> bindings_;
  std::vector<std::string_view> log_;
  std::vector<std::size_t> frames_;
};

struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
};

class PlaceholderFlagScan {
 public:
  explicit PlaceholderFlagScan(std::string_view wrapped) : tokenizer_(wrapped) {}

  std::expected<std::vector<ByteRange>, PlaceholderScanError> run() {
    for (;;) {
      const std::size_t before = tokenizer_.position();
      auto token = tokenizer_.next();
      if (!token) return std::unexpected(PlaceholderScanError{std::move(token.error())});
      const std::size_t after = tokenizer_.position();
      switch (token->kind) {
        case xml::TokenKind::StartTag:
          if (auto opened = start_tag(token->content, before, false); !opened) {
            return std::unexpected(opened.error());
          }
          break;
        case xml::TokenKind::EmptyTag:
          if (auto opened = start_tag(token->content, before, true); !opened) {
            return std::unexpected(opened.error());
          }
          if (candidate_ && removal_start_ == kNone) ranges_.push_back({before, after});
          scopes_.close();
          break;
        case xml::TokenKind::EndTag:
          // A depth-2 element ends while the scopes still hold the wrapper, its parent and it.
          if (scopes_.depth() == 3 && removal_start_ != kNone) {
            ranges_.push_back({removal_start_, after});
            removal_start_ = kNone;
          }
          scopes_.close();
          break;
        case xml::TokenKind::End:
          return std::move(ranges_);
        default:
          break;
      }
    }
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::expected<void, PlaceholderScanError> start_tag(std::string_view name, std::size_t before,
                                                      bool empty) {
    if (auto opened = scopes_.open(tokenizer_.attributes()); !opened) return opened;
    candidate_ = false;
    const std::size_t depth = scopes_.depth() - 1;  // the wrapper is at depth 0
    const std::optional<std::string_view> prefix = xml::name_prefix(name);
    if (depth == 1) {
      top_undeclared_prefix_.reset();
      if (prefix && !scopes_.lookup(*prefix)) top_undeclared_prefix_ = std::string(*prefix);
    } else if (depth == 2 && removal_start_ == kNone && is_placeholder_flag(name, prefix)) {
      candidate_ = true;
      if (!empty) removal_start_ = before;
    }
    return {};
  }

  bool is_placeholder_flag(std::string_view name, std::optional<std::string_view> prefix) const {
    if (xml::local_name(name) != "showingPlcHdr") return false;
    const std::string* uri = scopes_.lookup(prefix.value_or(""));
    if (uri) return *uri == kWordMainNamespace;
    return prefix && top_undeclared_prefix_ == *prefix;
  }

  xml::PullTokenizer tokenizer_;
  NamespaceScopes scopes_;
  std::vector<ByteRange> ranges_;
  std::optional<std::string> top_undeclared_prefix_;
  std::size_t removal_start_ = kNone;
  bool candidate_ = false;
};

}  // namespace

std::expected<std::optional<std::string>, SaveError> canonicalize_sdt_properties_xml(
    std::string_view properties_xml) {
  const std::string& start_tag = xml::fragment_wrapper_start_tag();
  std::string wrapped;
  wrapped.reserve(start_tag.size() + properties_xml.size() + xml::kFragmentWrapperEndTag.size());
  wrapped += start_tag;
  wrapped += properties_xml;
  wrapped += xml::kFragmentWrapperEndTag;

  auto ranges = PlaceholderFlagScan(wrapped).run();
  if (!ranges) return std::unexpected(package::canonical_encoding_error(ranges.error().message()));
  if (ranges->empty()) return std::nullopt;

  std::string result;
  result.reserve(properties_xml.size());
  std::size_t kept_from = start_tag.size();
  for (const ByteRange& range : *ranges) {
    result.append(wrapped, kept_from, range.begin - kept_from);
    kept_from = range.end;
  }
  result.append(wrapped, kept_from, wrapped.size() - xml::kFragmentWrapperEndTag.size() - kept_from);
  return result;
}

}  // namespace qo::writer

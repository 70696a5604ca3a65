#pragma once
// The storage of tree nodes. The reader builds every string and list of a part in one arena that
// the parse result owns: its strings and lists only view that arena (or, for input that outlives
// the tree, the input itself), so building a tree allocates in bulk and dropping it frees a few
// blocks. Strings and lists built by hand, and every copy, own their memory instead. Moving keeps
// what the source was: a node moved out of a parse tree still views the tree, so copy a node that
// must outlive its tree.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qo::xml {

// Bump allocation in blocks that grow as the part does; everything is freed with the arena, or
// given up at once by rewind, which keeps the blocks for what is allocated next.
class XmlArena {
 public:
  explicit XmlArena(std::size_t first_block_bytes);
  XmlArena(const XmlArena&) = delete;
  XmlArena& operator=(const XmlArena&) = delete;

  void* allocate(std::size_t bytes, std::size_t alignment) {
    auto address = reinterpret_cast<std::uintptr_t>(next_);
    const std::uintptr_t aligned = (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
    if (aligned + bytes > reinterpret_cast<std::uintptr_t>(end_)) return allocate_slow(bytes, alignment);
    next_ = reinterpret_cast<char*>(aligned + bytes);
    return reinterpret_cast<void*>(aligned);
  }
  template <class T>
  T* allocate_array(std::size_t count) {
    return static_cast<T*>(allocate(count * sizeof(T), alignof(T)));
  }
  [[gnu::always_inline]] std::string_view copy(std::string_view text) {
    const std::size_t size = text.size();
    if (size == 0) return {};
    char* out = static_cast<char*>(allocate(size, 1));
    const char* in = text.data();
    // Most values are short: a few overlapping moves copy them without a call.
    if (size >= 8 && size <= 16) {
      copy_word<std::uint64_t>(out, in);
      copy_word<std::uint64_t>(out + size - 8, in + size - 8);
    } else if (size >= 4 && size < 8) {
      copy_word<std::uint32_t>(out, in);
      copy_word<std::uint32_t>(out + size - 4, in + size - 4);
    } else if (size < 4) {
      out[0] = in[0];
      out[size / 2] = in[size / 2];
      out[size - 1] = in[size - 1];
    } else {
      std::char_traits<char>::copy(out, in, size);
    }
    return {out, size};
  }
  // Gives up everything allocated so far and allocates from the first block again: the memory
  // is reused, still in the cache, instead of fresh memory taken for the next items.
  void rewind() noexcept;
  // Bytes taken from the system, for measurement.
  std::size_t reserved_bytes() const { return reserved_; }

 private:
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  void* allocate_slow(std::size_t bytes, std::size_t alignment);
  void use_block(std::size_t index) noexcept;
  template <class Word>
  static void copy_word(char* out, const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof(Word));
    std::memcpy(out, &word, sizeof(Word));
  }

  std::vector<Block> blocks_;
  std::size_t current_ = 0;  // the block allocated from, when there is one
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t next_block_bytes_;
  std::size_t reserved_ = 0;
};

// A name, attribute value or character data: the reader's view into its arena or its lasting
// input, or an own copy.
// Not NUL-terminated; it reads as a std::string_view.
class XmlString {
 public:
  XmlString() noexcept = default;
  XmlString(std::string_view text) { assign_owned(text); }
  XmlString(const char* text) : XmlString(std::string_view(text)) {}
  XmlString(const std::string& text) : XmlString(std::string_view(text)) {}
  XmlString(const XmlString& other) : XmlString(other.view()) {}
  XmlString(XmlString&& other) noexcept
      : data_(other.data_), size_(other.size_), owned_(other.owned_), local_start_(other.local_start_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.owned_ = false;
    other.local_start_ = kLocalUnknown;
  }
  XmlString& operator=(const XmlString& other) {
    if (this != &other) *this = other.view();
    return *this;
  }
  XmlString& operator=(XmlString&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      owned_ = std::exchange(other.owned_, false);
      local_start_ = std::exchange(other.local_start_, kLocalUnknown);
    }
    return *this;
  }
  XmlString& operator=(std::string_view text) {
    XmlString copy(text);
    return *this = std::move(copy);
  }
  XmlString& operator=(const char* text) { return *this = std::string_view(text); }
  XmlString& operator=(const std::string& text) { return *this = std::string_view(text); }
  ~XmlString() { release(); }

  // A string viewing `text`, which must outlive it (the reader's arena or input).
  static XmlString view_of(std::string_view text) noexcept {
    XmlString viewed;
    viewed.data_ = text.data();
    viewed.size_ = static_cast<std::uint32_t>(text.size());
    return viewed;
  }
  // A qualified name viewing `text`, with where its local name starts noted once, so matching
  // names never searches for the colon again.
  static XmlString name_view_of(std::string_view text) noexcept {
    const std::size_t colon = text.find(':');
    return name_view_of(text, colon == std::string_view::npos ? 0 : colon + 1);
  }
  // The same when the caller knows where the local name starts.
  static XmlString name_view_of(std::string_view text, std::size_t local_start) noexcept {
    XmlString viewed = view_of(text);
    if (local_start < kLocalUnknown) viewed.local_start_ = static_cast<std::uint16_t>(local_start);
    return viewed;
  }

  // The part after the first ':', or the whole string.
  std::string_view local_part() const noexcept {
    if (local_start_ != kLocalUnknown) return {data_ + local_start_, size_ - local_start_};
    const std::string_view text = view();
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
  }

  std::string_view view() const noexcept { return {data_, size_}; }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }

  const char* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t length() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  const char* begin() const noexcept { return data_; }
  const char* end() const noexcept { return data_ + size_; }
  char operator[](std::size_t index) const noexcept { return data_[index]; }
  char front() const noexcept { return data_[0]; }
  char back() const noexcept { return data_[size_ - 1]; }

  static constexpr std::size_t npos = std::string_view::npos;
  std::size_t find(std::string_view text, std::size_t from = 0) const noexcept { return view().find(text, from); }
  std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
  std::size_t rfind(std::string_view text, std::size_t from = npos) const noexcept { return view().rfind(text, from); }
  std::size_t rfind(char c, std::size_t from = npos) const noexcept { return view().rfind(c, from); }
  std::size_t find_first_of(std::string_view set, std::size_t from = 0) const noexcept { return view().find_first_of(set, from); }
  std::size_t find_first_not_of(std::string_view set, std::size_t from = 0) const noexcept { return view().find_first_not_of(set, from); }
  std::size_t find_last_not_of(std::string_view set, std::size_t from = npos) const noexcept { return view().find_last_not_of(set, from); }
  std::string_view substr(std::size_t from, std::size_t count = npos) const { return view().substr(from, count); }
  bool starts_with(std::string_view text) const noexcept { return view().starts_with(text); }
  bool starts_with(char c) const noexcept { return view().starts_with(c); }
  bool ends_with(std::string_view text) const noexcept { return view().ends_with(text); }
  bool ends_with(char c) const noexcept { return view().ends_with(c); }
  bool contains(std::string_view text) const noexcept { return view().find(text) != npos; }
  bool contains(char c) const noexcept { return view().find(c) != npos; }
  int compare(std::string_view text) const noexcept { return view().compare(text); }

  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  friend bool operator==(const XmlString& a, const Text& b) noexcept {
    return a.view() == std::string_view(b);
  }
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  friend std::strong_ordering operator<=>(const XmlString& a, const Text& b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  template <class Text>
    requires std::is_convertible_v<const Text&, std::string_view>
  friend std::string operator+(const XmlString& a, const Text& b) {
    std::string joined(a.view());
    joined += std::string_view(b);
    return joined;
  }
  template <class Text>
    requires(std::is_convertible_v<const Text&, std::string_view> &&
             !std::is_same_v<Text, XmlString>)
  friend std::string operator+(const Text& a, const XmlString& b) {
    std::string joined(std::string_view{a});
    joined += b.view();
    return joined;
  }
  friend std::string operator+(char a, const XmlString& b) { return a + std::string(b.view()); }
  friend std::string operator+(const XmlString& a, char b) { return std::string(a.view()) + b; }

 private:
  void assign_owned(std::string_view text);
  void release() noexcept {
    if (owned_) delete[] data_;
  }

  static constexpr std::uint16_t kLocalUnknown = 0xFFFF;

  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
  bool owned_ = false;
  std::uint16_t local_start_ = kLocalUnknown;  // where the local name starts, when known
};

std::ostream& operator<<(std::ostream& out, const XmlString& text);

// Raised when a list viewing a parse tree is changed: parse trees are read-only.
[[noreturn]] void fail_read_only_list();

// A list of attributes or child nodes: the reader's view into its arena, or an own array. It
// takes twelve bytes, so an element holds two lists and its other fields in 48: an own array
// keeps its capacity in a header just before the items, and one bit of the size tells a view.
template <class T>
class [[gnu::packed, gnu::aligned(4)]] XmlList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  XmlList() noexcept : size_(0), viewed_(0) {}
  XmlList(std::initializer_list<T> items) : XmlList() { append_copies(items.begin(), items.size()); }
  XmlList(const std::vector<T>& items) : XmlList() { append_copies(items.data(), items.size()); }
  XmlList(const XmlList& other) : XmlList() { append_copies(other.data(), other.size()); }
  XmlList(XmlList&& other) noexcept : data_(other.data_), size_(other.size_), viewed_(other.viewed_) {
    other.forget();
  }
  XmlList& operator=(const XmlList& other) {
    if (this != &other) {
      XmlList copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  XmlList& operator=(XmlList&& other) noexcept {
    if (this != &other) {
      release();
      data_ = other.data_;
      size_ = other.size_;
      viewed_ = other.viewed_;
      other.forget();
    }
    return *this;
  }
  ~XmlList() { release(); }

  // A list viewing `count` items constructed at `items`, which must outlive it (the reader's
  // arena); the items are never destroyed through the list.
  static XmlList view_of(T* items, std::size_t count) noexcept {
    XmlList viewed;
    viewed.data_ = items;
    viewed.size_ = static_cast<std::uint32_t>(count) & kLargestSize;
    viewed.viewed_ = 1;
    return viewed;
  }
  bool is_view() const noexcept { return viewed_ != 0; }

  T* begin() noexcept { return data_; }
  T* end() noexcept { return data_ + size_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + size_; }
  const T* cbegin() const noexcept { return data_; }
  const T* cend() const noexcept { return data_ + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }
  T* data() noexcept { return data_; }
  const T* data() const noexcept { return data_; }
  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  T& operator[](std::size_t index) noexcept { return data_[index]; }
  const T& operator[](std::size_t index) const noexcept { return data_[index]; }
  T& front() noexcept { return data_[0]; }
  const T& front() const noexcept { return data_[0]; }
  T& back() noexcept { return data_[size_ - 1]; }
  const T& back() const noexcept { return data_[size_ - 1]; }

  void reserve(std::size_t count) {
    writable();
    if (count > capacity()) reallocate(count);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    writable();
    const std::size_t capacity_now = capacity();
    if (size_ == capacity_now) reallocate(capacity_now == 0 ? 4 : 2 * capacity_now);
    T* slot = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
    size_ = size_ + 1;
    return *slot;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  void pop_back() {
    writable();
    size_ = size_ - 1;
    data_[size_].~T();
  }
  void clear() {
    if (is_view()) {
      *this = XmlList();
      return;
    }
    while (size_ > 0) pop_back();
  }
  T* erase(const T* first, const T* last) {
    writable();
    T* target = data_ + (first - data_);
    T* source = data_ + (last - data_);
    T* out = std::move(source, end(), target);
    while (end() != out) pop_back();
    return target;
  }
  T* erase(const T* position) { return erase(position, position + 1); }
  T* insert(const T* position, T item) {
    writable();
    const std::size_t index = static_cast<std::size_t>(position - data_);
    emplace_back(std::move(item));
    std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
    return data_ + index;
  }

  friend bool operator==(const XmlList& a, const XmlList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

 private:
  static constexpr std::uint32_t kLargestSize = 0x7FFFFFFFu;
  // Room for the capacity before the items that keeps them aligned.
  static constexpr std::size_t kHeader = std::max(alignof(T), sizeof(std::uint32_t));

  void writable() const {
    if (is_view()) fail_read_only_list();
  }
  // The capacity of an own array; a list without one has none.
  std::size_t capacity() const noexcept {
    if (data_ == nullptr) return 0;
    std::uint32_t capacity;
    std::memcpy(&capacity, block_of(data_), sizeof capacity);
    return capacity;
  }
  static char* block_of(T* items) noexcept { return reinterpret_cast<char*>(items) - kHeader; }
  void append_copies(const T* items, std::size_t count) {
    if (count == 0) return;
    reallocate(count);
    for (std::size_t i = 0; i < count; ++i) emplace_back(items[i]);
  }
  void reallocate(std::size_t capacity) {
    char* block = static_cast<char*>(
        ::operator new(kHeader + capacity * sizeof(T), std::align_val_t{alignof(T)}));
    const auto stored = static_cast<std::uint32_t>(capacity);
    std::memcpy(block, &stored, sizeof stored);
    T* fresh = reinterpret_cast<T*>(block + kHeader);
    T* items = data_;
    for (std::size_t i = 0; i < size_; ++i) {
      ::new (static_cast<void*>(fresh + i)) T(std::move(items[i]));
      items[i].~T();
    }
    free_items(items);
    data_ = fresh;
  }
  static void free_items(T* items) noexcept {
    if (items != nullptr) ::operator delete(block_of(items), std::align_val_t{alignof(T)});
  }
  void forget() noexcept {
    data_ = nullptr;
    size_ = 0;
    viewed_ = 0;
  }
  void release() noexcept {
    if (is_view() || data_ == nullptr) return;
    T* items = data_;
    for (std::size_t i = 0; i < size_; ++i) items[i].~T();
    free_items(items);
    forget();
  }

  T* data_ = nullptr;
  std::uint32_t size_ : 31;
  std::uint32_t viewed_ : 1;  // the items are a parse tree's, never destroyed through the list
};

}  // namespace qo::xml

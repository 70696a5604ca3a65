#pragma once
// Watermark of a header or footer. Until the picture and watermark records exist it is held as
// the opaque JSON value (an object or an array) it was read from, and written back as read.
#include <memory>

namespace qo::json {
class Value;
}

namespace qo::model {

class Watermark {
 public:
  Watermark();
  explicit Watermark(qo::json::Value value);
  Watermark(const Watermark& other);
  Watermark(Watermark&&) noexcept;
  Watermark& operator=(const Watermark& other);
  Watermark& operator=(Watermark&&) noexcept;
  ~Watermark();

  const qo::json::Value& value() const { return *value_; }

  friend bool operator==(const Watermark& a, const Watermark& b);

 private:
  std::unique_ptr<qo::json::Value> value_;
};

}  // namespace qo::model

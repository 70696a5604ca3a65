/*
 * Holds a watermark's JSON value in its own heap box. Copies duplicate the value, so they need a
 * source that still has one; moves hand over the box and leave the source null. A default
 * watermark is an empty object.
 */
#include "parse/model/watermark.h"

#include <utility>

#include "common/json/value.h"

namespace qo::model {

Watermark::Watermark() : value_(std::make_unique<qo::json::Value>(qo::json::Object{})) {}
Watermark::Watermark(qo::json::Value value)
    : value_(std::make_unique<qo::json::Value>(std::move(value))) {}
Watermark::Watermark(const Watermark& other)
    : value_(std::make_unique<qo::json::Value>(*other.value_)) {}
Watermark::Watermark(Watermark&&) noexcept = default;
Watermark& Watermark::operator=(const Watermark& other) {
  if (this != &other) value_ = std::make_unique<qo::json::Value>(*other.value_);
  return *this;
}
Watermark& Watermark::operator=(Watermark&&) noexcept = default;
Watermark::~Watermark() = default;

// A moved-from watermark has no value to compare, so it equals only another one without a value.
bool operator==(const Watermark& a, const Watermark& b) {
  if (!a.value_ || !b.value_) return a.value_ == b.value_;
  return *a.value_ == *b.value_;
}

}  // namespace qo::model

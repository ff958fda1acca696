#pragma once
// The answer of an updater step: a value, or the text that tells the user why there is none.

#include <optional>
#include <string>
#include <utility>

namespace balcora::framework::updater {

template <typename T>
struct Result {
  std::optional<T> value;
  std::string error;  // set exactly when value is empty

  bool ok() const { return value.has_value(); }
  static Result success(T v) { return Result{std::move(v), {}}; }
  static Result failure(std::string text) { return Result{std::nullopt, std::move(text)}; }
};

}  // namespace balcora::framework::updater

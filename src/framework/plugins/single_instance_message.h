#pragma once
// The single-instance hand-over as it travels, the same on every system: a later start sends one
// line of JSON with its arguments and working folder, the running instance answers "ok\n" once it
// has taken a whole, valid message. A message longer than the bound, or malformed in any part,
// is refused whole: the running instance does not answer it and runs no callback.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace balcora::single_instance {

// What a later start sends to the running instance.
struct HandOver {
  std::vector<std::string> arguments;
  std::string working_folder;
};

// Runs in the running instance, once for each later start.
using HandOverCallback = std::function<void(const HandOver&)>;

// The longest message, its line feed included, that the running instance reads.
inline constexpr std::size_t max_message_bytes = 64 * 1024;
inline constexpr std::string_view acknowledgement = "ok\n";

// One line, its line feed included. Text that is not UTF-8 is replaced, so the line always goes.
std::string encode_hand_over(const HandOver& hand_over);

// The message of one line (without its line feed): an object with "arguments", an array of
// texts, and "working_folder", a text; nothing else is a hand-over.
std::optional<HandOver> decode_hand_over(std::string_view line);

// Collects the bytes of one connection until its line is whole.
class MessageReader {
 public:
  enum class State { incomplete, complete, too_long };
  // Adds what arrived; past the line feed nothing more is read.
  State add(std::string_view bytes);
  // The hand-over of a complete line, or nothing when it is malformed.
  std::optional<HandOver> hand_over() const;

 private:
  std::string received_;
  std::size_t line_end_ = std::string::npos;
};

// Whether what the running instance answered is the acknowledgement, whole.
bool is_acknowledgement(std::string_view answer);

// Whether `app_id` can name the instance's objects (a file, a pipe): not empty, no separator,
// no NUL, not "." or "..".
bool valid_app_id(std::string_view app_id);

// Runs the callback; an exception it throws is caught and answered as its text, so that it never
// unwinds through the system's event loop.
std::optional<std::string> run_guarded(const HandOverCallback& callback, const HandOver& hand_over) noexcept;

}  // namespace balcora::single_instance

/*
 * Turns a hand-over into one line of JSON and back, and decides when a received line is whole. The
 * sender encodes. The receiver feeds arriving bytes to the reader until it reports complete, then
 * asks it for the decoded hand-over and runs the callback through the guard.
 */
#include "framework/plugins/single_instance_message.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace balcora::single_instance {

std::string encode_hand_over(const HandOver& hand_over) {
  const nlohmann::json message = {{"arguments", hand_over.arguments}, {"working_folder", hand_over.working_folder}};
  // dump() without indentation escapes control characters, so the message is one line.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<HandOver> decode_hand_over(std::string_view line) {
  // With exceptions off, text that does not parse gives a discarded value, which is not an object
  // and so fails the next test.
  const auto message = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object()) return std::nullopt;
  const auto arguments = message.find("arguments");
  const auto folder = message.find("working_folder");
  if (arguments == message.end() || !arguments->is_array()) return std::nullopt;
  if (folder == message.end() || !folder->is_string()) return std::nullopt;
  HandOver hand_over;
  for (const auto& argument : *arguments) {
    if (!argument.is_string()) return std::nullopt;
    hand_over.arguments.push_back(argument.get<std::string>());
  }
  hand_over.working_folder = folder->get<std::string>();
  return hand_over;
}

MessageReader::State MessageReader::add(std::string_view bytes) {
  if (line_end_ != std::string::npos) return State::complete;
  // Earlier bytes held no line feed, so the search starts at the new ones.
  const std::size_t searched = received_.size();
  // Never more than the bound is kept: a longer message is refused, whatever follows.
  received_.append(bytes.substr(0, max_message_bytes - received_.size()));
  // The line feed is looked for before the bound is tested. With 65,530 bytes held, six more fit:
  // a line feed as the sixth still completes the message, while six other bytes make it too long.
  if (const auto end = received_.find('\n', searched); end != std::string::npos) {
    line_end_ = end;
    return State::complete;
  }
  return received_.size() >= max_message_bytes ? State::too_long : State::incomplete;
}

std::optional<HandOver> MessageReader::hand_over() const {
  if (line_end_ == std::string::npos) return std::nullopt;
  return decode_hand_over(std::string_view(received_).substr(0, line_end_));
}

bool is_acknowledgement(std::string_view answer) { return answer == acknowledgement; }

bool valid_app_id(std::string_view app_id) {
  // The explicit length 3 keeps the NUL in the set; without it the view would end before the NUL.
  return !app_id.empty() && app_id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         app_id != "." && app_id != "..";
}

std::optional<std::string> run_guarded(const HandOverCallback& callback, const HandOver& hand_over) noexcept {
  // An empty callback gives the same result as one that succeeded.
  if (!callback) return std::nullopt;
  try {
    callback(hand_over);
    return std::nullopt;
  } catch (const std::exception& e) {
    return std::string("the hand-over callback failed: ") + e.what();
  } catch (...) {
    return std::string("the hand-over callback failed");
  }
}

}  // namespace balcora::single_instance

#include "framework/command.h"

namespace balcora::framework {

std::string answer_json(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string answer_text(std::string_view text) {
  // The JSON library's replacement, read back: one rule for answers and error texts alike.
  return Json::parse(answer_json(Json(std::string(text)))).get<std::string>();
}

bool is_utf8(std::string_view text) { return answer_text(text) == text; }

std::string not_found_text(std::string_view command) { return "Command " + std::string(command) + " not found"; }

std::string not_allowed_text(std::string_view command) {
  return "Command " + std::string(command) + " not allowed by the capability of this window";
}

}  // namespace balcora::framework

#pragma once
// Writing arbitrary bytes as a C++ string literal, for the generators' output.

#include <cstdio>
#include <sstream>
#include <string>

namespace balcora::gen {

// Octal escapes keep the literal unambiguous: no trigraphs, no escape running into the next
// character.
inline std::string cpp_literal(const std::string& bytes) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c >= 0x20 && c < 0x7f && c != '?') {
      out << c;
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out << buf;
    }
  }
  out << '"';
  return out.str();
}

}  // namespace balcora::gen

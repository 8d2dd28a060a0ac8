#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace norvan::fuzz {

// A broken property: says which and stops the process, so that libFuzzer keeps the input as a
// crash and a replay names the file it was replaying.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "norvan fuzz check failed: %.*s\n", static_cast<int>(what.size()),
               what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace norvan::fuzz

// Fails with the message when the condition does not hold; the message is made only then.
#define FUZZ_REQUIRE(condition, message)             \
  do {                                               \
    if (!(condition)) ::norvan::fuzz::Fail(message); \
  } while (false)

namespace norvan::fuzz {

// An ASCII digit, whatever the locale says.
inline bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// A text as a message may quote it: printable ASCII kept, everything else as \xNN, cut after
// 200 bytes.
inline std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  out += text.size() > 200 ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"";
  return out;
}

}  // namespace norvan::fuzz

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// Bytes as a JSON array of decimal numbers, "[137,80,78,71]": the form that holds a level's
// thumbnail picture. This is the largest text the game reads and writes, so both directions
// have a fast path; reading hands any text that is not in the exact written form to the general
// JSON reader, so the result is always the one the general reader gives.
class JsonByteArray {
 public:
  enum class Status {
    Ok,
    NotJson,   // the text is not JSON
    NotAList,  // JSON, but not an array
    NotAByte,  // an array holding an element that is not an integer from 0 to 255
  };
  struct ReadResult {
    Status status = Status::NotJson;
    std::vector<uint8_t> bytes;  // filled when Ok
  };

  static std::string Write(std::span<const uint8_t> bytes);
  static ReadResult Read(std::string_view text);
};

}  // namespace lm

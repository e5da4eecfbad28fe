#pragma once

#include <stdexcept>
#include <string>

namespace lm {

// A score that cannot be read; the message starts with the line number.
class ScoreError : public std::runtime_error {
 public:
  ScoreError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace lm

#pragma once

#include <cstddef>

namespace lm::localbackend {

// Random bytes from the operating system's cryptographic generator, for every secret the local
// backend hands out: a guess of one must be no easier than a guess of its bits.
class SecureRandom {
 public:
  // Fills `size` bytes at `data`; throws std::runtime_error when the system has none to give.
  static void Fill(void* data, size_t size);
};

}  // namespace lm::localbackend

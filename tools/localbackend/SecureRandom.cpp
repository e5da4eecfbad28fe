#include "localbackend/SecureRandom.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#ifndef __EMSCRIPTEN__
#include <sys/random.h>
#endif

namespace lm::localbackend {

void SecureRandom::Fill(void* data, size_t size) {
  auto* at = static_cast<unsigned char*>(data);
  while (size > 0) {
#ifdef __EMSCRIPTEN__
    // The browser's crypto.getRandomValues, at most 256 bytes a call.
    const size_t chunk = std::min<size_t>(size, 256);
    const ssize_t got = getentropy(at, chunk) == 0 ? static_cast<ssize_t>(chunk) : -1;
#else
    const ssize_t got = getrandom(at, size, 0);
#endif
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw std::runtime_error("the system's random generator gave nothing");
    at += got;
    size -= static_cast<size_t>(got);
  }
}

}  // namespace lm::localbackend

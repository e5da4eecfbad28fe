#include "engine/render/PngDecodePool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace lm {
namespace {

int DeviceCores() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::atomic<int> g_maxThreads{0};  // 0: the device's cores

PngPicture DecodeOne(size_t index, const PngDecodePool::Source& source) {
  try {
    std::optional<std::vector<uint8_t>> bytes = source(index);
    if (!bytes) return {};
    return DecodePNG(*bytes);
  } catch (const std::exception& e) {
    PngPicture failed;
    failed.error = e.what();
    return failed;
  }
}

}  // namespace

int PngDecodePool::maxThreads() {
  const int set = g_maxThreads.load();
  return set > 0 ? set : DeviceCores();
}

void PngDecodePool::SetMaxThreads(int threads) {
  g_maxThreads.store(std::max(0, threads));
}

std::vector<PngPicture> PngDecodePool::DecodeAll(size_t count, const Source& source) {
  std::vector<PngPicture> pictures(count);
  ForEach(count, [&](size_t i) { pictures[i] = DecodeOne(i, source); });
  return pictures;
}

void PngDecodePool::ForEach(size_t count, const std::function<void(size_t index)>& work) {
  std::atomic<size_t> next{0};
  // Each thread takes the next index until none is left, so one slow index holds up no other.
  const auto run = [&] {
    for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1))
      work(i);
  };
  const size_t helpers = std::min(count, static_cast<size_t>(maxThreads())) - (count > 0 ? 1 : 0);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  try {
    for (size_t t = 0; t < helpers; ++t)
      threads.emplace_back(run);
  } catch (const std::system_error&) {
    // A platform without threads (or out of them): the caller's thread does the rest.
  }
  run();
  for (std::thread& t : threads)
    t.join();
}

}  // namespace lm

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/PngDecodePool.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class PngDecodePoolTest : public test::EngineTest {
 protected:
  ~PngDecodePoolTest() override { PngDecodePool::SetMaxThreads(0); }

  // A picture whose size and pixels tell which index it was made for.
  static std::vector<uint8_t> PictureFor(size_t i) {
    Texture2D t(static_cast<int>(i % 7) + 1, 3);
    for (int x = 0; x < t.width(); ++x)
      t.SetPixel(x, 1, {static_cast<uint8_t>(i), static_cast<uint8_t>(x), 7, 255});
    return EncodeToPNG(t);
  }
};

// Every fourth index has no picture, every fifth broken bytes, and index 13 a source that throws.
TEST_F(PngDecodePoolTest, EachIndexGetsItsOwnPictureWhateverTheNumberOfThreads) {
  const size_t count = 60;
  std::vector<std::vector<uint8_t>> bytes(count);
  for (size_t i = 0; i < count; ++i)
    bytes[i] = i % 5 == 0 ? std::vector<uint8_t>{137, 80, 78, 71, 1} : PictureFor(i);
  for (const int threads : {1, 4, 16}) {
    PngDecodePool::SetMaxThreads(threads);
    std::atomic<int> calls{0};
    std::vector<std::thread::id> callers(count);
    const std::vector<PngPicture> pictures =
        PngDecodePool::DecodeAll(count, [&](size_t i) -> std::optional<std::vector<uint8_t>> {
          ++calls;
          callers[i] = std::this_thread::get_id();
          if (i == 13) throw std::runtime_error("no such file");
          if (i % 4 == 0) return std::nullopt;
          return bytes[i];
        });
    ASSERT_EQ(pictures.size(), count);
    EXPECT_EQ(calls, static_cast<int>(count)) << threads;
    for (size_t i = 0; i < count; ++i) {
      const PngPicture& p = pictures[i];
      if (i == 13) {
        EXPECT_EQ(p.error, "no such file");
      } else if (i % 4 == 0) {
        EXPECT_TRUE(p.ok() && p.pixels.empty()) << i;
      } else if (i % 5 == 0) {
        EXPECT_FALSE(p.ok()) << i;
        EXPECT_TRUE(p.pixels.empty()) << i;
      } else {
        ASSERT_TRUE(p.ok()) << i << " " << p.error;
        EXPECT_EQ(p.width, static_cast<int>(i % 7) + 1);
        EXPECT_EQ(p.pixels.at(static_cast<size_t>(p.width)).r, i) << "row 1 holds the index";
      }
    }
    if (threads == 1) {
      for (const std::thread::id id : callers)
        EXPECT_EQ(id, std::this_thread::get_id());
    }
  }
  // Decoding on workers says nothing: the caller reports.
  EXPECT_EQ(log_.lines().size(), 0u);
}

TEST_F(PngDecodePoolTest, NothingToDecodeRunsNoSource) {
  bool called = false;
  EXPECT_TRUE(PngDecodePool::DecodeAll(0, [&](size_t) {
                called = true;
                return std::optional<std::vector<uint8_t>>();
              }).empty());
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace lm

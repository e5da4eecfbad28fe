// Encoding a level thumbnail (512 x 256, as the editor saves one after each change) against the
// floor: libpng's simplified writer run once on the same pixels into a buffer of the largest
// size that a PNG of the picture can take.
#include <png.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LevelPainter.h"
#include "engine/render/Png.h"

namespace lm {
namespace {

const Texture2D& Thumbnail() {
  static const Texture2D picture = bench::LevelPainter(3).Paint();
  return picture;
}

void BM_EncodeThumbnail(benchmark::State& state) {
  const Texture2D& picture = Thumbnail();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> png = EncodeToPNG(picture);
    bytes = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeThumbnail)
    ->MinTime(1.0)
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

void BM_EncodeOnePassFloor(benchmark::State& state) {
  const Texture2D& picture = Thumbnail();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGBA;
  const png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(image);
  const auto buffer = std::make_unique<uint8_t[]>(capacity);
  png_alloc_size_t size = 0;
  for (auto _ : state) {
    size = capacity;
    if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, picture.pixels().data(), 0,
                                   nullptr)) {
      state.SkipWithError(image.message);
      break;
    }
    benchmark::DoNotOptimize(buffer.get());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeOnePassFloor)
    ->MinTime(1.0)
    ->Apply(bench::MedianOfFive)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
  const auto reporter = lm::bench::RunBenchmarksInterleaved(argc, argv);
  const double encode = reporter.Nanos("BM_EncodeThumbnail");
  const double floor = reporter.Nanos("BM_EncodeOnePassFloor");
  if (encode > 0 && floor > 0) {
    std::printf("thumbnail encode %.3f ms, one-pass floor %.3f ms\n", encode / 1e6, floor / 1e6);
    lm::bench::PrintFigure("png-encode-vs-floor", encode / floor, "<= 1.05");
  }
  return 0;
}

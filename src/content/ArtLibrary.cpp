#include "content/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgImage.h"

namespace lm {
namespace {

// Pictures are made at whole pixels per unit, so that nearby sizes share one picture.
int RoundedPixelsPerUnit(float pixelsPerUnit) {
  return std::clamp(static_cast<int>(std::lround(pixelsPerUnit)), 1, 4096);
}

constexpr int kMaxStandInSide = 1024;

// Shown where a picture is missing or broken, so that the screen still works and the gap is
// plain to see: a magenta and black checkerboard of the picture's world size when its file gave
// one, else of one unit square, named after the file like the picture.
std::shared_ptr<Sprite> StandIn(const std::string& path, int ppu, glm::vec2 pivot,
                                glm::vec2 worldSize = {1.0f, 1.0f}) {
  const auto side = [ppu](float units) {
    return std::clamp(static_cast<int>(std::lround(units * static_cast<float>(ppu))), 1,
                      kMaxStandInSide);
  };
  const int width = side(worldSize.x);
  const int height = side(worldSize.y);
  const int cell = std::max(1, ppu / 4);
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          (x / cell + y / cell) % 2 == 0 ? ArtLibrary::kStandInColour : Color32{0, 0, 0, 255};
    }
  }
  auto texture = std::make_shared<Texture2D>(width, height);
  texture->SetPixels(std::move(pixels));
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->Apply();
  return Sprite::Create(std::move(texture), static_cast<float>(height) / worldSize.y, pivot,
                        std::filesystem::path(path).stem().string());
}

}  // namespace

std::map<ArtLibrary::Key, std::shared_ptr<Sprite>>& ArtLibrary::Cache() {
  static std::map<Key, std::shared_ptr<Sprite>> cache;
  return cache;
}

std::map<ArtLibrary::Key, std::shared_ptr<Sprite>, ArtLibrary::KeyOrder>& ArtLibrary::ByName() {
  static std::map<Key, std::shared_ptr<Sprite>, KeyOrder> cache;
  return cache;
}

float ArtLibrary::PixelsPerUnitFor(float cameraSize) {
  return cameraSize > 0.0f ? static_cast<float>(Screen::height()) / (2.0f * cameraSize) : 1.0f;
}

std::shared_ptr<Sprite> ArtLibrary::Get(std::string_view name, float pixelsPerUnit,
                                        glm::vec2 pivot) {
  const int ppu = RoundedPixelsPerUnit(pixelsPerUnit);
  const auto found = ByName().find(KeyOrder::View{name, ppu, pivot.x, pivot.y});
  if (found != ByName().end()) return found->second;
  const std::string relative = fmt::format("assets/art/{}.svg", name);
  const std::string path = Application::FindBundledFile(relative);
  if (path.empty()) {
    Debug::LogError(fmt::format("The art {} is missing", relative));
    return StandIn(relative, RoundedPixelsPerUnit(pixelsPerUnit), pivot);
  }
  std::shared_ptr<Sprite> sprite = Load(path, pixelsPerUnit, pivot);
  if (sprite) ByName().emplace(Key{std::string(name), ppu, pivot.x, pivot.y}, sprite);
  return sprite;
}

std::vector<std::shared_ptr<Sprite>> ArtLibrary::GetFrames(std::string_view stem,
                                                           float pixelsPerUnit, glm::vec2 pivot) {
  const std::string first = Application::FindBundledFile(fmt::format("assets/art/{}0.svg", stem));
  if (first.empty()) {
    Debug::LogError(fmt::format("The animation assets/art/{} has no frame 0", stem));
    return {};
  }
  const std::filesystem::path folder = std::filesystem::path(first).parent_path();
  const std::string prefix = std::filesystem::path(std::string(stem)).filename().string();
  std::vector<std::shared_ptr<Sprite>> frames;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().stem().string();
    const bool numbered = entry.path().extension() == ".svg" && name.size() > prefix.size() &&
                          name.compare(0, prefix.size(), prefix) == 0 &&
                          name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    if (!numbered) continue;
    if (auto sprite = Load(entry.path().string(), pixelsPerUnit, pivot)) frames.push_back(sprite);
  }
  return frames;
}

std::shared_ptr<Sprite> ArtLibrary::Load(const std::string& path, float pixelsPerUnit,
                                         glm::vec2 pivot) {
  const int ppu = RoundedPixelsPerUnit(pixelsPerUnit);
  const Key key{path, ppu, pivot.x, pivot.y};
  if (const auto it = Cache().find(key); it != Cache().end()) return it->second;

  std::ifstream in(path, std::ios::binary);
  const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in && svg.empty()) {
    Debug::LogError(fmt::format("The art {} cannot be read", path));
    return StandIn(path, ppu, pivot);
  }
  const auto box = SvgImage::ViewBox(svg);
  if (!box) {
    Debug::LogError(fmt::format("The art {} has no usable view box", path));
    return StandIn(path, ppu, pivot);
  }
  const glm::vec2 worldSize = glm::vec2(box->z, box->w) / kViewBoxUnitsPerWorldUnit;
  const int width = std::max(1, static_cast<int>(std::lround(worldSize.x * ppu)));
  const int height = std::max(1, static_cast<int>(std::lround(worldSize.y * ppu)));
  auto texture = SvgImage::Rasterize(svg, width, height);
  if (!texture) {
    Debug::LogError(fmt::format("The art {} could not be drawn", path));
    return StandIn(path, ppu, pivot, worldSize);
  }
  texture->wrapMode = TextureWrapMode::Clamp;
  // The rounding to whole pixels is taken back here, so the sprite keeps its world size.
  const float spritePixelsPerUnit = static_cast<float>(height) / worldSize.y;
  auto sprite = Sprite::Create(std::move(texture), spritePixelsPerUnit, pivot,
                               std::filesystem::path(path).stem().string());
  Cache().emplace(key, sprite);
  return sprite;
}

}  // namespace lm

// Kills a process that saves a big level over and over, at a random moment, many times, and
// checks after each kill that the level file is whole: the one before the saves began or one
// that a save wrote. save_kill_loop FOLDER [KILLS] [PIECES]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Files.h"
#include "levels/LevelSaveQueue.h"
#include "levels/LevelText.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kThumb = "[137,80,78,71]";

// The pieces of version `v`: the last one tells the versions apart.
std::vector<lm::LevelPiece> Version(int v, int count) {
  std::vector<lm::LevelPiece> pieces;
  pieces.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i < count; ++i)
    pieces.push_back({i % 9, {static_cast<float>(i % 250), static_cast<float>(-(i / 250)), 0.0f}});
  pieces.push_back({99, {static_cast<float>(v), 1.0f, 0.0f}});
  return pieces;
}

std::string FileOf(int v, int count) {
  return std::string(kThumb) + "\n" + lm::LevelText::Write(Version(v, count)) + "\n";
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Saves versions first, first + 1, ... through the writer thread until killed.
[[noreturn]] void Saver(const fs::path& folder, int first, int count) {
  lm::LevelSaveQueue queue;
  for (int v = first;; ++v) {
    queue.Submit({"Big", 0, folder / "Big.lvl", folder, kThumb, Version(v, count)});
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: save_kill_loop FOLDER [KILLS] [PIECES]\n");
    return 2;
  }
  const fs::path folder = argv[1];
  const int kills = argc > 2 ? std::atoi(argv[2]) : 200;
  const int count = argc > 3 ? std::atoi(argv[3]) : 50000;
  fs::create_directories(folder);
  const fs::path file = folder / "Big.lvl";
  {
    lm::LevelSaveQueue queue;
    queue.Submit({"Big", 0, file, folder, kThumb, Version(0, count)});
  }
  // The version the file held before each run, to tell old from new.
  int onDisk = 0;
  int older = 0;
  int newer = 0;
  int broken = 0;
  std::mt19937 random(31);
  const int stride = 1000000;  // each run's versions start at a number of their own
  for (int k = 1; k <= kills; ++k) {
    const int first = k * stride;
    const pid_t child = fork();
    if (child == 0) Saver(folder, first, count);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string content = Read(file);
    // The last piece's x is the version: read it from the end of the level text.
    const size_t at = content.rfind("{\"id\":99,\"pos\":\"(");
    const int version = at == std::string::npos ? -1 : std::atoi(content.c_str() + at + 17);
    if (version >= 0 && content == FileOf(version, count) &&
        (version == onDisk || version >= first)) {
      (version == onDisk ? older : newer) += 1;
      onDisk = version;
    } else {
      ++broken;
    }
  }
  // What the game's start-up does with the new files of saves that died before their rename.
  const int scratch = lm::Files::RemoveLeftoverScratchFiles(folder);
  int others = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    others += entry.path().filename() != "Big.lvl" ? 1 : 0;
  std::printf(
      "%d kills, %d old, %d new, %d broken (%d pieces; %d unfinished new files removed, "
      "%d other files)\n",
      kills, older, newer, broken, count, scratch, others);
  return broken == 0 && others == 0 ? 0 : 1;
}

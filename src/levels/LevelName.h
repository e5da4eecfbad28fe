#pragma once

#include <cstddef>
#include <string_view>

namespace lm {

// The names the level store can keep: one file per level, "<name>.lvl" in the level folder, that
// the listing turns back into the same name, and that every platform the game is meant for can
// hold (so that a folder copied from one to another still works). The store refuses other names
// for new files, and the level-name dialog refuses them with the reason.
class LevelName {
 public:
  enum class Fault {
    None,
    NotAFileName,    // "/", "\", a control character, or "." or ".." alone: leaves the folder
    HoldsExtension,  // ".lvl" anywhere: the listing takes every ".lvl" out of a file name
    Character,       // < > : " | ? *, which some file systems refuse
    BadEnd,          // a dot or a space at the end, which some file systems drop
    Reserved,        // a device name such as CON or COM1 (with any extension), on some systems
    TooLong,         // the file name is longer than file systems allow
  };

  // Longest file name, in bytes, that the usual file systems take.
  static constexpr size_t kMaxFileNameBytes = 255;

  // The first fault of the name, in the order of the list above; None for a name the store
  // keeps. An empty name has none: callers deal with names that are missing.
  static Fault Check(std::string_view name);
  // Whether a file of that name stays inside the level folder: what deleting a listed level
  // needs, whatever the platform that made its file.
  static bool StaysInFolder(std::string_view name);
};

}  // namespace lm

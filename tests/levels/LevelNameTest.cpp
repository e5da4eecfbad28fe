#include <gtest/gtest.h>

#include <string>

#include "levels/LevelName.h"

namespace lm {
namespace {

using Fault = LevelName::Fault;

TEST(LevelNameTest, RefusesNamesThatCantRoundTripOrWouldBreakTheFolderElsewhere) {
  // File names longer than 255 bytes are refused by the file system: 251 bytes and ".lvl" fit.
  const std::string longest(251, 'a');
  const std::string cyrillic = "\xD0\xAF";  // Я, two bytes
  std::string wide;
  for (int i = 0; i < 126; ++i)
    wide += cyrillic;  // 126 letters, 252 bytes
  const struct {
    std::string name;
    Fault fault;
  } cases[] = {
      {"My level", Fault::None},
      {"Замок 2", Fault::None},
      {"a.b", Fault::None},
      {".hidden", Fault::None},
      {"lvl", Fault::None},
      {"a.LVL", Fault::None},  // the listing takes out ".lvl" only
      {"CONSOLE", Fault::None},
      {"COM10", Fault::None},
      {"my con", Fault::None},
      {longest, Fault::None},
      {"a/b", Fault::NotAFileName},
      {"a\\b", Fault::NotAFileName},
      {"tab\there", Fault::NotAFileName},
      {"..", Fault::NotAFileName},
      {"a.lvl", Fault::HoldsExtension},
      {".lvl", Fault::HoldsExtension},
      {"x.lvlx", Fault::HoldsExtension},  // its file x.lvlx.lvl would list as "xx"
      {"a<b", Fault::Character},
      {"a>b", Fault::Character},
      {"a:b", Fault::Character},
      {"a\"b", Fault::Character},
      {"a|b", Fault::Character},
      {"why?", Fault::Character},
      {"a*", Fault::Character},
      {"end.", Fault::BadEnd},
      {"...", Fault::BadEnd},
      {"end ", Fault::BadEnd},
      {"CON", Fault::Reserved},
      {"con", Fault::Reserved},
      {"Nul.txt", Fault::Reserved},
      {"AUX .b", Fault::Reserved},
      {"prn", Fault::Reserved},
      {"COM1", Fault::Reserved},
      {"lpt9", Fault::Reserved},
      {"COM0", Fault::Reserved},
      {"LPT\xC2\xB9", Fault::Reserved},  // LPT¹
      {"conin$", Fault::Reserved},
      {longest + "a", Fault::TooLong},
      {wide, Fault::TooLong},  // the bytes count, not the letters
      {"", Fault::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelName::Check(c.name), c.fault);
  }
}

}  // namespace
}  // namespace lm

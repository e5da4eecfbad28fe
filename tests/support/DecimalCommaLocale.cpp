#include "support/DecimalCommaLocale.h"

#include <clocale>

namespace lm::test {
namespace {

class CommaNumpunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

DecimalCommaLocale::DecimalCommaLocale()
    : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct))),
      previousC_(std::setlocale(LC_ALL, nullptr)) {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8",
                           "de_DE", "fr_FR"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      cLocaleSwitched_ = *std::localeconv()->decimal_point == ',';
      if (cLocaleSwitched_) break;
    }
  }
  if (!cLocaleSwitched_) std::setlocale(LC_ALL, previousC_.c_str());
}

DecimalCommaLocale::~DecimalCommaLocale() {
  std::locale::global(previous_);  // may set the C locale by the C++ locale's name
  std::setlocale(LC_ALL, previousC_.c_str());
}

}  // namespace lm::test

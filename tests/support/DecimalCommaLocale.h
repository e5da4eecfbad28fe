#pragma once

#include <locale>
#include <string>

namespace lm::test {

// For its lifetime, numbers are formatted the way many devices' number settings want them: the
// global C++ locale writes "1,5" for 1.5 (with "." between thousands), and when the machine has
// such a locale installed, the C locale does as well.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // Whether the C locale (printf, strtod) was switched too.
  bool cLocaleSwitched() const { return cLocaleSwitched_; }

 private:
  std::locale previous_;
  std::string previousC_;
  bool cLocaleSwitched_ = false;
};

}  // namespace lm::test

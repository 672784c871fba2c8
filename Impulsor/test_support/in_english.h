// Tests of the English program: the language switched to English with the catalog the build
// compiled, and back to Russian when the test ends, so the tests after it see the program as it
// starts on a machine without a locale.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "translation.h"

namespace impulsor::test {

class InEnglish {
 public:
  InEnglish() {
    loaded_ = i18n::setLanguage(i18n::Language::English, IMPULSOR_TEST_LOCALE_DIR);
    EXPECT_TRUE(loaded_) << "no English catalog under " << IMPULSOR_TEST_LOCALE_DIR;
  }
  ~InEnglish() { i18n::setLanguage(i18n::Language::Russian, {}); }
  InEnglish(const InEnglish&) = delete;
  InEnglish& operator=(const InEnglish&) = delete;

  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

// Whether a UTF-8 text holds a Cyrillic letter (U+0400..U+04FF: two-byte sequences D0 xx, D1 xx,
// D2 xx and D3 xx).
inline bool hasCyrillic(std::string_view utf8) {
  for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    if (lead >= 0xD0 && lead <= 0xD3 && (next & 0xC0) == 0x80) return true;
  }
  return false;
}

// The lines of a text that hold a Cyrillic letter, for a failing test's message.
inline std::string cyrillicLines(std::string_view utf8) {
  std::string found;
  while (!utf8.empty()) {
    const auto end = utf8.find('\n');
    const std::string_view line = utf8.substr(0, end);
    if (hasCyrillic(line)) found.append(line).append("\n");
    if (end == std::string_view::npos) break;
    utf8.remove_prefix(end + 1);
  }
  return found;
}

}  // namespace impulsor::test

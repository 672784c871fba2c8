#include "message_catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "translation.h"

namespace impulsor::i18n {
namespace {

namespace fs = std::filesystem;

// The catalog the build compiled from Impulsor/po/en.po.
const fs::path kLocaleDir = IMPULSOR_LOCALE_DIR;
#ifndef IMPULSOR_SAMPLE_MO
#define IMPULSOR_SAMPLE_MO ""  // no msgfmt: the tests that read it are skipped
#endif
constexpr const char* kWindowTitle =
    "Impulsor - Расчет трансформатора обратноходового преобразователя на магнитопроводах "
    "серий KVZ";

#define SKIP_WITHOUT_CATALOGS() \
  if (!IMPULSOR_HAVE_CATALOGS) GTEST_SKIP() << "msgfmt was not found: no catalog was compiled"

// A .mo file written by hand, in either byte order: header, the two tables, an empty hash
// table, then the originals and the translations, each with its zero byte.
struct MoEntry {
  std::string original;
  std::string translation;
};

void putWord(std::string& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>(value >> (bigEndian ? 8 * (3 - i) : 8 * i));
  }
}

std::string moBytes(const std::vector<MoEntry>& entries, bool bigEndian = false) {
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28;
  const std::uint32_t translations = originals + 8 * count;
  std::string bytes(translations + 8 * count, '\0');
  putWord(bytes, 0, 0x950412de, bigEndian);
  putWord(bytes, 8, count, bigEndian);
  putWord(bytes, 12, originals, bigEndian);
  putWord(bytes, 16, translations, bigEndian);
  putWord(bytes, 24, static_cast<std::uint32_t>(bytes.size()), bigEndian);  // hash size 0
  auto addString = [&](std::uint32_t entry, const std::string& text) {
    putWord(bytes, entry, static_cast<std::uint32_t>(text.size()), bigEndian);
    putWord(bytes, entry + 4, static_cast<std::uint32_t>(bytes.size()), bigEndian);
    bytes += text;
    bytes += '\0';
  };
  for (std::uint32_t i = 0; i < count; ++i) addString(originals + 8 * i, entries[i].original);
  for (std::uint32_t i = 0; i < count; ++i) addString(translations + 8 * i, entries[i].translation);
  return bytes;
}

const std::vector<MoEntry> kEntries = {
    {"", "Language: en\nContent-Type: text/plain; charset=UTF-8\n"},
    {"Графики", "Charts"},
    {std::string("файл\0файлы", 19), std::string("file\0files", 10)},  // plural forms
    {"Проверка", ""},                                                  // not yet translated
};

class Translation : public ::testing::Test {
 protected:
  void TearDown() override { setLanguage(Language::Russian, {}); }
};

TEST(CompiledCatalog, HoldsTheEntriesOfThePoFile) {
  SKIP_WITHOUT_CATALOGS();
  const auto catalog = MessageCatalog::load(catalogPath(Language::English, kLocaleDir));
  ASSERT_TRUE(catalog);
  // Every entry of the catalog the build joined from Impulsor/po, the header among them.
  const std::string joined = test::readAll(IMPULSOR_JOINED_PO);
  std::size_t entries = 0;
  for (std::size_t at = 0; (at = joined.find("\nmsgid \"", at)) != std::string::npos; ++at)
    ++entries;
  EXPECT_EQ(catalog->size(), entries + (joined.starts_with("msgid \"") ? 1 : 0));
  ASSERT_TRUE(catalog->find("Помощь"));
  EXPECT_EQ(*catalog->find("Помощь"), "Help");
  ASSERT_TRUE(catalog->find(kWindowTitle));  // joined from continuation lines
  EXPECT_EQ(*catalog->find(kWindowTitle),
            "Impulsor - Flyback converter transformer design on KVZ series cores");
  ASSERT_TRUE(catalog->find(""));
  EXPECT_NE(catalog->find("")->find("Language: en\n"), std::string::npos);
  EXPECT_FALSE(catalog->find("Нет такого текста"));
}

TEST_F(Translation, EnglishTranslatesKnownTextsAndKeepsTheRest) {
  SKIP_WITHOUT_CATALOGS();
  ASSERT_TRUE(setLanguage(Language::English, kLocaleDir));
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_STREQ(translate("Помощь"), "Help");
  EXPECT_EQ(translate(std::string_view(kWindowTitle)),
            "Impulsor - Flyback converter transformer design on KVZ series cores");
  const char* unknown = "Нет такого текста";
  EXPECT_EQ(translate(unknown), unknown);  // the very same text
  const std::string_view unknownView = unknown;
  EXPECT_EQ(translate(unknownView).data(), unknown);
  // The empty text is the catalog's header entry, never a translation.
  EXPECT_STREQ(translate(""), "");
  EXPECT_EQ(translate(nullptr), nullptr);
}

TEST_F(Translation, RussianGivesTheOriginalEvenWithACatalogAtHand) {
  SKIP_WITHOUT_CATALOGS();
  ASSERT_TRUE(setLanguage(Language::English, kLocaleDir));
  const char* kept = translate("Помощь");
  ASSERT_TRUE(setLanguage(Language::Russian, kLocaleDir));
  EXPECT_EQ(currentLanguage(), Language::Russian);
  const char* help = "Помощь";
  EXPECT_EQ(translate(help), help);
  EXPECT_EQ(translate(std::string_view(kWindowTitle)).data(), kWindowTitle);
  EXPECT_STREQ(kept, "Help");  // what was handed out stays valid
}

// A text with a context is found under it only: the same Russian word may need two English ones.
TEST_F(Translation, AContextSelectsItsOwnTranslation) {
  SKIP_WITHOUT_CATALOGS();
  test::TempFolder folder;
  const fs::path file = catalogPath(Language::English, folder.path());
  fs::create_directories(file.parent_path());
  fs::copy_file(IMPULSOR_SAMPLE_MO, file);
  ASSERT_TRUE(setLanguage(Language::English, folder.path()));
  EXPECT_STREQ(translateIn("кнопка", "Выход"), "Exit");
  const char* output = "Выход";
  EXPECT_EQ(translate(output), output);  // no entry without the context
  EXPECT_EQ(translateIn("меню", output), output);
  EXPECT_STREQ(translate("Потери %.2f Вт"), "Losses %.2f W");
  ASSERT_TRUE(setLanguage(Language::Russian, folder.path()));
  EXPECT_EQ(translateIn("кнопка", output), output);
}

TEST_F(Translation, EnglishWithoutItsCatalogKeepsRussian) {
  test::TempFolder folder;
  EXPECT_FALSE(setLanguage(Language::English, folder.path()));
  EXPECT_EQ(currentLanguage(), Language::English);
  const char* help = "Помощь";
  EXPECT_EQ(translate(help), help);
}

TEST_F(Translation, EmptyTranslationKeepsTheOriginal) {
  test::TempFolder folder;
  const fs::path file = catalogPath(Language::English, folder.path());
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << moBytes(kEntries);
  ASSERT_TRUE(setLanguage(Language::English, folder.path()));
  EXPECT_STREQ(translate("Графики"), "Charts");
  EXPECT_STREQ(translate("файл"), "file");
  EXPECT_STREQ(translate("Проверка"), "Проверка");
}

TEST(MoReader, ReadsBothByteOrdersAndTakesTheFirstPluralForm) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const auto catalog = MessageCatalog::fromBytes(moBytes(kEntries, bigEndian));
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->size(), kEntries.size());
    ASSERT_TRUE(catalog->find("Графики"));
    EXPECT_EQ(*catalog->find("Графики"), "Charts");
    ASSERT_TRUE(catalog->find("файл"));
    EXPECT_EQ(*catalog->find("файл"), "file");
    ASSERT_TRUE(catalog->find("Проверка"));
    EXPECT_EQ(*catalog->find("Проверка"), "");
  }
  EXPECT_TRUE(MessageCatalog::fromBytes(moBytes({})));  // an empty catalog is still one
}

// Every shorter prefix of a catalog cuts its last text: no catalog.
TEST(MoReader, RefusesEveryTruncation) {
  std::vector<std::string> whole = {moBytes(kEntries), moBytes(kEntries, true)};
  if (IMPULSOR_HAVE_CATALOGS) {
    whole.push_back(test::readAll(IMPULSOR_SAMPLE_MO));
  }
  for (const std::string& bytes : whole) {
    ASSERT_TRUE(MessageCatalog::fromBytes(bytes));
    for (std::size_t size = 0; size < bytes.size(); ++size) {
      EXPECT_FALSE(MessageCatalog::fromBytes(std::string_view(bytes).substr(0, size)))
          << size << " of " << bytes.size() << " bytes";
    }
  }
}

struct Damage {
  const char* name;
  std::size_t at;  // byte offset of the 32-bit word overwritten
  std::uint32_t value;
};

class DamagedCatalog : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCatalog, IsNoCatalog) {
  const Damage& damage = GetParam();
  for (const bool bigEndian : {false, true}) {
    std::string bytes = moBytes(kEntries, bigEndian);
    putWord(bytes, damage.at, damage.value, bigEndian);
    EXPECT_FALSE(MessageCatalog::fromBytes(bytes)) << (bigEndian ? "big-endian" : "little-endian");
  }
}

// kEntries: 4 strings; originals' table at 28, translations' at 60, strings from 92 on.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCatalog,
    ::testing::Values(Damage{"WrongMagic", 0, 0x950412df},
                      Damage{"NewMajorRevision", 4, 0x00010000}, Damage{"CountPastTheEnd", 8, 1000},
                      Damage{"CountHuge", 8, 0xffffffff},
                      Damage{"OriginalsTablePastTheEnd", 12, 100000},
                      Damage{"OriginalsTableAtTheEdge", 12, 0xfffffff8},
                      Damage{"TranslationsTablePastTheEnd", 16, 0xffffffff},
                      Damage{"OriginalLengthPastTheEnd", 28 + 8, 5000},
                      Damage{"OriginalLengthHuge", 28 + 8, 0xffffffff},
                      Damage{"OriginalOffsetPastTheEnd", 28 + 12, 100000},
                      Damage{"OriginalOffsetHuge", 28 + 12, 0xffffffff},
                      Damage{"TranslationOffsetPastTheEnd", 60 + 12, 0xfffffff0},
                      // One byte longer: the zero byte after it is now inside and none follows.
                      Damage{"NoClosingZero", 60 + 8, sizeof("Charts")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoReader, MissingOrUnreadableFileIsNoCatalog) {
  test::TempFolder folder;
  EXPECT_FALSE(MessageCatalog::load(folder.path() / "none.mo"));
  EXPECT_FALSE(MessageCatalog::load(folder.path()));  // a folder
  EXPECT_FALSE(MessageCatalog::load(folder.write("empty.mo", "")));
  EXPECT_FALSE(MessageCatalog::load(folder.write("text.mo", "msgid \"\"\nmsgstr \"\"\n")));
  EXPECT_TRUE(MessageCatalog::load(folder.write("sound.mo", moBytes(kEntries))));
}

// Any byte of a catalog msgfmt compiled changed: a catalog or none, never a read outside the
// bytes (the sanitizer build makes such a read fail).
TEST(MoReader, SurvivesEveryChangedByte) {
  SKIP_WITHOUT_CATALOGS();
  const std::string sound = test::readAll(IMPULSOR_SAMPLE_MO);
  for (std::size_t at = 0; at < sound.size(); ++at) {
    for (const char value : {'\0', '\x7f', '\xff'}) {
      std::string bytes = sound;
      bytes[at] = value;
      if (const auto catalog = MessageCatalog::fromBytes(bytes)) {
        EXPECT_LE(catalog->size(), 6u);  // five texts and the header
      }
    }
  }
}

}  // namespace
}  // namespace impulsor::i18n

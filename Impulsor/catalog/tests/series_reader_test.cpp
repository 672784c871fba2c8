// The series reader through its index against the reader through the plain lookup, which
// defines the format: on every shipped series and on thousands of damaged copies of them, the
// same catalog or the same reason.
#include "series_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalog_description.h"

namespace impulsor {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a reading gives, as one text: the catalog described, or the reason it was refused.
std::string outcome(const SeriesParse& parsed) {
  return parsed.catalog ? "catalog" + test::describe(*parsed.catalog)
                        : "damaged: " + parsed.problem;
}

// The plain reading of a file's bytes, as parseSeriesFile takes them.
SeriesParse plainReading(std::string_view bytes) {
  return readSeries(bytes.substr(0, bytes.find('\0')), ValueSearch::Plain);
}

std::vector<std::string> shippedSeries() {
  std::vector<std::string> series;
  for (const auto& entry : fs::directory_iterator(IMPULSOR_DATA_DIR)) {
    if (entry.path().filename().string().ends_with("cores.txt")) {
      series.push_back(fileBytes(entry.path()));
    }
  }
  return series;
}

// Small series with the quirks stored files rely on: a name inside an earlier name, OD0 before
// OD, a core without le that takes the next one's, the loss table's own "Frequencies" block
// before "Frequencies, kHz" and a row that block lacks.
std::vector<std::string> quirkySeries() {
  const std::string cores =
      "[KV10]\r\nOD = 30\r\nID = 10\r\nOH = 7\r\nle = 44\r\nAe = 30\r\nAL = 0,1\r\n"
      "[KV1]\r\nOD0 = 13\r\nOD = 12\r\nID = 6\r\nOH = 7\r\nAe = 20\r\nAL = 0,05\r\n"
      "[Ring 2]\r\nOD = 20\r\nID = 10\r\nOH = 7\r\nle = 44\r\nAe = 30\r\nAL = 0,1\r\n[END]\r\n";
  const std::string field =
      "[H, Oersteads]\r\nH0 = 0\r\nH1 = 10\r\nH2 = 100\r\n"
      "mu_H0 = 1\r\nmu_H1 = 0,9\r\nmu_H2 = 0,5\r\n";
  const std::string permeability =
      "[Frequencies, kHz]\r\nF0 = 10\r\nF1 = 100\r\nF2 = 200\r\n"
      "[Relative mu vs H]\r\nmu_F0 = 1\r\nmu_F1 = 0,98\r\nmu_F2 = 0,95\r\n";
  const std::string flux = "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB3 = 200\r\n";
  const std::string loss =
      "[Frequencies]\r\nF1 = 25\r\nF2 = 50\r\nF3 = 75\r\n"
      "[F_25]\r\nB_50 = 1\r\nB_100 = 4\r\nB_200 = 16\r\n"
      "[F_50]\r\nB_50 = 2\r\nB_200 = 32\r\n"
      "[F_75]\r\nB_50 = 3\r\nB_100 = 12\r\nB_200 = 48\r\n"
      "[F_100]\r\nB_50 = 5\r\nB_100 = 20\r\nB_200 = 80\r\n";
  const std::string constants = "[Others]\r\nro = 7,3\r\nHmax = 150\r\ntmax = 155\r\n";
  return {cores + field + permeability + flux + loss + constants,
          cores + field + flux + loss + permeability + constants};
}

// Damage of the kinds editing and copying do to a series file, a few at a time.
class Damage {
 public:
  explicit Damage(std::mt19937& random) : random_(random) {}

  std::string apply(const std::string& text) {
    std::vector<std::string> lines = split(text);
    const int count = 1 + pick(4);
    for (int i = 0; i < count && !lines.empty(); ++i) change(lines);
    std::string damaged;
    for (const std::string& line : lines) damaged += line;
    return damaged;
  }

 private:
  std::size_t pick(std::size_t n) { return n == 0 ? 0 : random_() % n; }

  // Lines with their line ends.
  static std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::size_t next = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(start, next - start));
      start = next;
    }
    return lines;
  }

  static std::string keyOf(const std::string& line) {
    return line.substr(0, std::min(line.find(" ="), line.find('=')));
  }

  std::string& anyLine(std::vector<std::string>& lines) { return lines[pick(lines.size())]; }

  // The block of a header: its line and those up to the next header.
  std::pair<std::size_t, std::size_t> block(const std::vector<std::string>& lines) {
    std::size_t first = pick(lines.size());
    while (first > 0 && !lines[first].starts_with("[")) --first;
    std::size_t last = first + 1;
    while (last < lines.size() && !lines[last].starts_with("[")) ++last;
    return {first, last};
  }

  void change(std::vector<std::string>& lines) {
    static const std::vector<std::string> kValues = {
        "0", "-1", "1e400", "1,5", "", "abc", "250", "0,001", " 7 ", "\t5", "99999999"};
    switch (pick(11)) {
      case 0:  // a line deleted
        lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
        break;
      case 1: {  // a line copied elsewhere
        const std::string copy = anyLine(lines);
        lines.insert(lines.begin() + static_cast<long>(pick(lines.size() + 1)), copy);
        break;
      }
      case 2: {  // a key renamed to another key of the file
        std::string& line = anyLine(lines);
        line.replace(0, keyOf(line).size(), keyOf(anyLine(lines)));
        break;
      }
      case 3: {  // a key one character short or long
        std::string& line = anyLine(lines);
        const std::size_t keyLength = keyOf(line).size();
        if (keyLength > 1 && pick(2) == 0) {
          line.erase(keyLength - 1, 1);
        } else {
          line.insert(keyLength, std::to_string(pick(10)));
        }
        break;
      }
      case 4: {  // two blocks swapped
        const auto [a0, a1] = block(lines);
        const auto [b0, b1] = block(lines);
        if (a1 <= b0 || b1 <= a0) {
          const auto [f0, f1] = a0 < b0 ? std::pair{a0, a1} : std::pair{b0, b1};
          const auto [s0, s1] = a0 < b0 ? std::pair{b0, b1} : std::pair{a0, a1};
          std::vector<std::string> swapped(lines.begin(), lines.begin() + static_cast<long>(f0));
          swapped.insert(swapped.end(), lines.begin() + static_cast<long>(s0),
                         lines.begin() + static_cast<long>(s1));
          swapped.insert(swapped.end(), lines.begin() + static_cast<long>(f1),
                         lines.begin() + static_cast<long>(s0));
          swapped.insert(swapped.end(), lines.begin() + static_cast<long>(f0),
                         lines.begin() + static_cast<long>(f1));
          swapped.insert(swapped.end(), lines.begin() + static_cast<long>(s1), lines.end());
          lines = std::move(swapped);
        }
        break;
      }
      case 5: {  // a key, a header or a whole line inside another line's value
        std::string& line = anyLine(lines);
        const std::string& other = anyLine(lines);
        std::string inner = pick(2) == 0 ? keyOf(other) : other.substr(0, other.find('\r'));
        if (const auto end = line.find('\r'); end != std::string::npos) {
          line.insert(end, " " + inner);
        } else {
          line += inner;
        }
        break;
      }
      case 6: {  // a value replaced
        std::string& line = anyLine(lines);
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
          const auto end = line.find_first_of("\r\n", equals);
          line.replace(equals + 1, (end == std::string::npos ? line.size() : end) - equals - 1,
                       " " + kValues[pick(kValues.size())]);
        }
        break;
      }
      case 7: {  // a '=' lost
        std::string& line = anyLine(lines);
        if (const auto equals = line.find('='); equals != std::string::npos) line.erase(equals, 1);
        break;
      }
      case 8: {  // the file cut off
        std::string& line = anyLine(lines);
        line.resize(pick(line.size() + 1));
        lines.resize(static_cast<std::size_t>(&line - lines.data()) + 1);
        break;
      }
      case 9:  // line ends of LF alone
        for (std::string& line : lines) std::erase(line, '\r');
        break;
      default: {  // a bracket or a zero byte where it does not belong
        std::string& line = anyLine(lines);
        static const std::string kBytes("[]\0=\n", 5);
        line.insert(pick(line.size() + 1), 1, kBytes[pick(kBytes.size())]);
        break;
      }
    }
  }

  std::mt19937& random_;
};

TEST(SeriesReader, ShippedSeriesReadAsByThePlainLookup) {
  const auto series = shippedSeries();
  ASSERT_GE(series.size(), 5u);
  for (const std::string& bytes : series) {
    const SeriesParse indexed = parseSeriesFile(bytes);
    ASSERT_TRUE(indexed.catalog) << indexed.problem;
    EXPECT_EQ(outcome(indexed), outcome(plainReading(bytes)));
  }
}

TEST(SeriesReader, DamagedSeriesReadAsByThePlainLookup) {
  std::vector<std::string> bases = shippedSeries();
  for (const std::string& series : quirkySeries()) bases.push_back(series);
  std::mt19937 random(7031);
  Damage damage(random);
  int loaded = 0;
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    // The small series more often: the plain lookup reads them in a fraction of the time, and
    // damage reaches their quirks.
    const std::string& base =
        bases[round % 8 == 0 ? random() % bases.size() : bases.size() - 1 - random() % 2];
    const std::string bytes = damage.apply(base);
    const SeriesParse indexed = parseSeriesFile(bytes);
    ASSERT_EQ(outcome(indexed), outcome(plainReading(bytes))) << "round " << round << ":\n"
                                                              << bytes;
    ++(indexed.catalog ? loaded : refused);
  }
  // Both ways out are taken often, or the damage would test only one of them.
  EXPECT_GT(loaded, 800);
  EXPECT_GT(refused, 800);
}

}  // namespace
}  // namespace impulsor

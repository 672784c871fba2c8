// A corpus of recorded cases checked against one golden file: every case writes all that the
// engineer could see into one text (its dump), and the golden file keeps one line per case,
// "<case name> <64-bit FNV-1a hash of the dump in hex>". A changed hash fails with the case's
// dump, so that it can be compared with the dump an earlier commit prints.
//
//   IMPULSOR_RECORD_CORPUS=1       rewrites the group's lines of the golden file from this code
//   IMPULSOR_CORPUS_DUMP=<name>    prints the dump of that case
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace impulsor::test {

inline std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

inline std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// A UTF-8 text on one line of the dump: the separators and line ends escaped.
inline std::string oneLine(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '\\' || c == '|') {
      line += '\\';
      line += static_cast<char>(c);
    } else if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      line += code;
    } else {
      line += static_cast<char>(c);
    }
  }
  return line;
}

// A file's bytes (Windows-1251, CR LF) readable in a terminal: every line of the file one line
// of the dump, every byte outside printable ASCII as \xNN.
inline std::string fileBytes(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n\n";
    } else if (c == '\\') {
      text += "\\\\";
    } else if (c < 0x20 || c >= 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      text += code;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

class GoldenCorpus {
 public:
  // group: the first part of every case name of this corpus ("<group>/..."); the golden file
  // may hold the lines of other groups, which stay as they are.
  GoldenCorpus(std::filesystem::path golden, std::string group)
      : golden_(std::move(golden)), group_(std::move(group)) {
    recording_ = std::getenv("IMPULSOR_RECORD_CORPUS") &&
                 std::string(std::getenv("IMPULSOR_RECORD_CORPUS")) == "1";
    if (const char* name = std::getenv("IMPULSOR_CORPUS_DUMP")) dumpName_ = name;
    for (const std::string& line : goldenLines()) {
      const auto space = line.rfind(' ');
      if (space == std::string::npos) continue;
      const std::string name = line.substr(0, space);
      if (inGroup(name)) expected_[name] = line.substr(space + 1);
    }
  }

  void check(const std::string& name, const std::string& dump) {
    if (!inGroup(name) || name.find(' ') != std::string::npos) {
      ADD_FAILURE() << "case name \"" << name << "\" outside group " << group_
                    << " or with a space";
      return;
    }
    const std::string hash = hex(fnv1a(dump));
    if (!hashes_.emplace(name, hash).second) ADD_FAILURE() << "case " << name << " twice";
    order_.push_back(name);
    if (name == dumpName_) print(name, dump);
    if (recording_) return;
    const auto golden = expected_.find(name);
    if (golden == expected_.end()) {
      ADD_FAILURE() << "case " << name << " is not in " << golden_.filename().string()
                    << " (IMPULSOR_RECORD_CORPUS=1 records it)";
    } else if (golden->second != hash) {
      // The first few dumps in full; the others by name, to be printed one by one.
      if (++mismatches_ <= kDumpsPrinted) print(name, dump);
      ADD_FAILURE() << "case " << name << " shows something else: hash " << hash << ", recorded "
                    << golden->second
                    << (mismatches_ <= kDumpsPrinted
                            ? " (dump above)"
                            : " (IMPULSOR_CORPUS_DUMP=" + name + " prints its dump)");
    }
  }

  // Every recorded case must have run; in recording mode the group's lines are rewritten.
  void finish() {
    if (recording_) {
      record();
      return;
    }
    std::size_t missing = 0;
    for (const auto& [name, hash] : expected_) {
      if (!hashes_.count(name) && ++missing <= 20)
        ADD_FAILURE() << "case " << name << " did not run";
    }
    EXPECT_EQ(missing, 0u) << "recorded cases of " << group_ << " that did not run";
  }

  std::size_t cases() const { return order_.size(); }

 private:
  static constexpr int kDumpsPrinted = 3;

  bool inGroup(const std::string& name) const { return name.rfind(group_ + "/", 0) == 0; }

  std::vector<std::string> goldenLines() const {
    std::vector<std::string> lines;
    std::ifstream in(golden_);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }

  static void print(const std::string& name, const std::string& dump) {
    std::cout << "===== dump of " << name << " =====\n"
              << dump << "===== end of " << name << " =====\n";
  }

  // The group's new lines take the place of its old ones; a new group goes to the end.
  void record() {
    std::string text;
    bool written = false;
    auto writeGroup = [&] {
      for (const std::string& name : order_) text += name + " " + hashes_[name] + "\n";
      written = true;
    };
    for (const std::string& line : goldenLines()) {
      const auto space = line.rfind(' ');
      if (space != std::string::npos && inGroup(line.substr(0, space))) {
        if (!written) writeGroup();
      } else {
        text += line + "\n";
      }
    }
    if (!written) writeGroup();
    std::ofstream(golden_, std::ios::binary) << text;
    std::cout << "recorded " << order_.size() << " cases of " << group_ << " in "
              << golden_.string() << "\n";
  }

  std::filesystem::path golden_;
  std::string group_;
  bool recording_ = false;
  std::string dumpName_;
  std::map<std::string, std::string> expected_, hashes_;
  std::vector<std::string> order_;
  int mismatches_ = 0;
};

}  // namespace impulsor::test

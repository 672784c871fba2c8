#include "design_centre_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

namespace design_centre {

namespace fs = std::filesystem;

namespace {

// The record of what was shipped: one line per file, "<hash>  <name>".
constexpr const char* kShippedRecord = ".shipped";
constexpr const char* kHelpFile = "ReadMe.txt";

using Record = std::map<std::string, std::string>;  // file name -> hash of the shipped bytes

// The failure of one step, with the file or folder it concerns.
struct Failure {
  std::string reason;
};

[[noreturn]] void fail(const fs::path& path, const std::error_code& ec) {
  throw Failure{"\"" + path.string() + "\": " + ec.message()};
}

// The bytes of an ordinary file; nullopt for anything else under that name. The user owns the
// folder and may have put a folder, a pipe or a device where a file was: opened without waiting
// and judged by what was opened, none of them can stop the program or keep it waiting at start.
std::optional<std::string> readBytes(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    char buffer[65536];
    for (;;) {
      const ssize_t count = ::read(fd, buffer, sizeof buffer);
      if (count > 0) {
        bytes->append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0) {
        break;
      } else if (errno != EINTR) {
        bytes.reset();
        break;
      }
    }
  }
  ::close(fd);
  return bytes;
}

// 64-bit FNV-1a: tells a changed file from the shipped one; nobody forges series files.
std::string hashOf(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return text;
}

Record readRecord(const fs::path& file) {
  Record record;
  const std::optional<std::string> text = readBytes(file);
  if (!text) return record;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t gap = line.find("  ");
    if (gap == 16) record[line.substr(gap + 2)] = line.substr(0, gap);
  }
  return record;
}

// Written beside the target and renamed over it, so that a program starting at the same moment
// never reads half a file.
void writeWhole(const fs::path& file, const std::string& bytes) {
  const fs::path temporary =
      file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      fail(file, std::make_error_code(std::errc::io_error));
    }
  }
  std::error_code ec;
  fs::rename(temporary, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    fail(file, ec);
  }
}

void makeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) fail(folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
}

// The launcher finds the design program by its folder and file name; the link keeps following
// the installed program, and is moved when the installation moved. Anything else the user put
// there stays.
void linkProgram(const fs::path& program, const fs::path& link) {
  std::error_code ec;
  if (!fs::exists(program, ec)) return;  // an installation without the window
  const fs::file_status status = fs::symlink_status(link, ec);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, ec) == program) return;
    fs::remove(link, ec);
  } else if (fs::exists(status)) {
    return;
  }
  fs::create_symlink(program, link, ec);
  if (ec) fail(link, ec);
}

// Brings one shipped file into the folder and records what the folder now holds of it.
void shipFile(const fs::path& source, const fs::path& target, Record& record) {
  const std::string name = target.filename().string();
  const std::optional<std::string> shipped = readBytes(source);
  if (!shipped) fail(source, std::make_error_code(std::errc::io_error));
  const std::string shippedHash = hashOf(*shipped);
  const auto earlier = record.find(name);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(target, ec))) {
    if (earlier != record.end()) return;  // shipped before and deleted by the user
    writeWhole(target, *shipped);
    record[name] = shippedHash;
    return;
  }
  const std::optional<std::string> current = readBytes(target);
  if (!current) return;  // not a file the program could read; not ours to touch
  const std::string currentHash = hashOf(*current);
  if (currentHash == shippedHash) {
    record[name] = shippedHash;
  } else if (earlier != record.end() && earlier->second == currentHash) {
    writeWhole(target, *shipped);  // untouched since the last shipment: the new version
    record[name] = shippedHash;
  }
}

std::vector<fs::path> shippedFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".txt") files.push_back(it->path());
  }
  if (ec) fail(folder, ec);
  return files;
}

}  // namespace

std::optional<Installation> installationOf(const fs::path& executable) {
  Installation installation;
  installation.programs = executable.parent_path();
  installation.shipped = (installation.programs / IMPULSOR_SHIPPED_FROM_PROGRAMS).lexically_normal();
  std::error_code ec;
  if (!fs::is_regular_file(installation.shipped / kHelpFile, ec)) return std::nullopt;
  return installation;
}

fs::path runningExecutable() {
  std::error_code ec;
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : executable;
}

fs::path designCentreFolder(const fs::path& home) { return home / "Konstel"; }

fs::path impulsorFolder(const fs::path& centre) { return centre / "Impulsor"; }

std::optional<std::string> prepareDesignCentre(const Installation& installation,
                                               const fs::path& centre) {
  try {
    const fs::path folder = impulsorFolder(centre);
    makeFolder(folder);
    linkProgram(installation.programs / "Impulsor", folder / "Impulsor");
    const fs::path recordFile = folder / kShippedRecord;
    Record record = readRecord(recordFile);
    const Record before = record;
    for (const fs::path& source : shippedFiles(installation.shipped))
      shipFile(source, folder / source.filename(), record);
    if (record != before) {
      std::string text;
      for (const auto& [name, hash] : record) text += hash + "  " + name + "\n";
      writeWhole(recordFile, text);
    }
  } catch (const Failure& failure) {
    return failure.reason;
  }
  return std::nullopt;
}

std::optional<StartFolder> installedStartFolder() {
  const std::optional<Installation> installation = installationOf(runningExecutable());
  if (!installation) return std::nullopt;
  StartFolder start;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') {
    start.error = "HOME is not set";
    return start;
  }
  // A relative home would put the design folder wherever the program happens to be started.
  if (!fs::path(home).is_absolute()) {
    start.error = "HOME is not an absolute path: \"" + std::string(home) + "\"";
    return start;
  }
  const fs::path centre = designCentreFolder(home);
  if (const std::optional<std::string> error = prepareDesignCentre(*installation, centre)) {
    start.error = *error;
    return start;
  }
  start.centre = centre;
  return start;
}

}  // namespace design_centre

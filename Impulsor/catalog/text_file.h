// Files on disk are Windows-1251 with CR LF; texts in memory are UTF-8.
// These are the only places where bytes and texts meet.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace impulsor {

std::string cp1251ToUtf8(std::string_view bytes);
// Characters Windows-1251 cannot hold become '?'.
std::string utf8ToCp1251(std::string_view text);

// The longest text one input may hold, in characters (one byte each on disk): 38 such values
// with their keys always make a design file shorter than the 10000 bytes a reader accepts.
inline constexpr std::size_t kMaxInputTextLength = 200;

enum class InputTextProblem { None, TooLong, ControlCharacter, NotInCp1251 };

// Whether a typed text can be stored in a design file and read back unchanged: not too long,
// no control characters (a line break would end the value early), only characters that
// Windows-1251 holds.
InputTextProblem inputTextProblem(std::string_view text);

enum class ReadStatus { Ok, CannotOpen, TooLarge };

struct FileBytes {
  ReadStatus status = ReadStatus::Ok;
  std::string bytes;  // the file up to its first zero byte
};

// Reads a whole file; files of maxBytes or more are refused (TooLarge) without being read whole.
// Only ordinary files are read: a folder, a pipe or a device under the name is CannotOpen, and
// never keeps the program waiting.
FileBytes readFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// Puts bytes into a file so that a failed write (a full disk, no right to write) leaves the file
// that had the name as it was: written whole beside it ("<name>.tmp"), then renamed over it. The
// system's reason on failure, nullopt when written.
std::optional<std::string> replaceFileBytes(const std::filesystem::path& path,
                                            std::string_view bytes);

}  // namespace impulsor

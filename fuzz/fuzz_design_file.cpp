// The design-file reader on arbitrary bytes, and the writer on what it read: whatever the
// program writes reads back as the same inputs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= impulsor::kDesignFileLimit) return 0;
  const auto read = impulsor::parseDesignFile(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.sav");
  if (read.status != impulsor::DesignFileStatus::Ok) return 0;
  // A byte Windows-1251 leaves without a character (0x98) cannot be written back; the writer
  // refuses such inputs instead of changing them.
  if (impulsor::unstorableText(read.inputs)) return 0;
  const std::string bytes = impulsor::designFileBytes(read.inputs);
  if (bytes.size() >= impulsor::kDesignFileLimit) __builtin_trap();
  const auto again = impulsor::parseDesignFile(bytes, "fuzz.sav");
  if (again.status != impulsor::DesignFileStatus::Ok) __builtin_trap();
  if (!(again.inputs == read.inputs)) __builtin_trap();
  return 0;
}

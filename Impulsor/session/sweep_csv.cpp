// A sweep's table as CSV (UTF-8, LF), whole or a line at a time: the command line writes it
// as the points are done, the window saves it when the sweep has ended.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "design_sweep.h"

namespace impulsor {

namespace {

void appendNumber(std::string& out, double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, error == std::errc() ? end : buffer);
}

// A spreadsheet reads a cell that begins with one of these as a formula (a tab or a carriage
// return before one, too): a core named "=HYPERLINK(...)" in a colleague's series file would run.
bool looksLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void appendText(std::string& out, std::string_view text) {
  const bool formula = looksLikeFormula(text);
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  // The leading apostrophe is the spreadsheets' own mark for "this is text".
  if (formula) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string sweepCsvHeader(const SweepTable& table) {
  std::string out;
  for (const auto& key : table.keys) {
    appendText(out, key);
    out += ',';
  }
  for (const auto& column : table.columns) {
    appendText(out, column);
    out += ',';
  }
  out += "message\n";
  return out;
}

std::string sweepCsvLine(const SweepRow& row) {
  std::string out;
  // The typed values are numbers as the field took them ("-0.3"), not texts to guard.
  for (const auto& typed : row.typed) {
    out += typed;
    out += ',';
  }
  for (const SweepCell& cell : row.cells) {
    if (const double* v = std::get_if<double>(&cell)) appendNumber(out, *v);
    if (const std::string* t = std::get_if<std::string>(&cell)) appendText(out, *t);
    out += ',';
  }
  appendText(out, row.message);
  out += '\n';
  return out;
}

std::string sweepCsv(const SweepResult& result) {
  std::string out = sweepCsvHeader({result.keys, result.columns, result.total});
  for (const SweepRow& row : result.rows) out += sweepCsvLine(row);
  return out;
}

}  // namespace impulsor

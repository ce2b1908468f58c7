// Fuzz target: any bytes as a name or long name from a DOS file, as rigtool
// writes it. Checked: the text is valid UTF-8; bytes that were valid UTF-8
// come out as they are, any others as one code page 437 character each; in
// a JSON record the text parses back to itself, in a CSV record it reads
// back to itself (RFC 4180), and on a terminal the text table shows no
// control byte. Every code page 437 character takes one column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rigtool/output.h"
#include "strings/display_width.h"
#include "strings/name_text.h"
#include "strings/utf8.h"

namespace {

void check(bool property) {
  if (!property) std::abort();
}

// The one record of `csv` after its header, split into cells.
std::vector<std::string> second_record(const std::string& csv) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  int record = 0;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' ||
               (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n')) {
      if (record == 1) cells.push_back(cell);
      cell.clear();
      if (c == '\r') {
        ++record;
        ++i;
      }
    } else {
      cell += c;
    }
  }
  check(!quoted && cell.empty() && record == 2);
  return cells;
}

std::string written(rigtool::Format format, const std::string& text,
                    bool terminal) {
  std::ostringstream out;
  auto writer = rigtool::make_writer(
      format, {{"name", "NAME", ""}, {"n", "N", "fields"}}, out, terminal);
  writer->write(
      {rigtool::Value::of_text(text), rigtool::Value::of_number("1")});
  writer->finish();
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = strings::utf8_text(bytes);
  check(strings::is_valid_utf8(text));
  if (strings::is_valid_utf8(bytes)) {
    check(text == bytes);
  } else {
    check(strings::display_width(text) == bytes.size());
  }

  const nlohmann::json parsed =
      nlohmann::json::parse(written(rigtool::Format::Json, text, false));
  check(parsed.size() == 1 && parsed[0]["name"] == text &&
        parsed[0]["fields"]["n"] == 1);

  const std::vector<std::string> cells =
      second_record(written(rigtool::Format::Csv, text, false));
  check(cells.size() == 2 && cells[0] == text && cells[1] == "1");

  const std::string table = written(rigtool::Format::Text, text, true);
  const std::string row = table.substr(table.find('\n') + 1);
  for (std::size_t i = 0; i + 1 < row.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(row[i]);
    check(c >= 0x20 && c != 0x7F);
  }
  check(row.back() == '\n');
  return 0;
}

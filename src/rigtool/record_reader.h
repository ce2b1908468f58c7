// Records read back: the bytes of a file that `rigtool export` wrote, as
// JSON or CSV and perhaps edited since, taken apart into the records that
// `rigtool import` brings back as setups.
//
// A record is a setup as export describes it: its head (path, track,
// track_name, setup, sim), its size, its fields by key and the bytes of its
// file (raw, as hex). Numbers are taken from their decimal text, never
// through binary floating point: 35.75 is exactly 3575 hundredths, and
// 3.5e1 is 35. The reader knows the shape of a record, not the
// simulations: whether a key is a field of the setup's simulation and
// whether its value fits the field is the importer's to check.
//
// Two kinds of fault. A record the reader cannot take (a key given twice, a
// raw that is not hex, a value of a kind its key does not take) is kept
// with the reasons, and the records around it are still read. Input that is
// not JSON or CSV at all gives one fault, with its line and column, and no
// records.
#ifndef RIGPRINT_RIGTOOL_RECORD_READER_H_
#define RIGPRINT_RIGTOOL_RECORD_READER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/setup_fields.h"
#include "rigtool/output.h"

namespace rigtool {

// The format of the records in `bytes`, read from the file `name` ("-" for
// standard input): `chosen` where given (Json or Csv); else by the name's
// extension, .json or .csv in any case; else JSON where the first byte that
// is not blank (after a UTF-8 byte order mark) is '[' or '{', or where
// there is none, and CSV otherwise.
Format record_format(std::optional<Format> chosen, std::string_view name,
                     std::string_view bytes);

// One field of a record: its key as given, and its value: a number, exactly
// (a JSON number; a CSV cell that is decimal text, as report::parse_decimal
// reads it), else the text as given (a compound's name, or whatever the
// importer is to refuse).
struct RecordField {
  std::string key;
  report::FieldValue value;
};

struct SetupRecord {
  std::size_t number = 0;  // 1 for the input's first record
  std::size_t line = 0;    // CSV: the line its row begins on; JSON: 0
  // The head, each a UTF-8 text; empty where the record gives none.
  std::string path;
  std::string track;
  std::string track_name;
  std::string setup;
  std::string sim;
  std::optional<std::uint64_t> size;  // the file's size in bytes
  std::vector<RecordField> fields;    // in the order given
  std::optional<std::string> raw;     // the file's bytes; none for null
  std::vector<std::string> faults;    // why it is refused; empty if read
};

// Where `record` stands, as a message names it: "record 3", and in CSV
// "record 3, line 4".
std::string record_position(const SetupRecord& record);

// Where and why input is no JSON or CSV. Lines and columns count from 1,
// columns in characters (UTF-8 sequences) after a byte order mark.
struct SyntaxFault {
  std::string message;  // UTF-8
  std::size_t line = 0;
  std::size_t column = 0;
};

// "line 3, column 7: <message>".
std::string syntax_text(const SyntaxFault& fault);

struct RecordsRead {
  std::vector<SetupRecord> records;  // in the input's order; none when
                                     // `malformed`
  std::optional<SyntaxFault> malformed;
};

// The records of `bytes` in `format` (Json or Csv). A UTF-8 byte order mark
// at the start is skipped; no record at all is well-formed input.
//
// JSON: an array of records, one record, or records one after another
// with blanks between (as `jq '.[]'` prints them). A record is an object of
// path, track, track_name, setup and sim (texts), size (a whole number),
// fields (an object of numbers and texts) and raw (hex text or null); any
// other key, a key given twice, a value of another kind, a number more
// precise than 18 decimals or beyond 64 bits, and an element of the array
// that is no object refuse the record. nlohmann/json reads the text, so a
// number beyond binary floating point's range (1e400) is malformed input.
//
// CSV (RFC 4180): a header row naming the columns, then a row per record,
// lines ending in CR LF or LF, empty lines passed over. The columns path to
// sim, size and raw are read as in JSON and every other column is a field;
// an empty cell is absent. A row with another number of cells than the
// header, or with a cell that is not UTF-8, is refused. Malformed: a quote
// in a cell that does not begin with one, anything but a comma or a line
// end after a closing quote, a quote never closed, a carriage return that
// ends no line, and a header naming a column twice, one without a name or
// one that is not UTF-8.
RecordsRead read_records(std::string_view bytes, Format format);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_RECORD_READER_H_

#include "rigtool/record_reader.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "report/decimal.h"
#include "strings/hex_text.h"
#include "strings/name_text.h"
#include "strings/string_utils.h"
#include "strings/utf8.h"

namespace rigtool {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `bytes` without a UTF-8 byte order mark at its start.
std::string_view without_mark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  return bytes;
}

// JSON's blanks, which may also stand between the records of a stream.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_blanks(std::string_view text, std::size_t at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  return at;
}

// The fault `message` at the byte `offset` of `text` (text.size() for its
// end): its line, and its column counted in UTF-8 sequences, each byte
// that continues none counting as one.
SyntaxFault fault_at(std::string_view text, std::size_t offset,
                     std::string message) {
  SyntaxFault fault{std::move(message), 1, 1};
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++fault.line;
      fault.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      ++fault.column;
    }
  }
  return fault;
}

// A key as a message quotes it: in JSON's quotes and escapes.
std::string quoted_key(const std::string& key) {
  return nlohmann::json(key).dump();
}

// The head text of `record` that the key `key` names, or nullptr.
std::string* head_text(SetupRecord& record, std::string_view key) {
  if (key == "path") return &record.path;
  if (key == "track") return &record.track;
  if (key == "track_name") return &record.track_name;
  if (key == "setup") return &record.setup;
  if (key == "sim") return &record.sim;
  return nullptr;
}

void take_size(SetupRecord& record, const report::ParsedDecimal& number) {
  if (number.fault != report::DecimalFault::kNone ||
      number.value.decimals != 0 || number.value.units < 0) {
    record.faults.emplace_back("size is not a whole number of bytes");
    return;
  }
  record.size = static_cast<std::uint64_t>(number.value.units);
}

void take_raw(SetupRecord& record, std::string_view hex) {
  if (std::optional<std::string> bytes = strings::hex_bytes(hex)) {
    record.raw = std::move(*bytes);
  } else if (hex.size() % 2 != 0) {
    record.faults.emplace_back("raw is not hex: an odd number of digits");
  } else {
    record.faults.emplace_back(
        "raw is not hex: a character that is none of "
        "0-9, a-f and A-F");
  }
}

// The field `key` of `record` holding the number written `text`, which
// report::parse_decimal read as `number`: a value, or too precise or too
// large for one (never malformed: JSON's numbers are decimal text, and a
// CSV cell that is none is a text).
void take_number(SetupRecord& record, const std::string& key,
                 const std::string& text, const report::ParsedDecimal& number) {
  if (number.fault == report::DecimalFault::kNone) {
    record.fields.push_back({key, number.value});
    return;
  }
  record.faults.push_back("field " + quoted_key(key) + ": " + text +
                          (number.fault == report::DecimalFault::kTooPrecise
                               ? " has more than 18 decimals"
                               : " is too large"));
}

// What take_size is given for a value that is no number.
constexpr report::ParsedDecimal kNotANumber{report::DecimalFault::kMalformed,
                                            {0, 0}};

// ---------------------------------------------------------------- JSON

// An iterator over the input that marks how far the parser has read it, so
// that a stream of records is parsed one record after another.
class MarkingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  MarkingIterator(const char* at, const char** mark) : at_(at), mark_(mark) {}

  reference operator*() const { return *at_; }
  MarkingIterator& operator++() {
    *mark_ = ++at_;
    return *this;
  }
  MarkingIterator operator++(int) {
    MarkingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const MarkingIterator& other) const {
    return at_ == other.at_;
  }
  bool operator!=(const MarkingIterator& other) const {
    return at_ != other.at_;
  }

 private:
  const char* at_;
  const char** mark_;
};

using Json = nlohmann::json;

// The events of nlohmann/json's SAX parser made into records. The parser
// gives each number's text (number_float) or its exact integer, and puts
// every fault of the text through parse_error: it throws nothing.
class RecordHandler final : public nlohmann::json_sax<Json> {
 public:
  explicit RecordHandler(std::vector<SetupRecord>& records)
      : records_(records) {}

  // The parser's fault, at the byte `position` of the text it was given
  // counted from 1 (one past the end: at its end); none before one came.
  const std::optional<std::pair<std::size_t, std::string>>& fault() const {
    return fault_;
  }

  // Every event but a fault lets the parser go on.
  bool null() override { return scalar({Kind::kNull}); }
  bool boolean(bool /*value*/) override { return scalar({Kind::kOther}); }
  bool number_integer(number_integer_t value) override {
    return scalar({Kind::kNumber,
                   std::to_string(value),
                   {report::DecimalFault::kNone, {value, 0}}});
  }
  bool number_unsigned(number_unsigned_t value) override {
    constexpr auto kMax = static_cast<number_unsigned_t>(
        std::numeric_limits<std::int64_t>::max());
    const report::ParsedDecimal number =
        value <= kMax
            ? report::ParsedDecimal{report::DecimalFault::kNone,
                                    {static_cast<std::int64_t>(value), 0}}
            : report::ParsedDecimal{report::DecimalFault::kTooLarge, {0, 0}};
    return scalar({Kind::kNumber, std::to_string(value), number});
  }
  bool number_float(number_float_t /*value*/, const string_t& text) override {
    return scalar({Kind::kNumber, text, report::parse_decimal(text)});
  }
  bool string(string_t& text) override { return scalar({Kind::kText, text}); }
  bool binary(binary_t& /*value*/) override { return scalar({Kind::kOther}); }
  bool start_object(std::size_t /*elements*/) override {
    places_.push_back(take({Kind::kObject}));
    return true;
  }
  bool key(string_t& key) override {
    if (places_.empty()) return true;
    std::set<std::string>* keys = places_.back() == Place::kRecord ? &keys_
                                  : places_.back() == Place::kFields
                                      ? &field_keys_
                                      : nullptr;
    if (!keys) return true;
    key_ = key;
    duplicate_ = !keys->insert(key).second;
    if (duplicate_) {
      record().faults.push_back("key " + quoted_key(key) + " is given twice");
    }
    return true;
  }
  bool end_object() override {
    places_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) override {
    places_.push_back(take({Kind::kArray}));
    return true;
  }
  bool end_array() override {
    places_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const Json::exception& error) override {
    fault_.emplace(position, message_of(error));
    return false;
  }

 private:
  // What a value's members are read as.
  enum class Place {
    kList,    // the array of records
    kRecord,  // a record's keys
    kFields,  // the keys of its fields
    kSkip,    // what belongs to no record or to a value refused
  };
  enum class Kind { kNull, kOther, kNumber, kText, kObject, kArray };
  struct Value {
    Kind kind;
    std::string text{};  // a number's text as written; the text of a string
    report::ParsedDecimal number{report::DecimalFault::kMalformed, {0, 0}};
  };

  // nlohmann/json's message without its prefix ("[json.exception...]
  // parse error at line 1, column 5: "), whose line and column count from
  // where this parse began, and in UTF-8 whatever bytes it quotes.
  static std::string message_of(const Json::exception& error) {
    std::string text = error.what();
    const std::size_t bracket = text.find("] ");
    if (bracket != std::string::npos) text.erase(0, bracket + 2);
    if (text.compare(0, 11, "parse error") == 0) {
      const std::size_t colon = text.find(": ");
      if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return strings::utf8_text(text);
  }

  SetupRecord& record() { return records_.back(); }

  void begin_record() {
    records_.emplace_back();
    record().number = records_.size();
    keys_.clear();
  }

  // Takes a value where the parser stands; where its members go when it is
  // an object or an array.
  Place take(const Value& value) {
    if (places_.empty()) {
      // The driver hands over nothing but an array or an object.
      if (value.kind == Kind::kArray) return Place::kList;
      begin_record();
      return Place::kRecord;
    }
    switch (places_.back()) {
      case Place::kList:
        begin_record();
        if (value.kind == Kind::kObject) return Place::kRecord;
        record().faults.emplace_back("not an object");
        break;
      case Place::kRecord: return record_member(value);
      case Place::kFields: field_member(value); break;
      case Place::kSkip: break;
    }
    return Place::kSkip;
  }

  bool scalar(const Value& value) {
    take(value);
    return true;
  }

  Place record_member(const Value& value) {
    if (duplicate_) return Place::kSkip;
    SetupRecord& r = record();
    if (std::string* head = head_text(r, key_)) {
      if (value.kind == Kind::kText) {
        *head = value.text;
      } else {
        r.faults.push_back(key_ + " is not a text");
      }
    } else if (key_ == "size") {
      take_size(r, value.kind == Kind::kNumber ? value.number : kNotANumber);
    } else if (key_ == "raw") {
      if (value.kind == Kind::kText) {
        take_raw(r, value.text);
      } else if (value.kind != Kind::kNull) {
        r.faults.emplace_back("raw is neither hex text nor null");
      }
    } else if (key_ == "fields") {
      if (value.kind == Kind::kObject) {
        field_keys_.clear();
        return Place::kFields;
      }
      r.faults.emplace_back("fields is not an object");
    } else {
      r.faults.push_back("unknown key " + quoted_key(key_));
    }
    return Place::kSkip;
  }

  void field_member(const Value& value) {
    if (duplicate_) return;
    SetupRecord& r = record();
    if (value.kind == Kind::kNumber) {
      take_number(r, key_, value.text, value.number);
    } else if (value.kind == Kind::kText) {
      r.fields.push_back({key_, value.text});
    } else {
      r.faults.push_back("field " + quoted_key(key_) +
                         " is neither a number nor a text");
    }
  }

  std::vector<SetupRecord>& records_;
  std::vector<Place> places_;         // one per open object or array
  std::set<std::string> keys_;        // the record's keys so far
  std::set<std::string> field_keys_;  // its fields' keys so far
  std::string key_;                   // the key of the value to come
  bool duplicate_ = false;            // that key was given before
  std::optional<std::pair<std::size_t, std::string>> fault_;
};

RecordsRead read_json(std::string_view text) {
  RecordsRead read;
  std::size_t at = skip_blanks(text, 0);
  if (at == text.size()) return read;
  const bool list = text[at] == '[';
  if (!list && text[at] != '{') {
    read.malformed =
        fault_at(text, at, "expected '[' or '{' to begin the records");
    return read;
  }
  RecordHandler handler(read.records);
  // An array is parsed whole, to the end of the input; a stream one record
  // at a time, each from its '{', the parser stopping at its '}'.
  while (true) {
    const char* mark = text.data() + at;
    const bool parsed =
        Json::sax_parse(MarkingIterator(text.data() + at, &mark),
                        MarkingIterator(text.data() + text.size(), &mark),
                        &handler, Json::input_format_t::json, list);
    if (!parsed) {
      const auto& [position, message] = *handler.fault();
      const std::size_t offset = at + (position > 0 ? position - 1 : 0);
      read.malformed = fault_at(text, offset, message);
      break;
    }
    if (list) break;
    at = skip_blanks(text, static_cast<std::size_t>(mark - text.data()));
    if (at == text.size()) break;
    if (text[at] != '{') {
      read.malformed =
          fault_at(text, at, "expected '{' to begin the next record");
      break;
    }
  }
  if (read.malformed) read.records.clear();
  return read;
}

// ----------------------------------------------------------------- CSV

// The rows of CSV text, one after another.
class CsvRows {
 public:
  struct Row {
    std::size_t line = 0;  // the line it begins on
    std::vector<std::string> cells;
    std::vector<std::size_t> offsets;  // where each cell begins
  };

  explicit CsvRows(std::string_view text) : text_(text) {}

  // The next row that is not an empty line; false at the end of the text
  // or at a fault, which fault() then gives.
  bool next(Row& row) {
    row.cells.clear();
    row.offsets.clear();
    while (at_ < text_.size() && line_end() > 0) {
      at_ += line_end();
      ++line_;
    }
    if (at_ == text_.size() || fault_) return false;
    row.line = line_;
    while (true) {
      row.offsets.push_back(at_);
      row.cells.emplace_back();
      if (!cell(row.cells.back())) return false;
      if (at_ == text_.size()) return true;
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      at_ += line_end();
      ++line_;
      return true;
    }
  }

  const std::optional<SyntaxFault>& fault() const { return fault_; }

 private:
  // The length of the line end at the reading place: 2 for CR LF, 1 for
  // LF, 0 for none (a carriage return alone is a fault).
  std::size_t line_end() {
    if (text_[at_] == '\n') return 1;
    if (text_[at_] != '\r') return 0;
    if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') return 2;
    fail(at_, "a carriage return that ends no line");
    return 0;
  }

  void fail(std::size_t offset, std::string message) {
    if (!fault_) fault_ = fault_at(text_, offset, std::move(message));
  }

  // Reads one cell into `cell`, up to the comma, line end or end of text
  // after it. False at a fault.
  bool cell(std::string& cell) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '"') {
      ++at_;
      while (true) {
        if (at_ == text_.size()) {
          fail(start, "a quote that is never closed");
          return false;
        }
        const char c = text_[at_++];
        if (c == '"') {
          if (at_ < text_.size() && text_[at_] == '"') {
            ++at_;
          } else {
            break;
          }
        }
        if (c == '\n') ++line_;
        cell.push_back(c);
      }
      if (at_ < text_.size() && text_[at_] != ',' && line_end() == 0) {
        fail(at_, "a closing quote followed by neither a comma nor a line end");
        return false;
      }
      return !fault_;
    }
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\n' &&
           text_[at_] != '\r') {
      if (text_[at_] == '"') {
        fail(at_, "a quote in a cell that does not begin with one");
        return false;
      }
      cell.push_back(text_[at_++]);
    }
    if (at_ < text_.size() && text_[at_] == '\r') line_end();
    return !fault_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::optional<SyntaxFault> fault_;
};

RecordsRead read_csv(std::string_view text) {
  RecordsRead read;
  CsvRows rows(text);
  CsvRows::Row header;
  if (!rows.next(header)) {
    read.malformed = rows.fault();
    return read;
  }
  std::set<std::string> names;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    const std::string& name = header.cells[i];
    const char* fault = name.empty() ? "a column without a name"
                        : !strings::is_valid_utf8(name)
                            ? "a column name that is not UTF-8"
                        : !names.insert(name).second ? "a column named twice"
                                                     : nullptr;
    if (fault) {
      read.malformed = fault_at(text, header.offsets[i], fault);
      return read;
    }
  }
  CsvRows::Row row;
  while (rows.next(row)) {
    SetupRecord& record = read.records.emplace_back();
    record.number = read.records.size();
    record.line = row.line;
    if (row.cells.size() != header.cells.size()) {
      record.faults.push_back(std::to_string(row.cells.size()) +
                              " cells where the header has " +
                              std::to_string(header.cells.size()) + " columns");
    }
    for (std::size_t i = 0; i < row.cells.size() && i < header.cells.size();
         ++i) {
      const std::string& name = header.cells[i];
      std::string& cell = row.cells[i];
      if (cell.empty()) continue;
      if (!strings::is_valid_utf8(cell)) {
        record.faults.push_back("column " + quoted_key(name) +
                                " is not UTF-8 text");
      } else if (std::string* head = head_text(record, name)) {
        *head = std::move(cell);
      } else if (name == "size") {
        take_size(record, report::parse_decimal(cell));
      } else if (name == "raw") {
        take_raw(record, cell);
      } else {
        const report::ParsedDecimal number = report::parse_decimal(cell);
        if (number.fault == report::DecimalFault::kMalformed) {
          record.fields.push_back({name, std::move(cell)});
        } else {
          take_number(record, name, cell, number);
        }
      }
    }
  }
  if (rows.fault()) {
    read.records.clear();
    read.malformed = rows.fault();
  }
  return read;
}

}  // namespace

Format record_format(std::optional<Format> chosen, std::string_view name,
                     std::string_view bytes) {
  if (chosen) return *chosen;
  const std::size_t start = name.find_last_of("/\\:");
  const std::string_view last =
      start == std::string_view::npos ? name : name.substr(start + 1);
  const std::size_t dot = last.rfind('.');
  if (dot != std::string_view::npos) {
    const std::string extension =
        strings::upper_case(std::string(last.substr(dot)));
    if (extension == ".JSON") return Format::Json;
    if (extension == ".CSV") return Format::Csv;
  }
  const std::string_view text = without_mark(bytes);
  const std::size_t first = skip_blanks(text, 0);
  if (first == text.size() || text[first] == '[' || text[first] == '{') {
    return Format::Json;
  }
  return Format::Csv;
}

std::string record_position(const SetupRecord& record) {
  std::string text = "record " + std::to_string(record.number);
  if (record.line != 0) text += ", line " + std::to_string(record.line);
  return text;
}

std::string syntax_text(const SyntaxFault& fault) {
  return "line " + std::to_string(fault.line) + ", column " +
         std::to_string(fault.column) + ": " + fault.message;
}

RecordsRead read_records(std::string_view bytes, Format format) {
  const std::string_view text = without_mark(bytes);
  return format == Format::Csv ? read_csv(text) : read_json(text);
}

}  // namespace rigtool

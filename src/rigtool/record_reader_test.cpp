/*
 * Feeds small JSON and CSV texts, and the output of a real export run, to the reader and compares
 * what comes back. Most tests flatten each record into one line with summary(), so that a whole
 * result is compared as a list of texts, while a few look at the members themselves. The tests are
 * mostly tables of cases, each row holding an input and what it should give. A text that should be
 * refused as a whole goes through expect_malformed(), which also requires that no records come
 * with the fault. The last test writes setups into a folder, exports them in both formats and
 * reads the result back against the bytes it wrote.
 */
#include "rigtool/record_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "gtest/gtest.h"
#include "report/decimal.h"
#include "report/setup_fields.h"
#include "rigtool/command.h"
#include "rigtool/export_command.h"
#include "strings/hex_text.h"
#include "strings/utf8.h"
#include "testing/example_setups.h"
#include "testing/test_folder.h"

namespace rigtool {
namespace {

// A field's value in one word: a number as "35.75", a text quoted.
std::string shown(const report::FieldValue& value) {
  // get_if gives null where the value is a text, so this one test tells the two kinds apart. 3575
  // units with 2 decimals come out as "35.75".
  if (const auto* number = std::get_if<report::Decimal>(&value)) {
    return report::shortest_text(*number);
  }
  // The quotes keep a text that looks like a number apart from the number: the JSON value "35.5"
  // shows as '35.5', while 35.5 would show bare. Expected lines below depend on that difference.
  return "'" + std::get<std::string>(value) + "'";
}

// A record in one line: its position, then what it holds, each part left
// out where the record has none: "record 2, line 3: setup=B size=124
// fuel=35.75 raw=00ff | fault; fault".
std::string summary(const SetupRecord& record) {
  std::string text = record_position(record) + ":";
  // The parts are printed in this fixed order, whatever order the input had. A CSV with the
  // columns setup,track_name therefore gives "track_name=... setup=B", and an expected line has to
  // be written that way round.
  const std::pair<const char*, const std::string*> heads[] = {
      {"path", &record.path},
      {"track", &record.track},
      {"track_name", &record.track_name},
      {"setup", &record.setup},
      {"sim", &record.sim},
  };
  for (const auto& [key, head] : heads) {
    // An empty head counts as absent, so a head given as an empty text and one not given at all
    // look the same here.
    if (!head->empty()) text += std::string(" ") + key + "=" + *head;
  }
  // The test is on the optional, not on the number, so a size of 0 would still be printed.
  if (record.size) text += " size=" + std::to_string(*record.size);
  // Fields are not sorted: comparing the line also checks that the reader kept them in the order
  // given.
  for (const RecordField& field : record.fields) {
    text += " " + field.key + "=" + shown(field.value);
  }
  // A raw that is present but empty prints " raw=" and an absent one prints nothing, which tells
  // "raw":"" from "raw":null. The digits come out in lower case, so ABab in the input is expected
  // as abab.
  if (record.raw) text += " raw=" + strings::hex_text(*record.raw);
  for (std::size_t i = 0; i < record.faults.size(); ++i) {
    // The bar stands before the first fault alone. A record that holds nothing else gives "record
    // 2: | not an object", with one blank after the colon.
    text += (i == 0 ? " | " : "; ") + record.faults[i];
  }
  return text;
}

// Looks at the records alone. Malformed input gives an empty list here, just as "[]" does, so a
// caller has to check `malformed` itself.
std::vector<std::string> summaries(const RecordsRead& read) {
  std::vector<std::string> lines;
  for (const SetupRecord& record : read.records) {
    lines.push_back(summary(record));
  }
  return lines;
}

using Lines = std::vector<std::string>;

// The three clues are tried in order of strength, and the cases set a stronger one against a
// weaker one so that a change in the order shows.
TEST(RecordFormat, ChosenThenExtensionThenFirstByte) {
  struct Case {
    std::optional<Format> chosen;
    std::string name;
    std::string bytes;
    Format format;
  };
  // Csv is chosen for setups.json although both name and bytes say JSON; SETUPS.JSON is JSON
  // although its bytes begin like a CSV header. The name "-" has no extension, so the bytes decide
  // there: blanks and a byte order mark are passed over before the first byte is judged, and input
  // with nothing else in it counts as JSON.
  const Case cases[] = {
      {Format::Csv, "setups.json", "[]", Format::Csv},
      {Format::Json, "setups.csv", "path", Format::Json},
      {std::nullopt, "setups.json", "path", Format::Json},
      {std::nullopt, "SETUPS.JSON", "path", Format::Json},
      {std::nullopt, "setups.Csv", "[]", Format::Csv},
      {std::nullopt, "C:\\DATA\\SETUPS.CSV", "{}", Format::Csv},
      // A dot in a folder's name is no extension of the file.
      {std::nullopt, "data.csv/setups", "[]", Format::Json},
      {std::nullopt, "data.json\\setups", "path", Format::Csv},
      {std::nullopt, "setups.txt", "path,track\r\n", Format::Csv},
      {std::nullopt, "-", "[{}]", Format::Json},
      {std::nullopt, "-", " \r\n\t{}", Format::Json},
      {std::nullopt, "-", "\xEF\xBB\xBF[]", Format::Json},
      {std::nullopt, "-", "\xEF\xBB\xBFpath", Format::Csv},
      {std::nullopt, "-", " path", Format::Csv},
      {std::nullopt, "-", "", Format::Json},
      {std::nullopt, "-", "\n\n", Format::Json},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record_format(c.chosen, c.name, c.bytes), c.format)
        << c.name << " " << c.bytes;
  }
}

TEST(ReadJson, AnArrayOneObjectOrAStreamOfObjects) {
  struct Case {
    std::string text;
    Lines records;
  };
  // Shared by the cases that differ only in how the records are strung together: numbers run on
  // through a stream just as through an array.
  const Lines two = {"record 1: setup=A", "record 2: setup=B"};
  // Text with no value in it gives no records and no fault, but "{}" is a record that holds
  // nothing, and so gives the bare "record 1:".
  const Case cases[] = {
      {R"([{"setup":"A"},{"setup":"B"}])", two},
      {"[\n  {\n    \"setup\": \"A\"\n  },\n  {\"setup\": \"B\"}\n]\n", two},
      {R"({"setup":"A"})", {"record 1: setup=A"}},
      // As jq '.[]' prints them, and with no blank between.
      {"{\n  \"setup\": \"A\"\n}\n{\n  \"setup\": \"B\"\n}\n", two},
      {R"({"setup":"A"}{"setup":"B"})", two},
      {"\xEF\xBB\xBF[{\"setup\":\"A\"},{\"setup\":\"B\"}]", two},
      {"[]", {}},
      {"", {}},
      {" \r\n\t", {}},
      {"{}", {"record 1:"}},
  };
  for (const Case& c : cases) {
    const RecordsRead read = read_records(c.text, Format::Json);
    EXPECT_FALSE(read.malformed) << c.text;
    EXPECT_EQ(summaries(read), c.records) << c.text;
  }
}

TEST(ReadJson, EveryPartOfARecord) {
  const RecordsRead read = read_records(
      R"([{"path":"TRACKS/MICHIGAN/ACE.STG","track":"MICHIGAN",)"
      R"("track_name":"Caf\u00e9 Oval","setup":"ACE","sim":"indycar",)"
      R"("size":124,"fields":{"fuel":35.75,"rf_compound":"Hard",)"
      R"("gear1":3.5e0,"lf_compound":7},"raw":"00ff7fAa"}])",
      Format::Json);
  ASSERT_FALSE(read.malformed);
  // ASSERT stops the test here; going on with no records would index an empty vector below.
  ASSERT_EQ(read.records.size(), 1U);
  const SetupRecord& record = read.records[0];
  EXPECT_EQ(record.number, 1U);
  EXPECT_EQ(record.line, 0U);
  EXPECT_EQ(record.path, "TRACKS/MICHIGAN/ACE.STG");
  EXPECT_EQ(record.track, "MICHIGAN");
  EXPECT_EQ(record.track_name, "Caf\xC3\xA9 Oval");
  EXPECT_EQ(record.setup, "ACE");
  EXPECT_EQ(record.sim, "indycar");
  // Comparing the optional with a number also fails where the size is absent.
  EXPECT_EQ(record.size, 124U);
  ASSERT_EQ(record.fields.size(), 4U);
  EXPECT_EQ(record.fields[0].key, "fuel");
  const auto& fuel = std::get<report::Decimal>(record.fields[0].value);
  // Units and decimals are checked apart because 35.75 could also be held as 35750 with 3
  // decimals: the same value, but not the shortest form.
  EXPECT_EQ(fuel.units, 3575);
  EXPECT_EQ(fuel.decimals, 2);
  EXPECT_EQ(record.fields[1].key, "rf_compound");
  EXPECT_EQ(std::get<std::string>(record.fields[1].value), "Hard");
  EXPECT_EQ(shown(record.fields[2].value), "3.5");
  EXPECT_EQ(shown(record.fields[3].value), "7");
  // The length is given because the first byte is zero: built from the bare literal, the string
  // would end before it and be empty. The input's 7fAa also shows that hex digits of either case
  // are taken.
  EXPECT_EQ(record.raw, std::string("\x00\xff\x7f\xaa", 4));
  EXPECT_TRUE(record.faults.empty());
}

// Each number goes through both formats, which must agree on the value and on the words of the
// fault.
TEST(ReadRecords, NumbersComeExactlyFromTheirDecimalText) {
  struct Case {
    std::string text;
    std::int64_t units;
    int decimals;
    // Where this is set, units and decimals are fillers that the loop doesn't look at.
    std::string fault;  // instead of a value
  };
  // Zeros at the end of the decimals are dropped, so 35.50 is 355 with 1 decimal, and an exponent
  // moves the point: 3575e-2 is 3575 with 2 decimals, and 3.5e1 is 35 with none. Minus zero
  // becomes plain zero. The limits are tried from both sides: the largest and smallest 64-bit
  // values pass and the next ones beyond are too large; 18 decimals pass and 19 do not.
  const Case cases[] = {
      {"35.75", 3575, 2, ""},
      {"35.50", 355, 1, ""},
      {"0.1", 1, 1, ""},
      {"-0.25", -25, 2, ""},
      {"3.5e1", 35, 0, ""},
      {"35E0", 35, 0, ""},
      {"1E-3", 1, 3, ""},
      {"3575e-2", 3575, 2, ""},
      {"0", 0, 0, ""},
      {"-0", 0, 0, ""},
      {"-0.0", 0, 0, ""},
      {"9223372036854775807", INT64_MAX, 0, ""},
      {"-9223372036854775808", INT64_MIN, 0, ""},
      {"0.000000000000000001", 1, 18, ""},
      {"9223372036854775808", 0, 0, "is too large"},
      {"18446744073709551616", 0, 0, "is too large"},
      {"-9223372036854775809", 0, 0, "is too large"},
      {"1e19", 0, 0, "is too large"},
      {"0.0000000000000000001", 0, 0, "has more than 18 decimals"},
      {"1e-19", 0, 0, "has more than 18 decimals"},
  };
  for (const Case& c : cases) {
    const RecordsRead reads[] = {
        read_records("{\"fields\":{\"fuel\":" + c.text + "}}", Format::Json),
        read_records("fuel\r\n" + c.text + "\r\n", Format::Csv),
    };
    for (const RecordsRead& read : reads) {
      ASSERT_FALSE(read.malformed) << c.text;
      ASSERT_EQ(read.records.size(), 1U) << c.text;
      const SetupRecord& record = read.records[0];
      // A refused number leaves no field behind, not even a rounded one. The fault repeats the
      // number as it was written, so 1e19 is named as 1e19 and not spelled out.
      if (!c.fault.empty()) {
        EXPECT_TRUE(record.fields.empty()) << c.text;
        EXPECT_EQ(record.faults,
                  Lines{"field \"fuel\": " + c.text + " " + c.fault});
        continue;
      }
      ASSERT_EQ(record.fields.size(), 1U) << c.text;
      const auto* value = std::get_if<report::Decimal>(&record.fields[0].value);
      // A CSV cell that is not taken as a number comes back as a text, which makes this pointer
      // null; the test has to stop before it is used.
      ASSERT_NE(value, nullptr) << c.text;
      EXPECT_EQ(value->units, c.units) << c.text;
      EXPECT_EQ(value->decimals, c.decimals) << c.text;
      EXPECT_TRUE(record.faults.empty()) << c.text;
    }
  }
}

TEST(ReadJson, ARefusedRecordIsReportedAndTheOthersAreRead) {
  struct Case {
    std::string record;
    std::string read;  // what record 2 gives
  };
  // A key given twice keeps its first value, and a second "fields" object adds nothing to the
  // first. The rest of a refused record is still kept, and several faults in one record are all
  // listed. A size is judged by its value and not its spelling: 1.24e2 is the whole number 124 and
  // passes, 1.5 does not.
  const Case cases[] = {
      {R"({"setup":"B","setup":"X"})",
       "setup=B | key \"setup\" is given twice"},
      {R"({"setup":"B","fields":{"fuel":1,"fuel":{"a":2}}})",
       "setup=B fuel=1 | key \"fuel\" is given twice"},
      {R"({"setup":"B","fields":{"fuel":1},"fields":{"fuel":2}})",
       "setup=B fuel=1 | key \"fields\" is given twice"},
      {R"({"setup":"B","colour":"red"})", "setup=B | unknown key \"colour\""},
      // An unknown key's object is no part of the record.
      {R"({"extra":{"setup":"Z","size":-1},"setup":"B"})",
       "setup=B | unknown key \"extra\""},
      {R"({"setup":"B","sim":5})", "setup=B | sim is not a text"},
      {R"({"setup":"B","path":null})", "setup=B | path is not a text"},
      {R"({"setup":"B","track":["T"]})", "setup=B | track is not a text"},
      {R"({"setup":"B","size":-1})",
       "setup=B | size is not a whole number of bytes"},
      {R"({"setup":"B","size":1.5})",
       "setup=B | size is not a whole number of bytes"},
      {R"({"setup":"B","size":"124"})",
       "setup=B | size is not a whole number of bytes"},
      {R"({"setup":"B","size":1.24e2})", "setup=B size=124"},
      {R"({"setup":"B","raw":"abc"})",
       "setup=B | raw is not hex: an odd number of digits"},
      {R"({"setup":"B","raw":"0g"})",
       "setup=B | raw is not hex: a character that is none of 0-9, a-f and "
       "A-F"},
      {R"({"setup":"B","raw":5})",
       "setup=B | raw is neither hex text nor null"},
      {R"({"setup":"B","raw":["00"]})",
       "setup=B | raw is neither hex text nor null"},
      {R"({"setup":"B","raw":null})", "setup=B"},
      {R"({"setup":"B","raw":""})", "setup=B raw="},
      {R"({"setup":"B","fields":[1]})", "setup=B | fields is not an object"},
      {R"({"setup":"B","fields":"fuel"})", "setup=B | fields is not an object"},
      {R"({"setup":"B","fields":{"fuel":null}})",
       "setup=B | field \"fuel\" is neither a number nor a text"},
      {R"({"setup":"B","fields":{"fuel":true}})",
       "setup=B | field \"fuel\" is neither a number nor a text"},
      {R"({"setup":"B","fields":{"fuel":[35]}})",
       "setup=B | field \"fuel\" is neither a number nor a text"},
      {R"({"setup":"B","fields":{"fuel":{"gal":35}}})",
       "setup=B | field \"fuel\" is neither a number nor a text"},
      {R"({"setup":"B","fields":{"fuel":"35.5"}})", "setup=B fuel='35.5'"},
      {R"({"setup":"B","size":"x","raw":"0","fields":{"a":null}})",
       "setup=B | size is not a whole number of bytes; raw is not hex: an odd "
       "number of digits; field \"a\" is neither a number nor a text"},
      {"5", " | not an object"},
      {"null", " | not an object"},
      {R"("B")", " | not an object"},
      {R"([{"setup":"B"}])", " | not an object"},
  };
  for (const Case& c : cases) {
    // Cases that expect only a fault already begin with a blank; the others get one here, so that
    // both follow "record 2:" with exactly one.
    const std::string record = c.read.front() == ' ' ? c.read : " " + c.read;
    // The neighbours are the same in every case. C has to stay record 3, which shows that a
    // refused record still takes a number.
    const Lines expected = {"record 1: setup=A", "record 2:" + record,
                            "record 3: setup=C"};
    const std::string list =
        R"([{"setup":"A"},)" + c.record + R"(,{"setup":"C"}])";
    RecordsRead read = read_records(list, Format::Json);
    EXPECT_FALSE(read.malformed) << list;
    EXPECT_EQ(summaries(read), expected) << list;
    // A stream holds objects alone.
    if (c.record.front() != '{') continue;
    // The same three records without the array. Cases such as 5 or null were left out above
    // because a stream takes them as malformed input, which gives no records at all, rather than
    // as one refused record.
    const std::string stream =
        "{\"setup\":\"A\"}\n" + c.record + "\n{\"setup\":\"C\"}\n";
    read = read_records(stream, Format::Json);
    EXPECT_FALSE(read.malformed) << stream;
    EXPECT_EQ(summaries(read), expected) << stream;
  }
}

TEST(ReadCsv, ExportsRowsWithQuotesLineEndsAndAByteOrderMark) {
  const std::string text =
      "\xEF\xBB\xBFpath,setup,sim,size,fuel,rf_compound,raw\r\n"
      "TRACKS/MI/ACE.STG,ACE,indycar,124,35.75,Hard,00ff\r\n"
      "\"TRACKS/MI/Q,1.STG\",\"Q,1\",nascar,128,3.5e1,,\r\n"
      "\r\n"
      "\"two\nlines\",\"say \"\"hi\"\"\",,,,7,\n"
      "\"\",B,,,-0.5,\"\",\"\"";
  const RecordsRead read = read_records(text, Format::Csv);
  EXPECT_FALSE(read.malformed);
  EXPECT_EQ(summaries(read),
            (Lines{"record 1, line 2: path=TRACKS/MI/ACE.STG setup=ACE "
                   "sim=indycar size=124 fuel=35.75 rf_compound='Hard' "
                   "raw=00ff",
                   "record 2, line 3: path=TRACKS/MI/Q,1.STG setup=Q,1 "
                   "sim=nascar size=128 fuel=35",
                   "record 3, line 5: path=two\nlines setup=say \"hi\" "
                   "rf_compound=7",
                   "record 4, line 7: setup=B fuel=-0.5"}));
}

TEST(ReadCsv, RowsAndTheirFaults) {
  struct Case {
    std::string text;
    Lines records;
  };
  const Case cases[] = {
      {"setup,fuel\n", {}},
      {"setup,fuel\nA,1\nB,2",
       {"record 1, line 2: setup=A fuel=1",
        "record 2, line 3: setup=B fuel=2"}},
      {"\n\nsetup,fuel\n\nA,1\n\n", {"record 1, line 5: setup=A fuel=1"}},
      // A column that is neither of the head, size nor raw is a field,
      // whatever its name: the importer tells the keys of a simulation.
      {"setup,colour,fields\nA,red,3",
       {"record 1, line 2: setup=A colour='red' fields=3"}},
      {"setup,fuel\nA, 35\n", {"record 1, line 2: setup=A fuel=' 35'"}},
      {"setup,fuel\nA,+3\n", {"record 1, line 2: setup=A fuel=3"}},
      {"setup,fuel,sim\nA,1\nB,2,nascar,x\n",
       {"record 1, line 2: setup=A fuel=1 | 2 cells where the header has 3 "
        "columns",
        "record 2, line 3: setup=B sim=nascar fuel=2 | 4 cells where the "
        "header has 3 columns"}},
      {"setup,size,raw\nA,-1,0\nB,12,ABab\n",
       {"record 1, line 2: setup=A | size is not a whole number of bytes; raw "
        "is not hex: an odd number of digits",
        "record 2, line 3: setup=B size=12 raw=abab"}},
      {"setup,track_name\nA,Caf\x82\nB,Caf\xC3\xA9\n",
       {"record 1, line 2: setup=A | column \"track_name\" is not UTF-8 text",
        "record 2, line 3: track_name=Caf\xC3\xA9 setup=B"}},
  };
  for (const Case& c : cases) {
    const RecordsRead read = read_records(c.text, Format::Csv);
    EXPECT_FALSE(read.malformed) << c.text;
    EXPECT_EQ(summaries(read), c.records) << c.text;
  }
}

// The message is left empty for faults that nlohmann/json finds, so that the tests fix their
// position but not the library's wording.
struct MalformedCase {
  std::string text;
  std::size_t line;
  std::size_t column;
  std::string message;  // empty: nlohmann/json's words
};

// ASSERT returns from this function alone, so the caller's loop goes on to its next case after a
// failure.
void expect_malformed(const MalformedCase& c, Format format) {
  const RecordsRead read = read_records(c.text, format);
  // The fault is dereferenced below, so the check has to end the function if there is none.
  ASSERT_TRUE(read.malformed) << c.text;
  EXPECT_TRUE(read.records.empty()) << c.text;
  EXPECT_EQ(read.malformed->line, c.line) << c.text;
  EXPECT_EQ(read.malformed->column, c.column) << c.text;
  // This matters where the input itself is not UTF-8, as in the case with the byte FF: the message
  // may not pass such bytes on.
  EXPECT_TRUE(strings::is_valid_utf8(read.malformed->message)) << c.text;
  if (c.message.empty()) {
    EXPECT_FALSE(read.malformed->message.empty()) << c.text;
  } else {
    EXPECT_EQ(read.malformed->message, c.message) << c.text;
  }
}

TEST(ReadJson, MalformedInputGivesItsLineAndColumnAndNoRecords) {
  // Input that breaks off is reported one column past its end: [{"setup":"A"} has 14 characters,
  // so the fault is at column 15. The unfinished é case has 11 characters in 12 bytes and gives
  // column 12, where counting bytes would give 13. For 1e400 the position is the number's last
  // digit, column 24. A byte order mark takes no column.
  const MalformedCase cases[] = {
      {"x", 1, 1, "expected '[' or '{' to begin the records"},
      {"\xEF\xBB\xBFx", 1, 1, "expected '[' or '{' to begin the records"},
      {"\n\n  \"ACE\"", 3, 3, "expected '[' or '{' to begin the records"},
      {"{\"setup\":\"A\"} x", 1, 15, "expected '{' to begin the next record"},
      {"{\"setup\":\"A\"}\n[{\"setup\":\"B\"}]", 2, 1,
       "expected '{' to begin the next record"},
      {"{\"setup\":\"A\"}\n{\"setup\":}", 2, 10, ""},
      {"[{\"setup\":\"A\"},]", 1, 16, ""},
      {"[{\"setup\":\"A\"}] {}", 1, 17, ""},
      {"[{\"setup\":\"A\"}", 1, 15, ""},
      {"[{\"setup\":\"A\"},\n {\"setup\":\"B\"", 2, 14, ""},
      // Columns count characters: the é is one.
      {"{\"setup\":\"\xC3\xA9", 1, 12, ""},
      {"[\"\xFF\"]", 1, 3, ""},
      {"[{\"fields\":{\"fuel\":1e400}}]", 1, 24, ""},
      {"[{\"fuel\":01}]", 1, 11, ""},
  };
  for (const MalformedCase& c : cases) expect_malformed(c, Format::Json);
}

TEST(ReadCsv, MalformedInputGivesItsLineAndColumnAndNoRecords) {
  const MalformedCase cases[] = {
      {"setup\r\nA\r\n\"B\r\n", 3, 1, "a quote that is never closed"},
      {"\xEF\xBB\xBF\"setup", 1, 1, "a quote that is never closed"},
      {"setup\n\"two\nlines\"\n\"B", 4, 1, "a quote that is never closed"},
      {"setup\nAB\"C\n", 2, 3,
       "a quote in a cell that does not begin with one"},
      {"setup\n\xC3\xA9\"C\n", 2, 2,
       "a quote in a cell that does not begin with one"},
      {"setup\n\"AB\"C\n", 2, 5,
       "a closing quote followed by neither a comma nor a line end"},
      {"setup\nAB\rC\n", 2, 3, "a carriage return that ends no line"},
      {"setup\n\"AB\"\r", 2, 5, "a carriage return that ends no line"},
      {"setup\r\rA", 1, 6, "a carriage return that ends no line"},
      {"setup,fuel,setup\n", 1, 12, "a column named twice"},
      {"setup,,sim\n", 1, 7, "a column without a name"},
      {"setup,\n", 1, 7, "a column without a name"},
      {"setup,fu\xFF"
       "el\n",
       1, 7, "a column name that is not UTF-8"},
  };
  for (const MalformedCase& c : cases) expect_malformed(c, Format::Csv);
}

// export's own output, run in a tree of a few setups, reads back to what
// export wrote: the head, every field of the setup's simulation, the size
// and the bytes.
class RoundTrip : public InTestFolder {
 protected:
  void SetUp() override {
    // This override replaces the base's SetUp, so gtest runs that one only because it is called
    // here.
    InTestFolder::SetUp();
    // A long name in code page 437, as DOS wrote it: export writes UTF-8.
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Caf\x82 Oval\n");
    // The last entry has 72 bytes after the example's own, so its size and raw are right only if
    // they cover the whole file. SHORT, at three bytes, tries the other end.
    files_ = {
        {"ACE", test_support::indycar_example_file()},
        {"NAS", test_support::nascar_example_file()},
        {"SHORT", std::string("\x01\x02\x03", 3)},
        // CSV quotes the comma of its path and name.
        {"Q,1", test_support::nascar_example_file() + std::string(72, '\xAA')},
    };
    // The same map is what gets written and what the test compares with, so a setup added to it is
    // covered without further change.
    for (const auto& [name, bytes] : files_) {
      write_file("TRACKS/MICHIGAN/" + name + ".STG", bytes);
    }
  }

  // The output of `rigtool export --format FORMAT -o OUT TRACKS/MICHIGAN/ALL`.
  std::string exported(Format format) {
    // A new app for each call keeps the options of one format out of the next. The command is
    // added before parsing, and run() comes after it, once the arguments have been read.
    CLI::App app;
    const Command command = add_export_command(app);
    std::vector<std::string> args = {
        "export", "--format",   format_name(format),
        "-o",     "setups.out", "MICHIGAN/ALL"};
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    app.parse(args);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a text.
    EXPECT_EQ(command.run(), kExitOk);
    // Both formats use the same file name, so when the test loops, the second export has to
    // replace what the first one wrote.
    return read_file("setups.out");
  }

  // What export writes for `setup`: its fields as shown(), each decoded
  // value a number where export writes one (a compound without a name is).
  static Lines expected_fields(const report::DecodedSetup& setup) {
    Lines fields;
    // The decoded order is the expected order, so the fields must also come back in the sequence
    // of the decoded values.
    for (const report::SetupValue& value : setup.values) {
      const auto* name = std::get_if<std::string>(&value.value);
      // A text made of digits alone is expected as a bare number: "7" gives rf_compound=7, but
      // "Hard" gives rf_compound='Hard'. The null test comes first because a value that is already
      // a number has no name to search.
      const bool number =
          name && name->find_first_not_of("0123456789") == std::string::npos;
      fields.push_back(value.field->key + "=" +
                       (number ? *name : shown(value.value)));
    }
    return fields;
  }

  std::map<std::string, std::string> files_;  // setup name -> bytes
};

TEST_F(RoundTrip, ExportsJsonAndCsvReadBackToTheSameTexts) {
  for (const Format format : {Format::Json, Format::Csv}) {
    const RecordsRead read = read_records(exported(format), format);
    // The message is built only when the check fails, so the empty optional is not dereferenced
    // after a good read.
    ASSERT_FALSE(read.malformed) << syntax_text(*read.malformed);
    // Without this count the loop below would pass on an empty result.
    ASSERT_EQ(read.records.size(), files_.size());
    for (const SetupRecord& record : read.records) {
      SCOPED_TRACE(format_name(format) + std::string(" ") + record.setup);
      // Checked before the lookup, because operator[] would add an empty entry for an unknown name
      // and the comparisons would then run against no bytes.
      ASSERT_EQ(files_.count(record.setup), 1U);
      const std::string& bytes = files_[record.setup];
      // The expected values come from the original bytes and not from the exported text.
      const report::DecodedSetup decoded = report::decode_setup(bytes);
      EXPECT_TRUE(record.faults.empty());
      EXPECT_EQ(record.path, "TRACKS/MICHIGAN/" + record.setup + ".STG");
      EXPECT_EQ(record.track, "MICHIGAN");
      // The byte 82 in the track's text file is é in code page 437, so UTF-8 has C3 A9 in its
      // place.
      EXPECT_EQ(record.track_name, "Caf\xC3\xA9 Oval");
      EXPECT_EQ(record.sim, report::sim_key(decoded.sim));
      EXPECT_EQ(record.size, bytes.size());
      Lines fields;
      for (const RecordField& field : record.fields) {
        fields.push_back(field.key + "=" + shown(field.value));
      }
      EXPECT_EQ(fields, expected_fields(decoded));
      ASSERT_TRUE(record.raw);
      // Compared as hex so that a failure prints digits instead of unprintable bytes.
      EXPECT_EQ(strings::hex_text(*record.raw), strings::hex_text(bytes));
    }
  }
}

}  // namespace
}  // namespace rigtool

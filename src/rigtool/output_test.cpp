/*
 * Checks the output formats and the file handling of Output. CSV cells and dates are compared with
 * tables of known results. The writers run through helpers that build one with make_writer(),
 * write the rows, call finish() and return the whole text, so the expected strings cover brackets,
 * headers and line ends as well. The OutputFile tests work on files in the current folder: they
 * read the target back and count the folder's entries to see that a commit, an abandoned output, a
 * failure or a refusal leaves no temporary file.
 */
#include "rigtool/output.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "gtest/gtest.h"
#include "host/host_testing.h"
#include "testing/test_folder.h"

namespace rigtool {
namespace {

TEST(CsvCell, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string text;
    std::string cell;
  };
  // The last case gives the length 4, since a string made from the literal alone would end before
  // its NUL; that byte needs no quotes.
  const Case cases[] = {
      {"", ""},
      {"Michigan Speedway", "Michigan Speedway"},
      {"35.5", "35.5"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {std::string("nul\0", 4), std::string("nul\0", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(csv_cell(c.text), c.cell) << c.text;
}

TEST(Iso8601Utc, CivilDatesAroundTheEpochAndThe32BitEnds) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // The second -1 needs rounding down to the day before. The year 2000 is a leap year although 100
  // divides it, because 400 does too, and 951868799 is the last second of its leap day. The last
  // two cases are the largest and smallest signed 32-bit numbers.
  const Case cases[] = {
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {951782400, "2000-02-29T00:00:00Z"},
      {951868799, "2000-02-29T23:59:59Z"},
      {1709164800, "2024-02-29T00:00:00Z"},
      {2147483647, "2038-01-19T03:14:07Z"},
      {-2147483648LL, "1901-12-13T20:45:52Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(iso8601_utc(c.seconds), c.text);
}

// The two columns of the group stand side by side, as the JSON writer needs to form a single
// nested object.
const std::vector<Column> kColumns = {
    {"setup", "SETUP", ""},
    {"size", "SIZE", ""},
    {"fuel", "FUEL", "fields"},
    {"rf_compound", "RF", "fields"},
};

// The text is taken after finish(), since the text writer puts nothing out before it and JSON
// still lacks its closing bracket.
std::string written(Format format, const std::vector<std::vector<Value>>& rows,
                    bool to_terminal = false) {
  std::ostringstream out;
  std::unique_ptr<RecordWriter> writer =
      make_writer(format, kColumns, out, to_terminal);
  for (const std::vector<Value>& row : rows) writer->write(row);
  writer->finish();
  return out.str();
}

// The second row holds a quote, a comma, a line feed and a control byte in one text, so it needs
// both JSON's escapes and CSV's quotes; it ends with an absent value.
const std::vector<std::vector<Value>> kRows = {
    {Value::of_text("ACE"), Value::of_number("124"), Value::of_number("35.5"),
     Value::of_text("Soft")},
    {Value::of_text("Q \"1\",\n\x01"), Value::of_number("128"),
     Value::of_number("-0.25"), Value::absent()},
};

TEST(RecordWriter, JsonNestsGroupsAndLeavesAbsentValuesOut) {
  EXPECT_EQ(written(Format::Json, kRows),
            "[\n"
            "{\"setup\":\"ACE\",\"size\":124,"
            "\"fields\":{\"fuel\":35.5,\"rf_compound\":\"Soft\"}},\n"
            "{\"setup\":\"Q \\\"1\\\",\\n\\u0001\",\"size\":128,"
            "\"fields\":{\"fuel\":-0.25}}\n"
            "]\n");
  // With no record the brackets stand together on one line.
  EXPECT_EQ(written(Format::Json, {}), "[]\n");
  // An absent value at the top loses its key, but a group whose values are all absent still gives
  // an empty object.
  EXPECT_EQ(written(Format::Json, {{Value::of_text("X"), Value::absent(),
                                    Value::absent(), Value::absent()}}),
            "[\n{\"setup\":\"X\",\"fields\":{}}\n]\n");
}

// A column after a group (export's raw after its fields) stands after the
// group's object; a null value is null in JSON and an empty cell elsewhere.
TEST(RecordWriter, AColumnAfterAGroupAndNullValues) {
  const std::vector<Column> columns = {
      {"setup", "SETUP", ""}, {"fuel", "FUEL", "fields"}, {"raw", "RAW", ""}};
  const std::vector<std::vector<Value>> rows = {
      {Value::of_text("ACE"), Value::of_number("35.5"), Value::of_text("00ff")},
      {Value::of_text("BIG"), Value::absent(), Value::null()},
  };
  // Does what written() does, but with the columns of this test.
  const auto written_as = [&](Format format) {
    std::ostringstream out;
    std::unique_ptr<RecordWriter> writer =
        make_writer(format, columns, out, false);
    for (const std::vector<Value>& row : rows) writer->write(row);
    writer->finish();
    return out.str();
  };
  EXPECT_EQ(written_as(Format::Json),
            "[\n"
            "{\"setup\":\"ACE\",\"fields\":{\"fuel\":35.5},\"raw\":\"00ff\"},\n"
            "{\"setup\":\"BIG\",\"fields\":{},\"raw\":null}\n"
            "]\n");
  // The absent fuel and the null raw look the same in CSV: two commas with nothing after either.
  EXPECT_EQ(written_as(Format::Csv),
            "setup,fuel,raw\r\nACE,35.5,00ff\r\nBIG,,\r\n");
  // The row of BIG ends right after its text: no blanks are written for the empty cells that
  // follow.
  EXPECT_EQ(written_as(Format::Text),
            "SETUP  FUEL  RAW\n"
            "ACE    35.5  00ff\n"
            "BIG\n");
}

TEST(RecordWriter, CsvHasAHeaderRowAndEndsRowsWithCrLf) {
  // The line feed inside the quoted cell stays a bare line feed, while rows end with CR LF. The
  // absent last value leaves a comma at the end of its row.
  EXPECT_EQ(written(Format::Csv, kRows),
            "setup,size,fuel,rf_compound\r\n"
            "ACE,124,35.5,Soft\r\n"
            "\"Q \"\"1\"\",\n\x01\",128,-0.25,\r\n");
  EXPECT_EQ(written(Format::Csv, {}), "setup,size,fuel,rf_compound\r\n");
}

// Alignment follows the kinds of the values and not the column names: fuel holds booleans here, so
// it stays to the left.
TEST(RecordWriter, TextAlignsColumnsByTheColumnsTheyTakeOnATerminal) {
  // SETUP is 7 columns wide: Nurburg with its u umlaut is 7 characters, and
  // each of the ideographs U+65E5 U+672C takes 2. RF is 3: e with a
  // combining acute takes 1. SIZE is 6, its numbers and heading to the right.
  EXPECT_EQ(written(Format::Text,
                    {{Value::of_text("N\xc3\xbcrburg"), Value::of_number("5"),
                      Value::of_boolean(true), Value::of_text("")},
                     {Value::of_text("A"), Value::of_number("123456"),
                      Value::of_boolean(false), Value::of_text("Med")},
                     {Value::of_text("\xe6\x97\xa5\xe6\x9c\xac"),
                      Value::of_number("12"), Value::of_boolean(true),
                      Value::of_text("e\xcc\x81")}}),
            "SETUP      SIZE  FUEL  RF\n"
            "N\xc3\xbcrburg       5  yes\n"
            "A        123456  no    Med\n"
            "\xe6\x97\xa5\xe6\x9c\xac         12  yes   e\xcc\x81\n");
  // Without a record no column holds a number: the headings stay left.
  EXPECT_EQ(written(Format::Text, {}), "SETUP  SIZE  FUEL  RF\n");
}

TEST(RecordWriter, TextOnATerminalShowsControlBytesAsQuestionMarks) {
  // The first text is 6 bytes long, two of them control bytes, and the tab stands alone in the
  // last column.
  const std::vector<std::vector<Value>> rows = {
      {Value::of_text("A\x1b[2J\x7f"), Value::of_number("1"),
       Value::of_boolean(true), Value::of_text("\t")}};
  EXPECT_EQ(written(Format::Text, rows, true),
            "SETUP   SIZE  FUEL  RF\nA?[2J?     1  yes   ?\n");
  // The spacing equals that of the masked table, so a control byte counts as one column even when
  // it is written as it is.
  EXPECT_EQ(written(Format::Text, rows, false),
            "SETUP   SIZE  FUEL  RF\nA\x1b[2J\x7f     1  yes   \t\n");
}

class OutputFile : public InTestFolder {
 protected:
  // Read in binary, so that CR LF can be compared byte by byte. A file that cannot be opened reads
  // as an empty string.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The names in the folder, to see that no temporary file is left.
  static std::size_t entries() {
    // Counts folders as well as files, but does not look inside them.
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      (void)entry;
      ++n;
    }
    return n;
  }
};

TEST_F(OutputFile, ReplacesTheFileOnlyWhenCommitted) {
  write_file("out.json", "old");
  {
    Output out;
    ASSERT_TRUE(out.open("out.json"));
    out.stream() << "new";
    EXPECT_EQ(read("out.json"), "old");  // nothing there until the end
    // The target and the temporary file beside it.
    EXPECT_EQ(entries(), 2u);
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(read("out.json"), "new");
  EXPECT_EQ(entries(), 1u);
  {
    Output out;
    ASSERT_TRUE(out.open("out.json"));
    out.stream() << "abandoned";
  }  // never committed: the old file stays, the temporary one goes
  EXPECT_EQ(read("out.json"), "new");
  EXPECT_EQ(entries(), 1u);
  {
    Output out;
    // No file of this name exists yet, so this covers creating one and not replacing one.
    ASSERT_TRUE(out.open("fresh.csv"));
    out.stream() << "a\r\n";
    EXPECT_TRUE(out.commit());
  }
  EXPECT_EQ(read("fresh.csv"), "a\r\n");
}

TEST_F(OutputFile, AnotherFileBesideItIsLeftAlone) {
  // Stands beside the target before open() is called; it must be neither used for the output nor
  // removed with it.
  write_file("out.json.0.tmp", "someone else's");
  Output out;
  ASSERT_TRUE(out.open("out.json"));
  out.stream() << "mine";
  EXPECT_TRUE(out.commit());
  EXPECT_EQ(read("out.json"), "mine");
  EXPECT_EQ(read("out.json.0.tmp"), "someone else's");
}

TEST_F(OutputFile, AFailedWriteOrRenameLeavesTheOldFile) {
  write_file("out.csv", "old");
  {
    Output out;
    ASSERT_TRUE(out.open("out.csv"));
    host::fail_writes_after(10);  // the disk fills up after 10 bytes
    // Far more than the 10 bytes allowed; the result of the write is not looked at here, since
    // commit() has to report the failure.
    out.stream() << std::string(100000, 'x');
    EXPECT_FALSE(out.commit());
    // Put back before the next part, whose data must be written in full to reach the rename.
    host::fail_writes_after(-1);
  }
  EXPECT_EQ(read("out.csv"), "old");
  EXPECT_EQ(entries(), 1u);
  {
    Output out;
    ASSERT_TRUE(out.open("out.csv"));
    out.stream() << "new";
    // Set after the text is handed over, so the step under test is putting the new file in place.
    host::fail_rename_after(0);
    EXPECT_FALSE(out.commit());
  }
  EXPECT_EQ(read("out.csv"), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(OutputFile, RefusesWhatCannotBeReplaced) {
  write_file("ro.json", "keep");
  make_read_only("ro.json");
  std::filesystem::create_directories("dir.json");
  // The .json names pass the check of extensions, so other checks must refuse the first two. The
  // third is a DOS path in a folder that does not exist: it has no status to object to, and open()
  // fails when no file can be created there.
  for (const char* path : {"ro.json", "dir.json", "missing\\out.json"}) {
    Output out;
    EXPECT_FALSE(out.open(path)) << path;
  }
  EXPECT_EQ(read("ro.json"), "keep");
  // The read-only file and the directory; the refused outputs added nothing.
  EXPECT_EQ(entries(), 2u);
}

}  // namespace
}  // namespace rigtool

// rigtool import: export's records brought back as setups. Round trips over
// trees of random setups of every length, case twins and names in code
// page 437 leave every byte and every time as it was; records imported into
// an empty track make the same files; an edited value changes its field's
// bytes and no others, checked with the test's own reader of the bytes
// (testing/setup_values.h); and each refusal, with its status and message,
// leaves the tree as it was.
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "expected.h"
#include "installation.h"
#include "testing/setup_values.h"
#include "testing/tree_snapshot.h"

namespace {

using test_support::Tree;

// export's JSON array as a stream of objects, one a line, as `jq -c '.[]'`
// prints them.
std::string as_stream(const std::string& array) {
  std::string stream;
  std::size_t at = array.find('\n') + 1;  // after "[\n"
  while (at < array.size() && array[at] == '{') {
    const std::size_t end = array.find('\n', at);
    std::string line = array.substr(at, end - at);
    if (line.back() == ',') line.pop_back();
    stream += line + "\n";
    at = end + 1;
  }
  return stream;
}

// `text` with its first `from` replaced by `to`; `from` must be there.
std::string edited(std::string text, const std::string& from,
                   const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The modification time of every file below `root`, by its path.
std::map<std::string, long long> times_of(const std::filesystem::path& root) {
  std::map<std::string, long long> times;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    times[entry.path().lexically_relative(root).generic_string()] =
        test_support::modified_time(entry.path()).value_or(-1);
  }
  return times;
}

class RigtoolImport : public RigtoolInstallation {
 protected:
  // The records of `exported` (export's JSON), each as a line of import
  // names it: "record 3 (S002)", with ", line 4" where `csv`.
  static std::vector<std::string> labels(const std::string& exported,
                                         bool csv) {
    std::vector<std::string> labels;
    for (const auto& record : nlohmann::json::parse(exported)) {
      const std::size_t n = labels.size() + 1;
      labels.push_back("record " + std::to_string(n) +
                       (csv ? ", line " + std::to_string(n + 1) : "") + " (" +
                       record["setup"].get<std::string>() + ")");
    }
    return labels;
  }

  // Writes `text` to the file `name` in the folder, beside TRACKS, and
  // gives its path.
  std::string input(const std::string& name, const std::string& text) {
    write_file(name, text);
    return (folder_ / name).string();
  }

  // Runs `args` and expects `status`, standard error `err` and the tree as
  // it was.
  void expect_refused(const std::vector<std::string>& args,
                      const std::string& err, int status) {
    const Tree before = tree();
    const Result result = run(args);
    SCOPED_TRACE(command_line(args));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, expect::host_text(err));
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(tree(), before);
  }
};

// --- Round trips over trees of random setups --------------------------------

// tracks/oval/: setups s000.stg to s200.stg of every length from 0 to 200
// bytes of random bytes, some with compounds that have names and some of
// 128 bytes and more with the IndyCar fill in the detection slot; the 0xAA
// edge: files ending within the slot or filling it, IndyCar where each of
// their bytes from 124 on is 0xAA, else NASCAR. tracks/empty/ holds
// nothing. On POSIX, tracks/pairs/ holds case twins and tracks/n\x8erburg/
// (a folder named in code page 437) a file named in code page 437 and one
// in UTF-8; on Windows, with the OEM code page 437, oval holds ÉTÉ.STG.
class RigtoolImportRoundTrip : public RigtoolImport {
 protected:
  void SetUp() override {
    RigtoolImport::SetUp();
    write_file("tracks/oval/oval.txt", "FNAME Test Oval\r\n");
    std::mt19937 random(20250104);
    const auto random_bytes = [&random](std::size_t length) {
      std::string bytes(length, '\0');
      for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
      for (std::size_t t = 0; t < 4 && length % 3 == 0; ++t) {
        if (8 * t + 1 < length) {
          bytes[8 * t] = static_cast<char>(random() % 4);
          bytes[8 * t + 1] = 0;
        }
      }
      if (length >= 128 && length % 5 == 0) {
        bytes.replace(124, 4, std::string(4, '\xaa'));
      }
      return bytes;
    };
    for (std::size_t length = 0; length <= 200; ++length) {
      char name[16];
      std::snprintf(name, sizeof name, "s%03zu.stg", length);
      write_file(std::string("tracks/oval/") + name, random_bytes(length));
    }
    const struct {
      const char* name;
      std::string end;  // from byte 124 on
    } edges[] = {
        {"e125.stg", "\xaa"},
        {"e126.stg", "\xaa\xaa"},
        {"e127.stg", "\xaa\xaa\xaa"},
        {"e128.stg", "\xaa\xaa\xaa\xaa"},
        {"n127.stg", "\xaa\xaa\x00"},
        {"n128.stg", "\xaa\xaa\xaa\x01"},
        {"e132.stg", "\xaa\xaa\xaa\xaa\x01\x02\x03\x04"},
    };
    for (const auto& edge : edges) {
      write_file(std::string("tracks/oval/") + edge.name,
                 random_bytes(124) + edge.end);
    }
    make_directory("tracks/empty");
    references_ = {"OV/ALL"};
#ifndef _WIN32
    for (const char* name : {"tw.stg", "TW.STG", "Tw.Stg"}) {
      write_file(std::string("tracks/pairs/") + name, random_bytes(128));
    }
    write_file("tracks/oval/\x90T\x90.stg", random_bytes(124));
    write_file("tracks/n\x8erburg/ace.stg", random_bytes(128));
    write_file("tracks/n\x8erburg/\xc3\xa9t\xc3\xa9.stg", random_bytes(124));
    references_.push_back("PA/ALL");
    references_.push_back("N/ALL");
#else
    if (expect::without_code_page_437().empty()) {
      test_support::write_file(
          folder_ / "tracks" / "oval" / L"\u00c9T\u00c9.STG",
          random_bytes(124));
    }
#endif
  }

  // export of every setup of the tree in `format` ("json" or "csv").
  std::string exported(const std::string& format) const {
    std::vector<std::string> args = {"export", "--format", format};
    args.insert(args.end(), references_.begin(), references_.end());
    const Result result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  std::vector<std::string> references_;
};

// export piped into import --force writes nothing: every record is
// unchanged, every file keeps its bytes and its time, and no file comes or
// goes. As a JSON array, as a stream of objects, and as CSV.
TEST_F(RigtoolImportRoundTrip, ExportIntoImportWritesNothing) {
  const std::string json = exported("json");
  const std::string csv = exported("csv");
  const struct {
    const char* name;
    std::string text;
    bool csv;
  } inputs[] = {
      {"array.json", json, false},
      {"stream.json", as_stream(json), false},
      {"sheet.csv", csv, true},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.name);
    const std::string path = input(in.name, in.text);
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder_ / "tracks")) {
      // By the path as the directory gives it: on Windows a narrow text
      // would name ÉTÉ.STG in another code page than the one it has.
      ASSERT_TRUE(test_support::set_modified_time(entry.path(), 1000000000))
          << entry.path().generic_u8string();
    }
    const Tree before = test_support::tree_of(folder_ / "tracks");
    const std::map<std::string, long long> times = times_of(folder_ / "tracks");

    const Result result = run_with_input({"import", "--force", "-"}, path);
    std::string expected;
    const nlohmann::json records = nlohmann::json::parse(json);
    const std::vector<std::string> named = labels(json, in.csv);
    for (std::size_t i = 0; i < records.size(); ++i) {
      expected += named[i] + " -> " + records[i]["path"].get<std::string>() +
                  ": unchanged\n";
    }
    expect_run(result, expected, "", 0);
    EXPECT_EQ(test_support::tree_of(folder_ / "tracks"), before);
    EXPECT_EQ(times_of(folder_ / "tracks"), times);
  }
}

#ifndef _WIN32
// Through a pipe, as a shell runs it.
TEST_F(RigtoolImportRoundTrip, APipeFromExportWritesNothing) {
  const Tree before = tree();
  const std::string rigtool = std::string("'") + RIGTOOL_BINARY + "'";
  const std::string script = rigtool + " export --format csv OV/ALL PA/ALL | " +
                             rigtool + " import --force - >/dev/null";
  const Result result =
      testing_process::run_process("/bin/sh", {"-c", script}, folder_.string());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(tree(), before);
}
#endif

// Into an empty track each record makes a new file under its setup's name,
// in upper case, holding the bytes of the file it came from; from the JSON
// and from the CSV alike.
TEST_F(RigtoolImportRoundTrip, IntoAnEmptyTrackEachFileIsItsSource) {
  const Result json = run({"export", "OV/ALL"});
  ASSERT_EQ(json.status, 0) << json.err;
  const Result csv = run({"export", "--format", "csv", "OV/ALL"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const nlohmann::json records = nlohmann::json::parse(json.out);
  for (const bool in_csv : {false, true}) {
    SCOPED_TRACE(in_csv ? "csv" : "json");
    std::filesystem::remove_all(folder_ / "tracks/empty");
    make_directory("tracks/empty");
    const std::string path =
        in_csv ? input("in.csv", csv.out) : input("in.json", json.out);
    const Tree before = test_support::tree_of(folder_ / "tracks");
    const Result result = run({"import", path, "EM"});

    std::string lines;
    const std::vector<std::string> named = labels(json.out, in_csv);
    for (std::size_t i = 0; i < records.size(); ++i) {
      lines += named[i] + " -> tracks/empty/" +
               records[i]["setup"].get<std::string>() + ".STG\n";
    }
    expect_run(result, lines, "", 0);
    Tree expected = before;
    for (const auto& [name, bytes] : before) {
      if (name.compare(0, 5, "oval/") != 0 || name == "oval/oval.txt") {
        continue;
      }
      std::string upper = name.substr(5);
      for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      expected["empty/" + upper] = bytes;
    }
    EXPECT_EQ(test_support::tree_of(folder_ / "tracks"), expected);
  }
}

// --- Edited records ----------------------------------------------------------

// tracks/michigan/ace.stg holds the worked IndyCar example (fuel 35.75),
// tracks/atlanta/ace.stg the NASCAR one; tracks/naz/ is empty.
class RigtoolImportEdits : public RigtoolImport {
 protected:
  void SetUp() override {
    RigtoolImport::SetUp();
    write_file("tracks/michigan/michigan.txt", "FNAME Michigan Speedway\r\n");
    write_file("tracks/michigan/ace.stg", expect::indycar_example_file());
    write_file("tracks/atlanta/ace.stg", expect::nascar_example_file());
    make_directory("tracks/naz");
  }

  // export's JSON of both setups.
  std::string exported() const {
    const Result result = run({"export", "MI/ACE", "AT/ACE"});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }
};

// A value edited in the JSON, as jq would leave it, changes that field's
// bytes and no others; the old file is kept as ACE.BAK, and the record
// left as it was is unchanged. Numbers come from their decimal text, an
// exponent too; a compound by its name in any case.
TEST_F(RigtoolImportEdits, AnEditedValueChangesOnlyItsBytes) {
  const std::string original = expect::indycar_example_file();
  const struct {
    std::string from;
    std::string to;
    const char* key;
    const char* value;  // as the test's reader gives it
  } cases[] = {
      {"\"fuel\":35.75", "\"fuel\":40", "fuel", "40"},
      {"\"fuel\":35.75", "\"fuel\":3.5e1", "fuel", "35"},
      {"\"fuel\":35.75", "\"fuel\":35.76", "fuel", "35.76"},
      {"\"gear1\":3.5", "\"gear1\":-0.01", "gear1", "-0.01"},
      {"\"rf_compound\":\"Hard\"", "\"rf_compound\":\"soft\"", "rf_compound",
       "Soft"},
      {"\"brake_bias\":58", "\"brake_bias\":-32768", "brake_bias", "-32768"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    write_file("tracks/michigan/ace.stg", original);
    std::filesystem::remove(folder_ / "tracks/michigan/ACE.BAK");
    const std::string path =
        input("in.json", as_stream(edited(exported(), c.from, c.to)));
    expect_run(run({"import", "--force", path}),
               "record 1 (ACE) -> tracks/michigan/ace.stg (old one kept as "
               "ACE.BAK)\n"
               "record 2 (ACE) -> tracks/atlanta/ace.stg: unchanged\n",
               "", 0);
    const std::string now = read_file("tracks/michigan/ace.stg");
    ASSERT_EQ(now.size(), original.size());
    const test_support::StoredPlace place = *test_support::stored_place(c.key);
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (i < place.offset || i >= place.offset + place.bytes) {
        EXPECT_EQ(now[i], original[i]) << "byte " << i;
      }
    }
    EXPECT_EQ(test_support::stored_text(
                  *test_support::read_stored_setup(now).find(c.key)),
              c.value);
    EXPECT_EQ(read_file("tracks/michigan/ACE.BAK"), original);
  }
}

// A CSV without raw, the cells of a simulation it lacks empty: the bytes
// are zeros of the layout's length with the values written over them.
// Brought back onto the worked examples each is unchanged, its values
// being theirs; where they are gone, each is made again, the same bytes
// (the examples hold zeros wherever no field lies).
TEST_F(RigtoolImportEdits, ARecordWithoutRawIsMadeFromItsValues) {
  const Result csv = run({"export", "--format", "csv", "MI/ACE", "AT/ACE"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::string sheet;
  std::size_t at = 0;
  while (at < csv.out.size()) {
    const std::size_t end = csv.out.find("\r\n", at);
    const std::string row = csv.out.substr(at, end - at);
    sheet += row.substr(0, row.rfind(',')) + "\r\n";  // raw left out
    at = end + 2;
  }
  const std::string path = input("in.csv", sheet);
  const Tree before = tree();
  expect_run(run({"import", path}),
             "record 1, line 2 (ACE) -> tracks/michigan/ace.stg: unchanged\n"
             "record 2, line 3 (ACE) -> tracks/atlanta/ace.stg: unchanged\n",
             "", 0);
  EXPECT_EQ(tree(), before);

  std::filesystem::remove(folder_ / "tracks/michigan/ace.stg");
  std::filesystem::remove(folder_ / "tracks/atlanta/ace.stg");
  expect_run(run({"import", path}),
             "record 1, line 2 (ACE) -> tracks/michigan/ACE.STG\n"
             "record 2, line 3 (ACE) -> tracks/atlanta/ACE.STG\n",
             "", 0);
  EXPECT_EQ(read_file("tracks/michigan/ACE.STG"),
            expect::indycar_example_file());
  EXPECT_EQ(read_file("tracks/atlanta/ACE.STG"), expect::nascar_example_file());
}

// Without DEST a record lands where its path lies in a track of this
// tree, else in the track named exactly as its track, under its setup.
TEST_F(RigtoolImportEdits, ARecordLandsWhereItsPathOrTrackSays) {
  const std::string head = "{\"sim\":\"indycar\",\"fields\":{\"fuel\":12},";
  const struct {
    std::string record;
    std::string line;
    const char* file;  // what it makes
  } cases[] = {
      {head + "\"path\":\"TRACKS/NAZ/new.stg\",\"setup\":\"X\"}",
       "record 1 (X) -> tracks/naz/NEW.STG\n", "tracks/naz/NEW.STG"},
      {head + "\"path\":\"elsewhere/fast.stg\",\"track\":\"NAZ\","
              "\"setup\":\"FAST\"}",
       "record 1 (FAST) -> tracks/naz/FAST.STG\n", "tracks/naz/FAST.STG"},
      {head + "\"track\":\"NAZ\",\"setup\":\"slow\"}",
       "record 1 (slow) -> tracks/naz/SLOW.STG\n", "tracks/naz/SLOW.STG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    expect_run(run({"import", input("in.json", c.record)}), c.line, "", 0);
    const test_support::StoredSetup made =
        test_support::read_stored_setup(read_file(c.file));
    EXPECT_EQ(made.sim, "indycar");
    EXPECT_EQ(test_support::stored_text(*made.find("fuel")), "12");
    EXPECT_EQ(read_file(c.file).size(), 124u);
  }
}

// --dry-run says what the run would do, as copy's does, the older backup
// it would replace too, and touches nothing; the run then does it.
TEST_F(RigtoolImportEdits, ADryRunSaysWhatTheRunDoes) {
  write_file("tracks/atlanta/ACE.BAK", "older");
  set_modified("tracks/atlanta/ACE.BAK", 1000000000);
  const std::string path =
      input("in.json", edited(exported(), "\"fuel\":22", "\"fuel\":23"));
  const std::string lines =
      "record 1 (ACE) -> tracks/michigan/ace.stg: unchanged\n"
      "record 2 (ACE) -> tracks/atlanta/ace.stg (old one kept as ACE.BAK; "
      "replaces the older backup ACE.BAK, modified 2001-09-09T01:46:40Z)\n";
  const Tree before = tree();
  const Result dry = run({"import", "--dry-run", "--force", path});
  expect_run(dry, edited(lines, "record 2", "would import record 2"), "", 0);
  EXPECT_EQ(tree(), before);

  expect_run(run({"import", "--force", path}), lines, "", 0);
  EXPECT_EQ(read_file("tracks/atlanta/ACE.BAK"), expect::nascar_example_file());
  EXPECT_EQ(test_support::stored_text(*test_support::read_stored_setup(
                                           read_file("tracks/atlanta/ace.stg"))
                                           .find("fuel")),
            "23");
}

// A record refused is reported, and the records after it are still
// imported.
TEST_F(RigtoolImportEdits, ARefusedRecordLeavesTheOthersToGoOn) {
  const std::string path =
      input("in.csv",
            "setup,sim,fuel\r\nONE,indycar,1\r\nTWO,indycar,2.001\r\n"
            "THREE,nascar,3\r\n");
  const Result result = run({"import", path, "NAZ"});
  expect_run(result,
             "record 1, line 2 (ONE) -> tracks/naz/ONE.STG\n"
             "record 3, line 4 (THREE) -> tracks/naz/THREE.STG\n",
             "rigtool: record 2, line 3 (TWO): fuel is kept in hundredths: "
             "not imported\n",
             1);
  EXPECT_EQ(entries("tracks/naz").size(), 2u);
  EXPECT_EQ(read_file("tracks/naz/THREE.STG").size(), 128u);
}

// Each refusal: its message and status, and nothing written.
TEST_F(RigtoolImportEdits, RefusalsLeaveTheTreeAsItWas) {
  const std::string indycar = "{\"setup\":\"ACE\",\"sim\":\"indycar\",";
  const std::string nascar = "{\"setup\":\"ACE\",\"sim\":\"nascar\",";
  const std::string nascar_raw =
      "\"raw\":\"" + std::string(248, '0') + "00000000\"";
  const std::string dos_rules =
      "is not a valid DOS name (at most 8 characters, a dot and 3, none that "
      "DOS refuses, no device name)";
  const struct {
    std::string input;  // in.json, or in.csv where it begins with "setup"
    std::vector<std::string> args;  // after "import FILE"
    std::string err;
    int status;
  } rows[] = {
      {indycar + "\"fields\":{\"fuel\":35.755}}",
       {"NAZ"},
       "record 1 (ACE): fuel is kept in hundredths",
       1},
      {indycar + "\"fields\":{\"fuel\":1,\"fuel\":2}}",
       {"NAZ"},
       "record 1 (ACE): key \"fuel\" is given twice",
       1},
      {indycar + "\"fields\":{\"fuel\":\"40\"}}",
       {"NAZ"},
       "record 1 (ACE): fuel takes a number, not the text \"40\"",
       1},
      {indycar + "\"fields\":{\"air_dam\":3.5}}",
       {"NAZ"},
       "record 1 (ACE): air_dam is a key of NASCAR setups, not of IndyCar "
       "ones",
       1},
      {nascar + "\"fields\":{\"rf_compound\":\"Soft\"}}",
       {"NAZ"},
       "record 1 (ACE): rf_compound is a key of IndyCar setups, not of "
       "NASCAR ones",
       1},
      {nascar + "\"fields\":{\"left_bias\":1930,\"left_bias_pct\":56}}",
       {"NAZ"},
       "record 1 (ACE): left_bias_pct 56 is not the 55.1 that left_bias "
       "gives: change left_bias, and give left_bias_pct as 55.1 or not at "
       "all",
       1},
      {indycar + "\"fields\":{\"steering_lock\":40000}}",
       {"NAZ"},
       "record 1 (ACE): steering_lock holds -32768 to 32767, not 40000",
       1},
      {indycar + "\"fields\":{\"rf_compound\":\"Slick\"}}",
       {"NAZ"},
       "record 1 (ACE): rf_compound: \"Slick\" is no compound: Soft, Med, "
       "Hard, Rain, or a number from 0 to 65535",
       1},
      {"{\"setup\":\"ACE\",\"sim\":\"gt\"}",
       {"NAZ"},
       "record 1 (ACE): sim \"gt\" is none of indycar or nascar",
       1},
      {"{\"setup\":\"ACE\"}",
       {"NAZ"},
       "record 1 (ACE): no sim given (indycar or nascar)",
       1},
      {nascar + "\"raw\":\"" + std::string(248, '0') + "\"}",
       {"NAZ"},
       "record 1 (ACE): the file reads as IndyCar, not as NASCAR",
       1},
      {nascar + "\"fields\":{\"rear_bias\":-1431655766}," + nascar_raw + "}",
       {"NAZ"},
       "record 1 (ACE): rear_bias -1431655766 would make the file read as "
       "IndyCar",
       1},
      {"setup,sim,raw\r\nACE,indycar,abc\r\n",
       {"NAZ"},
       "record 1, line 2 (ACE): raw is not hex: an odd number of digits",
       1},
      {"setup,sim,fuel,air_dam\r\nACE,indycar,40,3.5\r\n",
       {"NAZ"},
       "record 1, line 2 (ACE): air_dam is a key of NASCAR setups, not of "
       "IndyCar ones",
       1},
      {"{\"sim\":\"indycar\"}",
       {"NAZ"},
       "record 1: no setup given to name it (give DEST as TRACK/NAME)",
       1},
      {"{\"setup\":\"TOOLONGNAME\",\"sim\":\"indycar\"}",
       {"NAZ"},
       "record 1 (TOOLONGNAME): \"TOOLONGNAME.STG\" " + dos_rules,
       1},
      {"{\"setup\":\"all\",\"sim\":\"indycar\"}",
       {"NAZ"},
       "record 1 (all): ALL cannot name a setup, TRACK/ALL names every setup "
       "of a track",
       1},
      {"{\"setup\":\"..\\\\..\\\\X\",\"sim\":\"indycar\"}",
       {"NAZ"},
       "record 1 (..\\..\\X): \"..\\..\\X.STG\" " + dos_rules,
       1},
      // Without DEST: a track is named in full, never by its first letters.
      {"{\"path\":\"elsewhere/ace.stg\",\"track\":\"MICH\",\"setup\":\"ACE\","
       "\"sim\":\"indycar\"}",
       {},
       "record 1 (ACE): elsewhere/ace.stg lies in no track of this tree and "
       "no track is named MICH (give DEST)",
       1},
      {indycar + "\"fields\":{}}",
       {},
       "record 1 (ACE): neither a path nor a track says where it goes (give "
       "DEST)",
       1},
      // A destination that differs.
      {"{\"path\":\"tracks/michigan/ace.stg\",\"setup\":\"ACE\","
       "\"sim\":\"indycar\",\"fields\":{\"fuel\":1}}",
       {},
       "record 1 (ACE): tracks/michigan/ace.stg exists and differs (--force "
       "replaces it)",
       1},
  };
  for (const auto& row : rows) {
    const bool csv = row.input.compare(0, 5, "setup") == 0;
    const std::string path = input(csv ? "in.csv" : "in.json", row.input);
    std::vector<std::string> args = {"import", path};
    args.insert(args.end(), row.args.begin(), row.args.end());
    expect_refused(args, "rigtool: " + row.err + ": not imported\n",
                   row.status);
  }
}

// Faults of the whole run: nothing is imported.
TEST_F(RigtoolImportEdits, FaultsOfTheRunImportNothing) {
  const std::string two = input("two.json",
                                "{\"setup\":\"A\",\"sim\":\"indycar\"}"
                                "{\"setup\":\"B\",\"sim\":\"indycar\"}");
  const std::string bad_json = input("bad.json", "[{\"setup\":\"ACE\",}]");
  const std::string bad_csv =
      input("bad.csv", "setup,sim\r\nA\"CE,indycar\r\n");
  const struct {
    std::vector<std::string> args;
    std::string err;
    int status;
  } rows[] = {
      {{"import", two, "NAZ/NEW"},
       "rigtool: NAZ/NEW names one setup, and " + two +
           " holds 2 records\n"
           "Try 'rigtool import --help' for more information.\n",
       2},
      {{"import", bad_json, "NAZ"},
       "rigtool: " + bad_json +
           ": line 1, column 17: syntax error while parsing object key - "
           "unexpected '}'; expected string literal: nothing imported\n",
       1},
      {{"import", bad_csv, "NAZ"},
       "rigtool: " + bad_csv +
           ": line 2, column 2: a quote in a cell that does not begin with "
           "one: nothing imported\n",
       1},
      {{"import", two, "ZZ"},
       "rigtool: ZZ: no track under TRACKS begins with ZZ\n",
       1},
      {{"import", two, "NAZ/a b"},
       "rigtool: NAZ/a b: \"a b.STG\" is not a valid DOS name (at most 8 "
       "characters, a dot and 3, none that DOS refuses, no device name): "
       "nothing imported\n",
       1},
      {{"import", "nope.json"},
       "rigtool: nope.json cannot be read (No such file or directory)\n",
       1},
      {{"import"},
       "rigtool: missing FILE\n"
       "Try 'rigtool import --help' for more information.\n",
       2},
      {{"import", "--format", "xml", two},
       "rigtool: --format: no format xml (json|csv)\n"
       "Try 'rigtool import --help' for more information.\n",
       2},
  };
  for (const auto& row : rows) expect_refused(row.args, row.err, row.status);
}

}  // namespace

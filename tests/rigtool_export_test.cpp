// rigtool export: every value of every setup, checked against the test's
// own reading of the bytes (not the program's decoders), and the file's
// bytes, as JSON and as CSV read back; names and long names in code page 437
// and UTF-8; and the faults, each with its status and message.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "expected.h"
#include "installation.h"
#include "testing/setup_values.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// --- The test's own reading of a setup file ---------------------------------

// A value as export writes it: `text` bare in JSON when it is a number,
// quoted when it is a compound's name.
struct Field {
  std::string key;
  std::string text;  // as a number or a name is written in CSV
  bool number;       // JSON writes it bare, else quoted
};

struct Decoded {
  std::string sim;
  std::vector<Field> fields;
};

// The setup's values as the test support's own reader reads them from the
// bytes (testing/setup_values.h), not as the program's decoders do.
Decoded decode(const std::string& file) {
  const test_support::StoredSetup stored =
      test_support::read_stored_setup(file);
  Decoded d;
  d.sim = stored.sim;
  for (const auto& [key, value] : stored.values) {
    d.fields.push_back({key, test_support::stored_text(value), !value.is_name});
  }
  return d;
}

// The file's bytes as export's raw carries them: two lower-case hex digits
// a byte.
std::string hex(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    text += digits;
  }
  return text;
}

// Every key of the sheet, in column order.
const std::vector<std::string> kAllKeys = [] {
  std::vector<std::string> keys;
  for (const test_support::StoredKey& key : test_support::stored_keys()) {
    keys.push_back(key.key);
  }
  return keys;
}();

// RFC 4180 records: fields split at commas, quoted fields with doubled
// quotes, records ended by CR LF.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(cell);
      cell.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(cell);
      cell.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      cell += c;
    }
  }
  EXPECT_TRUE(cell.empty() && row.empty()) << "the last record has no CR LF";
  return rows;
}

// --- The whole program on a tree of mixed setups ----------------------------

// tracks/t/ in lower case: setups s000.stg to s200.stg of every length from
// 0 to 200 bytes, of random bytes; some of them keep a compound that has a
// name, and some of 128 bytes and more end in the IndyCar fill.
class RigtoolExport : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("tracks/t/t.txt", "FNAME Test, \"Oval\" Speedway\r\n");
    std::mt19937 random(20241222);
    for (int length = 0; length <= 200; ++length) {
      std::string bytes(length, '\0');
      for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
      for (int t = 0; t < 4 && length % 3 == 0; ++t) {
        if (8 * t + 1 < length) {
          bytes[8 * t] = static_cast<char>(random() % 4);
          bytes[8 * t + 1] = 0;
        }
      }
      if (length >= 128 && length % 5 == 0) {
        bytes.replace(124, 4, std::string(4, '\xaa'));
      }
      char name[16];
      std::snprintf(name, sizeof name, "s%03d.stg", length);
      write_file(std::string("tracks/t/") + name, bytes);
      files_[std::string("tracks/t/") + name] = bytes;
    }
  }

  std::map<std::string, std::string> files_;  // path -> bytes
};

TEST_F(RigtoolExport, JsonHoldsEveryValueOfEverySetupExactly) {
  Result result = run({"export", "--format", "json", "T/ALL"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const nlohmann::ordered_json parsed =
      nlohmann::ordered_json::parse(result.out);
  ASSERT_TRUE(parsed.is_array());
  ASSERT_EQ(parsed.size(), files_.size());

  // One object a line, in directory order, each exactly as written here.
  std::vector<std::string> lines;
  std::string::size_type at = 2;  // after "[\n"
  ASSERT_EQ(result.out.compare(0, 2, "[\n"), 0);
  while (at < result.out.size() && result.out[at] == '{') {
    std::string::size_type end = result.out.find('\n', at);
    std::string line = result.out.substr(at, end - at);
    if (line.back() == ',') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  EXPECT_EQ(result.out.substr(at), "]\n");
  std::vector<std::string> order;
  for (const std::string& entry : entries("tracks/t")) {
    if (entry != "t.txt") order.push_back("tracks/t/" + entry);
  }
  ASSERT_EQ(lines.size(), order.size());

  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string& path = order[i];
    const std::string& bytes = files_.at(path);
    const Decoded d = decode(bytes);
    std::string setup = path.substr(9, 4);
    std::transform(setup.begin(), setup.end(), setup.begin(), ::toupper);
    std::string expected = "{\"path\":\"" + path +
                           "\",\"track\":\"T\",\"track_name\":\"Test, "
                           "\\\"Oval\\\" Speedway\",\"setup\":\"" +
                           setup + "\",\"sim\":\"" + d.sim +
                           "\",\"size\":" + std::to_string(bytes.size()) +
                           ",\"fields\":{";
    for (std::size_t f = 0; f < d.fields.size(); ++f) {
      const Field& field = d.fields[f];
      expected += (f ? "," : "") + ("\"" + field.key + "\":") +
                  (field.number ? field.text : "\"" + field.text + "\"");
    }
    expected += "},\"raw\":\"" + hex(bytes) + "\"}";
    EXPECT_EQ(lines[i], expected) << path;

    // The parsed values agree too: the numbers are the ones written.
    const nlohmann::ordered_json& object = parsed[i];
    EXPECT_EQ(object["path"], path);
    EXPECT_EQ(object["size"], bytes.size());
    ASSERT_EQ(object["fields"].size(), d.fields.size()) << path;
    for (const Field& field : d.fields) {
      const nlohmann::ordered_json& value = object["fields"][field.key];
      if (field.number) {
        EXPECT_EQ(value.get<double>(), std::stod(field.text))
            << path << " " << field.key;
      } else {
        EXPECT_EQ(value, field.text) << path << " " << field.key;
      }
    }
  }
}

TEST_F(RigtoolExport, CsvReadBackGivesTheSameValues) {
  const std::string sheet = (folder_ / "sheet.csv").string();
  Result result =
      run({"export", "--format", "csv", "-o", "sheet.csv", "t/all"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  std::ifstream in(sheet, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  const std::vector<std::vector<std::string>> rows = parse_csv(text);
  ASSERT_EQ(rows.size(), files_.size() + 1);

  std::vector<std::string> header = {"path",  "track", "track_name",
                                     "setup", "sim",   "size"};
  header.insert(header.end(), kAllKeys.begin(), kAllKeys.end());
  header.push_back("raw");
  EXPECT_EQ(rows[0], header);
  std::size_t seen = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const std::vector<std::string>& row = rows[r];
    ASSERT_EQ(row.size(), header.size()) << r;
    const std::string& bytes = files_.at(row[0]);
    const Decoded d = decode(bytes);
    EXPECT_EQ(row[1], "T");
    EXPECT_EQ(row[2], "Test, \"Oval\" Speedway");
    EXPECT_EQ(row[4], d.sim);
    EXPECT_EQ(row[5], std::to_string(bytes.size()));
    std::map<std::string, std::string> values;
    for (const Field& field : d.fields) values[field.key] = field.text;
    for (std::size_t k = 0; k < kAllKeys.size(); ++k) {
      auto it = values.find(kAllKeys[k]);
      EXPECT_EQ(row[6 + k], it == values.end() ? "" : it->second)
          << row[0] << " " << kAllKeys[k];
    }
    EXPECT_EQ(row.back(), hex(bytes)) << row[0];
    ++seen;
  }
  EXPECT_EQ(seen, files_.size());
}

// A file up to 4 KiB long is carried whole, one past it not at all (null in
// JSON, an empty cell in CSV); either way its values are those of its first
// 128 bytes and its size the file's.
TEST_F(RigtoolInstallation, RawCarriesTheWholeFileUpTo4KiB) {
  std::mt19937 random(4096);
  const struct {
    std::size_t length;
    bool carried;
  } cases[] = {{0, true},    {129, true},   {4095, true},
               {4096, true}, {4097, false}, {70000, false}};
  std::map<std::string, std::string> files;  // setup -> bytes
  for (const auto& c : cases) {
    std::string bytes = expect::nascar_example_file();
    bytes.resize(c.length);
    for (std::size_t i = 128; i < bytes.size(); ++i) {
      bytes[i] = static_cast<char>(random() & 0xFF);
    }
    const std::string setup = "L" + std::to_string(c.length);
    write_file("TRACKS/T/" + setup + ".STG", bytes);
    files[setup] = bytes;
  }

  const Result json = run({"export", "T/ALL"});
  ASSERT_EQ(json.status, 0) << json.err;
  const Result csv = run({"export", "--format", "csv", "T/ALL"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const nlohmann::ordered_json records =
      nlohmann::ordered_json::parse(json.out);
  const std::vector<std::vector<std::string>> rows = parse_csv(csv.out);
  ASSERT_EQ(records.size(), std::size(cases));
  ASSERT_EQ(rows.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const nlohmann::ordered_json& record = records[i];
    const std::string setup = record["setup"];
    SCOPED_TRACE(setup);
    const std::string& bytes = files.at(setup);
    const bool carried = bytes.size() <= 4096;
    EXPECT_EQ(record["size"], bytes.size());
    EXPECT_EQ(record.back(), carried ? nlohmann::ordered_json(hex(bytes))
                                     : nlohmann::ordered_json(nullptr));
    EXPECT_EQ(std::prev(record.end()).key(), "raw");
    const Decoded d = decode(bytes.substr(0, 128));
    EXPECT_EQ(record["sim"], d.sim);
    ASSERT_EQ(record["fields"].size(), d.fields.size());
    for (const Field& field : d.fields) {
      const nlohmann::ordered_json& value = record["fields"][field.key];
      if (field.number) {
        EXPECT_EQ(value.get<double>(), std::stod(field.text)) << field.key;
      } else {
        EXPECT_EQ(value, field.text) << field.key;
      }
    }
    const std::vector<std::string>& row = rows[i + 1];
    EXPECT_EQ(row[3], setup);
    EXPECT_EQ(row[5], std::to_string(bytes.size()));
    EXPECT_EQ(row.back(), carried ? hex(bytes) : "");
  }
}

// --- Names that are not UTF-8 ----------------------------------------------

TEST_F(RigtoolInstallation, LongNamesInCodePage437AndUtf8BothReadRight) {
  write_file("TRACKS/JOSE/JOSE.TXT", "FNAME Autodromo Jos\x82 \x9b\r\n");
  write_file("TRACKS/NURB/NURB.TXT", "FNAME N\xc3\xbcrburgring\r\n");
  write_file("TRACKS/JOSE/ACE.STG", expect::indycar_example_file());
  write_file("TRACKS/NURB/ACE.STG", expect::nascar_example_file());
  const std::string jose = "Autodromo Jos\xc3\xa9 \xc2\xa2";
  const std::string nurb = "N\xc3\xbcrburgring";

  Result listed = run({"list", "--format", "json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::map<std::string, std::string> names;
  for (const auto& track : nlohmann::json::parse(listed.out)) {
    names[track["track"]] = track["track_name"];
  }
  EXPECT_EQ(names["JOSE"], jose);
  EXPECT_EQ(names["NURB"], nurb);

  Result exported = run({"export", "JO/ACE", "NU/ALL"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const nlohmann::json setups = nlohmann::json::parse(exported.out);
  ASSERT_EQ(setups.size(), 2u);
  EXPECT_EQ(setups[0]["track_name"], jose);
  EXPECT_EQ(setups[1]["track_name"], nurb);

  Result text = run({"list"});
  EXPECT_NE(text.out.find("JOSE   " + jose), std::string::npos) << text.out;
}

#ifndef _WIN32
// A file name of bytes that are not UTF-8 comes out as code page 437 read
// as Unicode, in every place it shows.
TEST_F(RigtoolInstallation, FileNamesInCodePage437ReadRight) {
  write_file("TRACKS/T/T.TXT", "FNAME Test\n");
  write_file("TRACKS/T/\x82T\x1b.STG", expect::indycar_example_file());
  Result result = run({"export", "--format", "json", "T/ALL"});
  ASSERT_EQ(result.status, 0) << result.err;
  const nlohmann::json setups = nlohmann::json::parse(result.out);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0]["setup"], "\xc3\xa9T\x1b");
  EXPECT_EQ(setups[0]["path"], "TRACKS/T/\xc3\xa9T\x1b.STG");
  // JSON escapes the control byte; CSV keeps it as it stands.
  EXPECT_NE(result.out.find("\"setup\":\"\xc3\xa9T\\u001b\""),
            std::string::npos);
  Result csv = run({"export", "--format", "csv", "T/ALL"});
  EXPECT_NE(csv.out.find(",\xc3\xa9T\x1b,indycar,"), std::string::npos);
}
#endif

#ifndef _WIN32
// A folder named in code page 437 holding a file named in UTF-8: each name
// of a path is read on its own, so both read right, in the records and in
// a message.
TEST_F(RigtoolInstallation, NamesOfBothCodesReadRightInOnePath) {
  write_file("TRACKS/N\x8eRBURG/N\x8eRBURG.TXT", "FNAME N\x81rburgring\n");
  write_file(
      "TRACKS/N\x8eRBURG/\xc3\x9c"
      "ber.STG",
      expect::indycar_example_file());
  std::filesystem::create_directories(folder_ /
                                      "TRACKS/N\x8eRBURG/\xc3\x96l.STG");
  Result result = run({"export", "N/ALL"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "rigtool: TRACKS/N\xc3\x84RBURG/\xc3\x96l.STG: cannot "
            "be read as a setup\n");
  const nlohmann::json setups = nlohmann::json::parse(result.out);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0]["path"],
            "TRACKS/N\xc3\x84RBURG/\xc3\x9c"
            "ber.STG");
  EXPECT_EQ(setups[0]["track"], "N\xc3\x84RBURG");
  EXPECT_EQ(setups[0]["track_name"], "N\xc3\xbcrburgring");
  EXPECT_EQ(setups[0]["setup"],
            "\xc3\x9c"
            "BER");
}
#endif

#ifdef _WIN32
// On Windows a name comes in the OEM code page, as DOS had it: "ÉTÉ.STG"
// is 90 54 90 in code page 437, which rigtool shows as UTF-8 again, and a
// reference typed with the accents finds the file. Ω is in 437 and not in
// the ANSI code page 1252, whose argv holds it as the look-alike O: the
// reference must find Ω.STG, not O.STG.
TEST_F(RigtoolInstallation, FileNamesComeInTheOemCodePage) {
  const std::string reason = expect::without_code_page_437();
  if (!reason.empty()) GTEST_SKIP() << reason;
  const std::filesystem::path track = folder_ / "TRACKS" / "MICHIGAN";
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\r\n");
  test_support::write_file(track / L"\u00c9T\u00c9.STG",
                           expect::indycar_example_file());
  test_support::write_file(track / L"\u03a9.STG",
                           expect::nascar_example_file());
  write_file("TRACKS/MICHIGAN/O.STG", expect::indycar_example_file());
  const std::string ete = "\xc3\x89T\xc3\x89";  // ÉTÉ
  const std::string omega = "\xce\xa9";         // Ω

  Result listed = run({"list", "MI", "--format", "json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  std::map<std::string, std::string> paths;
  for (const auto& setup : nlohmann::json::parse(listed.out)) {
    paths[setup["setup"]] = setup["path"];
  }
  EXPECT_EQ(paths, (std::map<std::string, std::string>{
                       {ete, "TRACKS/MICHIGAN/" + ete + ".STG"},
                       {"O", "TRACKS/MICHIGAN/O.STG"},
                       {omega, "TRACKS/MICHIGAN/" + omega + ".STG"}}));
  Result text = run({"list", "MI"});
  EXPECT_NE(text.out.find("\n" + ete + "    indycar   124  "),
            std::string::npos)
      << text.out;

  Result exported = run({"export", "MI/" + ete, "mi/" + omega + ".stg"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const nlohmann::json setups = nlohmann::json::parse(exported.out);
  ASSERT_EQ(setups.size(), 2u);
  EXPECT_EQ(setups[0]["setup"], ete);
  EXPECT_EQ(setups[0]["sim"], "indycar");
  EXPECT_EQ(setups[1]["setup"], omega);
  EXPECT_EQ(setups[1]["sim"], "nascar");
  EXPECT_EQ(setups[1]["path"], "TRACKS/MICHIGAN/" + omega + ".STG");
}
#endif

// --- A path into the tree --------------------------------------------------

// A setup named by its path lies in its track however the path is spelled:
// the track and its long name are those of TRACK/SETUP, and the path is
// the one given, spelled as stored.
TEST_F(RigtoolInstallation, EverySpellingOfAPathIntoTheTreeNamesItsTrack) {
  write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
  write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
  make_directory("TRACKS/X");
  const std::string absolute = (folder_ / "TRACKS/MICHIGAN/ACE.STG").string();
  const struct {
    std::string reference;
    std::string path;  // empty: the absolute path, which the host spells
  } cases[] = {
      {"TRACKS/MICHIGAN/ACE.STG", "TRACKS/MICHIGAN/ACE.STG"},
      {"./TRACKS/MICHIGAN/ACE.STG", "./TRACKS/MICHIGAN/ACE.STG"},
      {"TRACKS/X/../MICHIGAN/ACE.STG", "TRACKS/X/../MICHIGAN/ACE.STG"},
      {"tracks/x/../michigan/ace", "TRACKS/X/../MICHIGAN/ACE.STG"},
      {absolute, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const Result result = run({"export", c.reference});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::ordered_json setups =
        nlohmann::ordered_json::parse(result.out);
    ASSERT_EQ(setups.size(), 1u);
    const std::string path = setups[0]["path"];
    if (c.path.empty()) {
      const std::string end = "/TRACKS/MICHIGAN/ACE.STG";
      EXPECT_EQ(path.compare(path.size() - end.size(), end.size(), end), 0)
          << path;
    } else {
      EXPECT_EQ(path, c.path);
    }
    EXPECT_EQ(setups[0]["track"], "MICHIGAN");
    EXPECT_EQ(setups[0]["track_name"], "Michigan Speedway");
    EXPECT_EQ(setups[0]["setup"], "ACE");
  }
}

#ifndef _WIN32
// Beside a case twin, as a POSIX folder holds one, a setup named in its
// track opens the entry spelled as typed, its extension in any case; a
// spelling that is neither opens the upper-cased one.
TEST_F(RigtoolInstallation, ASetupBesideItsCaseTwinOpensTheOneSpelledSo) {
  write_file("TRACKS/TW/TW.STG", expect::indycar_example_file());
  write_file("TRACKS/TW/tw.stg", expect::nascar_example_file());
  const struct {
    const char* reference;
    const char* path;
    const char* sim;
  } cases[] = {
      {"TW/tw", "TRACKS/TW/tw.stg", "nascar"},
      {"TW/TW", "TRACKS/TW/TW.STG", "indycar"},
      {"TW/tw.stg", "TRACKS/TW/tw.stg", "nascar"},
      {"TW/TW.STG", "TRACKS/TW/TW.STG", "indycar"},
      {"TW/tw.STG", "TRACKS/TW/tw.stg", "nascar"},
      {"TW/Tw", "TRACKS/TW/TW.STG", "indycar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const Result result = run({"export", c.reference});
    ASSERT_EQ(result.status, 0) << result.err;
    const nlohmann::json setups = nlohmann::json::parse(result.out);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0]["path"], c.path);
    EXPECT_EQ(setups[0]["sim"], c.sim);
    EXPECT_EQ(setups[0]["setup"], "TW");
  }
}
#endif

// --- Faults ----------------------------------------------------------------

class RigtoolExportFaults : public RigtoolInstallation {
 protected:
  void SetUp() override {
    RigtoolInstallation::SetUp();
    write_file("TRACKS/MICHIGAN/MICHIGAN.TXT", "FNAME Michigan Speedway\n");
    write_file("TRACKS/MICHIGAN/ACE.STG", expect::indycar_example_file());
    std::filesystem::create_directories(folder_ / "TRACKS/MICHIGAN/X.STG");
  }

  // The JSON of ACE alone, as export writes it.
  std::string ace_json() {
    Result result = run({"export", "MI/ACE"});
    EXPECT_EQ(result.status, 0);
    return result.out;
  }
};

TEST_F(RigtoolExportFaults, EachFaultWithItsStatusAndMessage) {
  const std::string ace = ace_json();
  ASSERT_EQ(ace.compare(0, 2, "[\n"), 0);
  const std::string try_top = "Try 'rigtool --help' for more information.\n";
  const std::string try_export =
      "Try 'rigtool export --help' for more information.\n";
  const Row rows[] = {
      {{"exprot", "MI/ACE"},
       "",
       "rigtool: unknown subcommand exprot\n" + try_top,
       2},
      {{"export", "--bogus", "MI/ACE"},
       "",
       "rigtool: unknown option --bogus\n" + try_export,
       2},
      {{"export"},
       "",
       "rigtool: no setup reference given (REF)\n" + try_export,
       2},
      {{"export", "--format", "text", "MI/ACE"},
       "",
       "rigtool: --format: no format text (json|csv)\n" + try_export,
       2},
      {{"export", "ZZ/ACE"},
       "[]\n",
       "rigtool: ZZ/ACE: no track under TRACKS begins with ZZ\n",
       1},
      {{"export", "MI/RACE"},
       "[]\n",
       "rigtool: MI/RACE: no setup TRACKS/MICHIGAN/RACE.STG\n",
       1},
      {{"export", "MI/X"},
       "[]\n",
       "rigtool: MI/X: TRACKS/MICHIGAN/X.STG is a directory\n",
       1},
      {{"export", "ACE"}, "[]\n", "rigtool: ACE: no file ACE or ACE.STG\n", 1},
      // The rest is still written.
      {{"export", "ZZ/ACE", "MI/ACE"},
       ace,
       "rigtool: ZZ/ACE: no track under TRACKS begins with ZZ\n",
       1},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));

  // ALL meets the folder X.STG: reported, and ACE is written all the same.
  Result all = run({"export", "MI/ALL"});
  EXPECT_EQ(all.status, 1);
  EXPECT_EQ(all.err, expect::host_text("rigtool: TRACKS/MICHIGAN/X.STG: "
                                       "cannot be read as a setup\n"));
  EXPECT_EQ(all.out, ace);
}

TEST_F(RigtoolExportFaults, AnUnwritableOutputFileIsLeftAsItWas) {
  write_file("old.json", "old");
  make_read_only("old.json");
  const Row rows[] = {
      {{"export", "-o", "old.json", "MI/ACE"},
       "",
       "rigtool: old.json: is read-only; nothing written\n",
       1},
      {{"export", "-o", "TRACKS", "MI/ACE"},
       "",
       "rigtool: TRACKS: is a directory; nothing written\n",
       1},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
  std::ifstream in(folder_ / "old.json", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

  Result missing = run({"export", "-o", "no/such/out.json", "MI/ACE"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind(
                "rigtool: cannot create a file beside no/such/out.json: ", 0),
            0u)
      << missing.err;
  EXPECT_EQ(entries("").size(), 2u);  // TRACKS and old.json, nothing more
}

TEST_F(RigtoolExportFaults, ATargetThatHoldsSetupsOrItsInputsIsRefused) {
  write_file("own.json", "own, read as a setup");
  write_file("TRACKS/MICHIGAN/NOTES.TXT", "notes");
  const std::string ace_bytes = expect::indycar_example_file();
  const Row rows[] = {
      {{"export", "-o", "TRACKS/MICHIGAN/ACE.STG", "MI/ALL"},
       "",
       "rigtool: TRACKS/MICHIGAN/ACE.STG: is named as a setup or a backup is "
       "(.STG, .BAK); nothing written\n",
       1},
      {{"export", "-o", "new.bak", "MI/ACE"},
       "",
       "rigtool: new.bak: is named as a setup or a backup is (.STG, .BAK); "
       "nothing written\n",
       1},
      {{"export", "-o", "tracks/michigan/notes.txt", "MI/ACE"},
       "",
       "rigtool: tracks/michigan/notes.txt: lies in the TRACKS folder, among "
       "the setups; nothing written\n",
       1},
      {{"export", "-o", "TRACKS/MICHIGAN/X.STG/../out.json", "MI/ACE"},
       "",
       "rigtool: TRACKS/MICHIGAN/X.STG/../out.json: lies in the TRACKS "
       "folder, among the setups; nothing written\n",
       1},
      {{"export", "-o", "own.json", "MI/ACE", "own.json"},
       "",
       "rigtool: own.json: is one of the files read; nothing written\n",
       1},
  };
  for (const Row& row : rows) expect_row(row, run(row.args));
  std::ifstream in(folder_ / "TRACKS/MICHIGAN/ACE.STG", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ace_bytes);
  EXPECT_EQ(entries("").size(), 2u);  // TRACKS and own.json, nothing more
  EXPECT_EQ(entries("TRACKS/MICHIGAN").size(), 4u);  // as it was

  // "-" is standard output, not a file of that name.
  Result dash = run({"export", "-o", "-", "MI/ACE"});
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, ace_json());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "-"));
}

#ifndef _WIN32
TEST_F(RigtoolExportFaults, AReplacedFileKeepsItsModeAndALinkIsRefused) {
  write_file("private.json", "old");
  std::filesystem::permissions(
      folder_ / "private.json",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(run({"export", "-o", "private.json", "MI/ACE"}).status, 0);
  EXPECT_EQ(
      std::filesystem::status(folder_ / "private.json").permissions(),
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  std::filesystem::create_symlink("private.json", folder_ / "link.json");
  expect_row({{"export", "-o", "link.json", "MI/ACE"},
              "",
              "rigtool: link.json: is a symbolic link (name the file "
              "it points to); nothing written\n",
              1},
             run({"export", "-o", "link.json", "MI/ACE"}));
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link.json"));
}
#endif

#ifndef _WIN32
// A reader that stops early ends the run quietly: with SIGPIPE ignored,
// status 1 and no message, and the rest of the setups are not read.
TEST_F(RigtoolExport, AReaderThatGoesAwayEndsTheRunQuietly) {
  const std::string script = std::string("trap '' PIPE; '") + RIGTOOL_BINARY +
                             "' export T/ALL | head -c 1 >/dev/null; "
                             "echo \"status ${PIPESTATUS[0]:-$?}\"";
  Result result = testing_process::run_process("/bin/bash", {"-c", script},
                                               folder_.string());
  EXPECT_EQ(result.out, "status 1\n");
  EXPECT_EQ(result.err, "");
}

TEST_F(RigtoolExportFaults, AFifoAndAFullDevice) {
  ASSERT_EQ(mkfifo((folder_ / "TRACKS/MICHIGAN/PIPE.STG").c_str(), 0644), 0);
  expect_row({{"export", "MI/PIPE"},
              "[]\n",
              "rigtool: MI/PIPE: TRACKS/MICHIGAN/PIPE.STG is not a "
              "regular file (a FIFO or a device)\n",
              1},
             run({"export", "MI/PIPE"}));
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  Result full = run({"export", "MI/ACE"}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "rigtool: cannot write standard output\n");
  expect_row({{"export", "-o", "/dev/full", "MI/ACE"},
              "",
              "rigtool: /dev/full: is not a regular file; nothing written\n",
              1},
             run({"export", "-o", "/dev/full", "MI/ACE"}));
}
#endif

}  // namespace

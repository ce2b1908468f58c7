// set's changes as the command line states them, and set run in-process on
// a test double of the disk, so that the write path can be made to fail
// where a real disk fails rarely: the setup that fails is reported and left
// as it was, and the others of TRACK/ALL are still set.
#include "rigtool/set_command.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "pathlib/faulty_disk.h"
#include "pathlib/operations_testing.h"
#include "rigtool/output.h"
#include "testing/setup_values.h"

namespace rigtool {
namespace {

using Op = report::FieldChange::Op;
using test_support::changed;
using test_support::Tree;

TEST(ParseChange, TakesKeyValueAndTheDeltas) {
  const struct {
    std::string text;
    std::optional<report::FieldChange> change;
  } cases[] = {
      {"fuel=40", report::FieldChange{"fuel", Op::kSet, "40"}},
      {"fuel+=2.5", report::FieldChange{"fuel", Op::kAdd, "2.5"}},
      {"fuel-=-2", report::FieldChange{"fuel", Op::kSubtract, "-2"}},
      // Only the first '=' splits; what follows is the value, checked by
      // the encoder.
      {"rf_compound==hard",
       report::FieldChange{"rf_compound", Op::kSet, "=hard"}},
      {"fuel++=2", report::FieldChange{"fuel+", Op::kAdd, "2"}},
      {"fuel", std::nullopt},
      {"fuel=", std::nullopt},
      {"fuel+=", std::nullopt},
      {"=40", std::nullopt},
      {"+=40", std::nullopt},
      {"-=40", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<report::FieldChange> change = parse_change(c.text);
    ASSERT_EQ(change.has_value(), c.change.has_value());
    if (!change) continue;
    EXPECT_EQ(change->key, c.change->key);
    EXPECT_EQ(change->op, c.change->op);
    EXPECT_EQ(change->value, c.change->value);
  }
}

// TRACKS/T with two IndyCar setups, A.STG (3 bytes) and B.STG (3 bytes),
// and B's older backup B.BAK. Standard output and standard error are kept
// for the test to read.
class SetFailures : public OperationsTest {
 protected:
  void SetUp() override {
    OperationsTest::SetUp();
    write_file("TRACKS/T/A.STG", "t a");
    write_file("TRACKS/T/B.STG", "t b");
    write_file("TRACKS/T/B.BAK", "t b, older");
    saved_out_ = std::cout.rdbuf(out_.rdbuf());
    saved_err_ = std::cerr.rdbuf(err_.rdbuf());
  }

  void TearDown() override {
    std::cout.rdbuf(saved_out_);
    std::cerr.rdbuf(saved_err_);
    OperationsTest::TearDown();
  }

  // What was written to standard output or error since the last call.
  static std::string taken(std::ostringstream& stream) {
    std::string text = stream.str();
    stream.str("");
    return text;
  }
  std::string out() { return taken(out_); }
  std::string err() { return taken(err_); }

  int set(const std::string& reference) {
    return set_values({{reference, host::dos_form(reference)},
                       {{"fuel", Op::kSet, "1"}},
                       false},
                      disk_);
  }

  // `file` with its fuel set to one gallon, as the test's own reader
  // places it: zeros up to it, then 100 hundredths.
  static std::string with_fuel(const std::string& file) {
    const test_support::StoredPlace fuel = *test_support::stored_place("fuel");
    std::string bytes = file;
    bytes.resize(fuel.offset + fuel.bytes, '\0');
    bytes[fuel.offset] = 100;
    return bytes;
  }

  FaultyDisk disk_;

 private:
  std::ostringstream out_;
  std::ostringstream err_;
  std::streambuf* saved_out_ = nullptr;
  std::streambuf* saved_err_ = nullptr;
};

TEST_F(SetFailures, AFailedWriteOrRenameIsReportedAndChangesNothing) {
  const Tree before = tree();
  const std::string no_space = std::strerror(ENOSPC);
  const std::string io_error = std::strerror(EIO);
  // The new bytes' temporary file made, given the setup's permission bits
  // and put on the disk, the old file's second name made and renamed over
  // the backup, the new file renamed over the old.
  const struct {
    int call;  // the changing call that fails
    int error;
    std::string message;
  } cases[] = {
      {1, ENOSPC,
       "TRACKS/T/A.STG: the new setup could not be written (" + no_space +
           "); nothing changed"},
      {3, ENOSPC,
       "TRACKS/T/A.STG: the new setup could not be written (" + no_space +
           "); nothing changed"},
      {4, EIO,
       "TRACKS/T/A.STG: a rename failed (" + io_error + "); nothing changed"},
      {5, EIO,
       "TRACKS/T/A.STG: a rename failed (" + io_error + "); nothing changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("call " + std::to_string(c.call));
    disk_.fail_at(c.call, c.error);
    EXPECT_EQ(set("T/A"), kExitFailed);
    EXPECT_EQ(out(), "");
    EXPECT_EQ(err(), "rigtool: " + c.message + "\n");
    EXPECT_EQ(tree(), before);
  }
}

TEST_F(SetFailures, ARenameThatFailsOnceTheBackupIsMadeSaysSo) {
  // The backup took the old bytes; the new file could not take the name.
  const Tree before = tree();
  disk_.fail_at(6);
  EXPECT_EQ(set("T/A"), kExitFailed);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), "rigtool: TRACKS/T/A.STG: a rename failed (" +
                       std::string(std::strerror(EIO)) +
                       "); it is as it was, and A.BAK now holds its bytes "
                       "too\n");
  EXPECT_EQ(tree(), changed(before, {{"TRACKS/T/A.BAK", "t a"}}));
}

TEST_F(SetFailures, ASetupThatFailsLeavesTheOthersOfAllToBeSet) {
  // The first changing call of the run fails: that of the first setup the
  // folder gives, which is left as it was; the other one is set.
  const Tree before = tree();
  const std::string older_time =
      iso8601_utc(*host::modified_time("TRACKS\\T\\B.BAK"));
  disk_.fail_at(1, ENOSPC);
  EXPECT_EQ(set("T/ALL"), kExitFailed);
  const std::string out_text = out();
  const std::string err_text = err();
  const bool a_failed = err_text.find("TRACKS/T/A.STG") != std::string::npos;
  const std::string failed = a_failed ? "A" : "B";
  const std::string set = a_failed ? "B" : "A";
  EXPECT_EQ(err_text, "rigtool: TRACKS/T/" + failed +
                          ".STG: the new setup could not be written (" +
                          std::strerror(ENOSPC) + "); nothing changed\n");
  const std::string older =
      set == "B" ? "; replaces the older backup B.BAK, modified " + older_time
                 : std::string();
  const std::string set_path = "TRACKS/T/" + set;
  const std::string old_bytes = before.at(set_path + ".STG");
  EXPECT_EQ(out_text, set_path + ".STG: fuel 0 -> 1 (old one kept as " + set +
                          ".BAK" + older + ")\n");
  EXPECT_EQ(tree(), changed(before, {{set_path + ".STG", with_fuel(old_bytes)},
                                     {set_path + ".BAK", old_bytes}}));
}

}  // namespace
}  // namespace rigtool

// Test fixture for the whole rigtool program: a fresh temporary folder that
// serves as the root of an installation, filled by each test, and a way to
// run the built rigtool there. rigtool writes its results as bytes on every
// host (no CR added on Windows); its messages on standard error are text,
// which host_text turns into what the host writes.
#ifndef RIGPRINT_TESTS_RIGTOOL_TREE_H_
#define RIGPRINT_TESTS_RIGTOOL_TREE_H_

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "gtest/gtest.h"
#include "host_expectations.h"
#include "process.h"
#include "testing/test_folder.h"

class RigtoolTree : public InTestFolder {
 protected:
  using Result = testing_process::ProcessResult;

  // Runs rigtool with `args` in the folder.
  Result run(const std::vector<std::string>& args,
             const std::string& stdout_path = std::string()) {
    return testing_process::run_process(RIGTOOL_BINARY, args, folder_.string(),
                                        stdout_path);
  }

  // Sets the modification time of `relative` to `seconds` since 1970.
  void set_modified(const std::string& relative, long long seconds) {
    const std::string path = (folder_ / relative).string();
#ifdef _WIN32
    ULARGE_INTEGER ticks;
    ticks.QuadPart = seconds * 10000000ULL + 116444736000000000ULL;
    FILETIME time = {ticks.LowPart, ticks.HighPart};
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &time));
    CloseHandle(h);
#else
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
#endif
  }

  // The entry names of `relative` in the host's order.
  std::vector<std::string> entries(const std::string& relative) {
    return expect::entry_order(folder_ / relative);
  }
};

// One run of rigtool in a table of cases: its arguments and what it must
// write and return; `err` is compared as host text.
struct RigtoolRow {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

inline std::string describe_rigtool(const std::vector<std::string>& args) {
  std::string text = "rigtool";
  for (const std::string& arg : args) text += " [" + arg + "]";
  return text;
}

inline void expect_rigtool_row(const RigtoolRow& row,
                               const testing_process::ProcessResult& result) {
  SCOPED_TRACE(describe_rigtool(row.args));
  EXPECT_EQ(result.out, row.out);
  EXPECT_EQ(result.err, expect::host_text(row.err));
  EXPECT_EQ(result.status, row.status);
}

#endif  // RIGPRINT_TESTS_RIGTOOL_TREE_H_

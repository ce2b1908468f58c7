// Test fixture: a fresh temporary folder made the current directory for the
// length of one test, and that directory as the DOS text the path classes
// see ("C:\tmp\rigprint-123" on POSIX).
#ifndef RIGPRINT_PATHLIB_TEST_FOLDER_H_
#define RIGPRINT_PATHLIB_TEST_FOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class InTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() /
              ("rigprint-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    folder_ = std::filesystem::current_path();  // as the host names it
    cur_ = dos_text(folder_);
  }

  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder_, ignored)) {
      std::filesystem::permissions(entry.path(),
                                   std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(folder_, ignored);
  }

  // A host path as DOS text: on POSIX, drive C: is the host root.
  static std::string dos_text(const std::filesystem::path& path) {
    std::string text = path.string();
#ifndef _WIN32
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
    text = "C:" + text;
#endif
    return text;
  }

  // Writes `bytes` to the file `relative` below the folder.
  void write_file(const std::string& relative, const std::string& bytes) {
    std::filesystem::path path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  void make_read_only(const std::string& relative) {
    std::filesystem::permissions(folder_ / relative,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
  }

  std::filesystem::path saved_;
  std::filesystem::path folder_;
  std::string cur_;  // the current directory, no trailing backslash
};

#endif  // RIGPRINT_PATHLIB_TEST_FOLDER_H_

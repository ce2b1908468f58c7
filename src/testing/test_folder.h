// Test support for GoogleTest: the fixture InTestFolder gives each test a
// fresh temporary folder (temp_folder.h), made the current directory for
// the length of the test, and the folder's name both as the host gives it
// (folder_) and as DOS text (cur_, from dos_text.h). Files are written
// relative to the folder, and tree() is a snapshot of everything in it
// (tree_snapshot.h). Derive a fixture from it, or name it with
// `using MyTest = InTestFolder;`.
#ifndef RIGPRINT_TESTING_TEST_FOLDER_H_
#define RIGPRINT_TESTING_TEST_FOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "testing/dos_text.h"
#include "testing/temp_folder.h"
#include "testing/tree_snapshot.h"

class InTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<test_support::TempFolder>();
    in_folder_ =
        std::make_unique<test_support::ScopedCurrentDirectory>(temp_->path());
    folder_ = std::filesystem::current_path();  // as the host names it
    cur_ = dos_text(folder_);
  }

  // Leaves the folder before removing it.
  void TearDown() override {
    in_folder_.reset();
    temp_.reset();
  }

  // A host path as DOS text: on POSIX, drive C: is the host root.
  static std::string dos_text(const std::filesystem::path& path) {
    return test_support::dos_text(path);
  }

  // The DOS text of `relative` (levels separated by '/') below the folder.
  std::string dos(const std::string& relative) const {
    return dos_text(folder_ / relative);
  }

  // Writes `bytes` as the file `relative` below the folder, making its
  // folders.
  void write_file(const std::string& relative, const std::string& bytes) {
    test_support::write_file(folder_ / relative, bytes);
  }

  // The bytes of the file `relative` below the folder.
  std::string read_file(const std::string& relative) const {
    return test_support::read_file(folder_ / relative);
  }

  // Leaves `relative` readable by all and writable by none.
  void make_read_only(const std::string& relative) {
    std::filesystem::permissions(folder_ / relative,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
  }

  // Every entry below the folder by its relative path, as
  // test_support::tree_of records it.
  test_support::Tree tree() const { return test_support::tree_of(folder_); }

  std::filesystem::path folder_;  // the folder, as the host names it
  std::string cur_;  // the folder as DOS text, no trailing backslash

 private:
  std::unique_ptr<test_support::TempFolder> temp_;
  std::unique_ptr<test_support::ScopedCurrentDirectory> in_folder_;
};

#endif  // RIGPRINT_TESTING_TEST_FOLDER_H_

// Test fixture for the file operations: the temporary folder of
// InTestFolder (testing/test_folder.h), a second drive mapped to a folder
// inside it, and a snapshot of everything below it, so that a test
// can show every byte an operation changed and every byte it left alone.
#ifndef RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_
#define RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "host/host_testing.h"
#include "testing/test_folder.h"

class OperationsTest : public InTestFolder {
 protected:
  // The second drive, mapped by map_second_drive to the folder "E".
  static constexpr char kSecondDrive = 'E';

  void TearDown() override {
    host::map_drive(kSecondDrive, "");
    InTestFolder::TearDown();
  }

  // Maps drive E: to the folder "E" below the test folder, so that E:\X is
  // the entry "E/X" of tree().
  void map_second_drive() {
    std::filesystem::create_directory(folder_ / "E");
    host::map_drive(kSecondDrive, (folder_ / "E").string());
  }

  // Every entry below the folder by its relative path ('/' between levels):
  // a file's bytes, "<dir>" for a directory, "-> target" for a symbolic
  // link, "<other>" for anything else (a FIFO is never opened).
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> entries;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(folder_)) {
      std::string name =
          entry.path().lexically_relative(folder_).generic_string();
      if (entry.is_symlink()) {
        entries[name] = "-> " + std::filesystem::read_symlink(entry).string();
      } else if (entry.is_directory()) {
        entries[name] = "<dir>";
      } else if (entry.is_regular_file()) {
        std::ifstream in(entry.path(), std::ios::binary);
        entries[name].assign(std::istreambuf_iterator<char>(in),
                             std::istreambuf_iterator<char>());
      } else {
        entries[name] = "<other>";
      }
    }
    return entries;
  }
};

#endif  // RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_

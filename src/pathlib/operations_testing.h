// Test fixture for the file operations: the temporary folder of
// InTestFolder (testing/test_folder.h), with its snapshot tree(), and a
// second drive mapped to a folder inside it, so that tree() shows every
// byte an operation changed and every byte it left alone on both drives.
#ifndef RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_
#define RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_

#include <filesystem>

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
};

#endif  // RIGPRINT_PATHLIB_OPERATIONS_TESTING_H_

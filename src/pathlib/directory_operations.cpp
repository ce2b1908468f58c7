// The operations of Directory on the file system: creating a directory
// chain and making a directory the current one.
#include <cerrno>

#include "host/host.h"
#include "pathlib/directory.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// Write permission in the mode word: a directory that exists, or a file
// that exists and is not read-only (create of a File runs these steps on
// the file).
constexpr int kWritable = host::kModeWrite;

}  // namespace

int Directory::create() {
  host::set_error_number(0);
  if (test(kWritable)) return 1;
  const std::string drv = drive();
  std::string acc;
  for (int k = 1; !component(k).empty(); ++k) {
    acc += "\\" + component(k);
    Directory level(drv, acc);
    if (!level.test(kWritable)) {
      // Creation may fail without a word: the final test tells.
      std::string text = level.dir_path();
      host::make_directory(strings::substring(text, 0, text.size() - 1));
    }
  }
  return test(kWritable);
}

int Directory::make_current() const {
  host::set_error_number(0);
  if (path_.empty()) {
    host::set_error_number(ENOENT);
    return -1;
  }
  const char letter = strings::upper(path_[0]);
  const int number = letter - 'A';
  host::select_drive(number);
  if (host::current_drive() != number) {
    host::set_error_number(ENOENT);
    return -1;
  }
  std::string target = dir();
  if (target.size() > 1)
    target = strings::substring(target, 0, target.size() - 1);
  return host::change_directory(target) == 0 ? 0 : -1;
}

}  // namespace pathlib

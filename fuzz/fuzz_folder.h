// Shared by the fuzz targets: a private temporary folder (the shared test
// support's TempFolder, testing/temp_folder.h) that stands for an
// installation's root (the code under test reads files relative to the
// current directory, as rigprint does), a way to write a file there, and
// the check that turns a broken property into a finding.
#ifndef RIGPRINT_FUZZ_FUZZ_FOLDER_H_
#define RIGPRINT_FUZZ_FUZZ_FOLDER_H_

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/temp_folder.h"

namespace fuzzing {

// The folder, created on first use and removed at exit.
inline const std::filesystem::path& fuzz_folder() {
  static const test_support::TempFolder folder("rigprint-fuzz-");
  return folder.path();
}

// Makes the folder the current directory for the lifetime of the object.
// Only around the code under test: libFuzzer itself names its corpus and
// its findings relative to the directory it was started in.
class InFuzzFolder {
 public:
  InFuzzFolder() : in_folder_(fuzz_folder()) {}

 private:
  test_support::ScopedCurrentDirectory in_folder_;
};

// Writes `bytes` to `relative` below the folder, making its folders; a
// file that cannot be written ends the run (an uncaught exception).
inline void write_file(const std::string& relative, const char* bytes,
                       std::size_t size) {
  test_support::write_file(fuzz_folder() / relative, std::string(bytes, size));
}

// A property that does not hold is a finding: say which and abort, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: property broken: %s\n", property);
  std::abort();
}

}  // namespace fuzzing

#endif  // RIGPRINT_FUZZ_FUZZ_FOLDER_H_

// Shared by the fuzz targets: a private temporary folder that stands for an
// installation's root (the code under test reads files relative to the
// current directory, as rigprint does), a way to write a file there, and
// the check that turns a broken property into a finding.
#ifndef RIGPRINT_FUZZ_FUZZ_FOLDER_H_
#define RIGPRINT_FUZZ_FUZZ_FOLDER_H_

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fuzzing {

// The folder, created on first use and removed at exit.
inline const std::filesystem::path& fuzz_folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("rigprint-fuzz-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(fuzz_folder(), ignored);
    });
    return path;
  }();
  return folder;
}

// Makes the folder the current directory for the lifetime of the object.
// Only around the code under test: libFuzzer itself names its corpus and
// its findings relative to the directory it was started in.
class InFuzzFolder {
 public:
  InFuzzFolder() : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(fuzz_folder());
  }
  ~InFuzzFolder() { std::filesystem::current_path(saved_); }
  InFuzzFolder(const InFuzzFolder&) = delete;
  InFuzzFolder& operator=(const InFuzzFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// Writes `bytes` to `relative` below the folder, making its folders.
inline void write_file(const std::string& relative, const char* bytes,
                       std::size_t size) {
  std::filesystem::path path = fuzz_folder() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes, static_cast<std::streamsize>(size));
  if (!out.flush()) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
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

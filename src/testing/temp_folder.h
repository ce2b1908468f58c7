// Test support: a fresh temporary folder that lives as long as its object,
// the current directory moved into a folder for a scope, whole files
// written and read as bytes, and a wait for the file clock to move on.
// Standard library only, so that every kind of test can use it: the
// GoogleTest fixture in test_folder.h, the whole-program tests and the fuzz
// targets. Every failure throws std::filesystem::filesystem_error or
// std::runtime_error: a test that cannot set up its files fails rather than
// testing something else.
#ifndef RIGPRINT_TESTING_TEMP_FOLDER_H_
#define RIGPRINT_TESTING_TEMP_FOLDER_H_

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace test_support {

// A new, empty folder below the host's temporary folder, named
// "<prefix><random number>". The destructor removes it with everything in
// it, read-only entries too, and ignores what cannot be removed.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "rigprint-") {
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
      std::filesystem::path path = std::filesystem::temp_directory_path() /
                                   (prefix + std::to_string(random()));
      if (std::filesystem::create_directory(path)) {
        path_ = path;
        return;
      }
      if (attempt == 100) {
        throw std::runtime_error("cannot make a temporary folder");
      }
    }
  }

  ~TempFolder() {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(path_, error), end;
         !error && it != end; it.increment(error)) {
      std::error_code ignored;
      std::filesystem::permissions(it->path(),
                                   std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add |
                                       std::filesystem::perm_options::nofollow,
                                   ignored);
    }
    std::filesystem::remove_all(path_, error);
  }

  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Makes `folder` the current directory until the end of the scope, then
// goes back to the directory that was current before.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::filesystem::path& folder)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }

  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::filesystem::path saved_;
};

// Writes `bytes` as the whole file `path`, making the folders above it.
inline void write_file(const std::filesystem::path& path,
                       const std::string& bytes) {
  if (path.has_parent_path()) {
    std::filesystem::create_directories(path.parent_path());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

// The bytes of the file `path`; throws when it cannot be opened.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// Waits until a file written now gets a later modification time than the
// file `path` has: until the clock the file system stamps from has moved on
// (a few milliseconds on most, up to two seconds on file systems that keep
// whole seconds), so that a change of `path` from now on shows in its
// stamp. Writes the file ".tick" beside `path` to find out; throws after
// five seconds.
inline void wait_for_a_later_stamp(const std::filesystem::path& path) {
  const std::filesystem::file_time_type before =
      std::filesystem::last_write_time(path);
  const std::filesystem::path tick = path.parent_path() / ".tick";
  const auto give_up =
      std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    write_file(tick, "x");
    if (std::filesystem::last_write_time(tick) > before) return;
    if (std::chrono::steady_clock::now() > give_up) {
      throw std::runtime_error("the file clock stands still");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_TEMP_FOLDER_H_

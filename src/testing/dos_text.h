// Test support: a host path as the DOS text that the host layer and the
// path classes show for it. On POSIX hosts drive C: is the host's root
// directory, so "/tmp/x/a" is "C:\tmp\x\a"; on Windows a path is already
// DOS text but for its separators. Either way every '/' becomes '\'.
#ifndef RIGPRINT_TESTING_DOS_TEXT_H_
#define RIGPRINT_TESTING_DOS_TEXT_H_

#include <filesystem>
#include <string>

namespace test_support {

// The DOS text of the absolute host path `path`.
inline std::string dos_text(const std::filesystem::path& path) {
  std::string text = path.string();
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
#ifndef _WIN32
  text = "C:" + text;
#endif
  return text;
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_DOS_TEXT_H_

// What the whole-program tests expect that depends on the host, kept here
// and nowhere else.
//
// Line ends. The program ends every line with '\n' on standard output and
// standard error, both text streams: a POSIX host writes the '\n' as it is,
// Windows writes CR LF. Expected texts are written with '\n' and passed
// through host_text.
//
// Enumeration order. The program takes directory entries in the order the
// host delivers them and sorts nothing. Where that order shows in the
// output (the track and setup listings, the ALL form, the first track that
// a prefix matches), the expectation takes it from the directory itself
// through entry_order, which reads the directory with the same host calls
// (readdir on POSIX; on Windows the C runtime's directory reading, which is
// FindFirstFile and FindNextFile, as the program's) and so sees the same
// order: the file system's own on POSIX, sorted by name on NTFS and under
// Wine. On Windows the names come through the wide calls and the program's
// through the OEM code page, which agree for the ASCII names the tests use.
// Every other test uses trees in which the order cannot show.
//
// Code page. On Windows the program takes names in the OEM code page, which
// Wine takes from the locale (LC_ALL=C.UTF-8 gives 437, de_DE.UTF-8 850);
// a test of the bytes code page 437 gives a name runs only where it is 437.
#ifndef RIGPRINT_TESTS_HOST_EXPECTATIONS_H_
#define RIGPRINT_TESTS_HOST_EXPECTATIONS_H_

#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace expect {

inline std::string host_text(const std::string& text) {
#ifdef _WIN32
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
#else
  return text;
#endif
}

// The names of the entries of `dir` in the host's order, "." and ".." left
// out (no listing shows them and no setup name matches them).
inline std::vector<std::string> entry_order(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

#ifdef _WIN32
// Why a test of names in code page 437 cannot run here; empty when the OEM
// code page is 437.
inline std::string without_code_page_437() {
  const UINT code_page = GetOEMCP();
  if (code_page == 437) return std::string();
  return "the OEM code page is " + std::to_string(code_page) +
         ", not 437 (Wine takes it from the locale: LC_ALL=C.UTF-8 gives 437)";
}
#endif

}  // namespace expect

#endif  // RIGPRINT_TESTS_HOST_EXPECTATIONS_H_

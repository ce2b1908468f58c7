// Test support: a file's modification time set and read back through the
// host's own calls (utimensat and stat on POSIX, SetFileTime and
// GetFileTime on Windows), in seconds since 1970 (UTC), for fixtures that
// need a file of a given age, and for telling whether the file system keeps
// a time at all (one may clamp a time after 2038 without a word).
#ifndef RIGPRINT_TESTING_FILE_TIME_H_
#define RIGPRINT_TESTING_FILE_TIME_H_

#include <filesystem>
#include <optional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace test_support {

#ifdef _WIN32
// 100 ns units from 1601 to 1970.
constexpr long long kFiletimeEpoch = 116444736000000000LL;
#endif

// Sets the modification time (and on POSIX the access time) of `path`, a
// file or a folder, to `seconds` since 1970. True when the host took it;
// whether the file system keeps it as given, modified_time tells.
inline bool set_modified_time(const std::filesystem::path& path,
                              long long seconds) {
#ifdef _WIN32
  ULARGE_INTEGER ticks;
  ticks.QuadPart =
      static_cast<unsigned long long>(seconds * 10000000LL + kFiletimeEpoch);
  const FILETIME time = {ticks.LowPart, ticks.HighPart};
  HANDLE handle =
      CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool set = SetFileTime(handle, nullptr, nullptr, &time) != 0;
  CloseHandle(handle);
  return set;
#else
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

// The modification time of `path` in whole seconds since 1970, as the file
// system keeps it; empty when it cannot be read.
inline std::optional<long long> modified_time(
    const std::filesystem::path& path) {
#ifdef _WIN32
  HANDLE handle =
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  FILETIME time;
  const bool got = GetFileTime(handle, nullptr, nullptr, &time) != 0;
  CloseHandle(handle);
  if (!got) return std::nullopt;
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  return (static_cast<long long>(ticks.QuadPart) - kFiletimeEpoch) / 10000000LL;
#else
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<long long>(st.st_mtim.tv_sec);
#endif
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_FILE_TIME_H_

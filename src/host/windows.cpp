// The host layer on Windows (Win32 and the C runtime; built with MinGW-w64).
//
// Windows is the host closest to DOS: drive letters, backslashes, the current
// drive and directory, case-ignoring lookup and the NUL device are the host's
// own, so a DOS path goes to the host as it stands. What this file adds:
//
// - names in the OEM code page (below, "Names"), as a DOS program had them;
// - the DOS mode word, built from the file's type (a handle's GetFileType:
//   disk file, character device, pipe) and its attribute word, because the C
//   runtime's _stat does not answer for NUL on every host;
// - input read through the handle it was checked on: DOS text input
//   (carriage returns dropped, 0x1A ends the file), and a read error
//   that puts the stream in its bad state rather than ending it;
// - output written through a handle, so that a file can be put on the disk
//   (FlushFileBuffers) before it is closed, and a new file created only
//   where nothing of its name exists (CREATE_NEW);
// - the read-only attribute honoured whoever asks: Wine run as root keeps it
//   only as missing write bits, which do not stop the superuser from
//   opening the file for writing, so output checks it here first;
// - rename that never replaces a file and stays within one drive;
// - the write path's lock on a file (create_locked_output, lock_file): an
//   exclusive byte-range lock far past the end of the file, taken through a
//   handle that shares everything, so that the holder and others can still
//   read and rename the file while a second lock is refused at once; it
//   goes with the handle, also when the process dies;
// - console events (Ctrl-C, Ctrl-Break, closing the console) held as
//   signals while a file is in hand;
// - drives a test mapped (map_drive, test_seams.h; no program maps any),
//   kept inside this layer like a subst
//   that no other process sees: a path on a mapped drive, or a relative path
//   while a mapped drive is current, is turned into a path below the mapped
//   folder. Each mapped drive has a current directory of its own, kept here.
//   ".." stops at the root of a mapped drive, as it does at any drive's root.
//   A mapped letter hides a real drive of that letter; an empty folder
//   removes the mapping (and, when it was current, the real current drive
//   is current again).

#include "host/dos_input.h"
#include "host/dos_output.h"
#include "host/host.h"
#include "host/host_internal.h"
#include "host/test_seams.h"
#include "strings/string_utils.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <direct.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <iostream>
#include <map>
#include <streambuf>

namespace host {

namespace {

// ---------------------------------------------------------------------------
// Error numbers.

// Sets errno from a Win32 error code, as the C runtime does for its own calls.
void set_errno_from(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_NOT_SAME_DEVICE: errno = EXDEV; break;
    case ERROR_DIR_NOT_EMPTY: errno = ENOTEMPTY; break;
    default: errno = EINVAL; break;
  }
}

// ---------------------------------------------------------------------------
// Names.
//
// A name passes between this layer and the system in the OEM code page, the
// one DOS showed names in (437 in the United States, 850 in much of Western
// Europe), one byte per character, so that the DOS name rules and the bytes
// rigprint shows stay as DOS had them and rigtool reads them as the DOS
// character set: the file "ÉTÉ.STG" is "\x90T\x90.STG" (in 437) here.
// SetFileApisToOEM, set once for the process before main, makes the ANSI
// calls (CreateFileA, FindFirstFileA, MoveFileExA and the rest, and the C
// runtime's _chdir, _mkdir and _unlink through them) take and give names in
// that code page instead of the ANSI one.
//
// Every byte of the OEM code page stands for one character, so a name
// given to the system reaches the file it means. A character the code page
// lacks (Õ, Ω and 中 in 437) has no byte: the ANSI calls would give it as
// a look-alike (Õ as O), the name of another file. So the names the system
// gives (a directory's entries, a stored name, the current directory) are
// taken in UTF-16 and turned into the code page here, each such character
// as '?', which no name holds: the entry is listed, and opens nothing. The
// command-line arguments are turned the same way (host_arguments).

// Makes the ANSI file calls use the OEM code page, before main.
struct OemFileNames {
  OemFileNames() { SetFileApisToOEM(); }
};
const OemFileNames oem_file_names;

// `text`, from the system in UTF-16, in the OEM code page: each character
// the code page lacks is '?', never a look-alike.
std::string oem_text(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, text, -1,
                                       nullptr, 0, "?", nullptr);
  if (size <= 0) return std::string();
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, text, -1, &result[0],
                      size, "?", nullptr);
  result.resize(static_cast<std::size_t>(size - 1));
  return result;
}

// `text`, in the code page `code_page`, in UTF-16.
std::wstring wide_text(const std::string& text, UINT code_page) {
  const int size =
      MultiByteToWideChar(code_page, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(code_page, 0, text.c_str(), -1, &result[0], size);
  result.resize(static_cast<std::size_t>(size - 1));
  return result;
}

}  // namespace

// The C runtime's parser of the wide command line, by the rules that made
// argv (documented with the runtime, declared in no header).
struct CrtStartupInfo {
  int newmode;
};
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** env,
                              int expand_wildcards,
                              CrtStartupInfo* startup_info);

namespace {

// True when `argc` and `argv` are the process's own arguments, those main
// got (a copy of the C runtime's __argc and __argv).
bool are_process_arguments(int argc, char** argv) {
  if (argc != __argc) return false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], __argv[i]) != 0) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Drives mapped for tests.

using seams::MappedDrive;

// The mapped drive that is current, or 0 when the current drive is a real
// one.
char current_mapped() {
  const int drive = seams::current_mapped_drive();
  return drive < 0 ? 0 : static_cast<char>('A' + drive);
}

bool has_drive(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' &&
         std::isalpha(static_cast<unsigned char>(path[0]));
}

MappedDrive* find_mapped(char letter) {
  return seams::mapped_drive(strings::upper(letter) - 'A');
}

// Joins `rooted`, a path from the root of a drive ("\A\..\B\"), into a clean
// rooted text: empty and "." components dropped, ".." removing the level
// before it and stopping at the root. A trailing separator is kept, so that
// "\A.TXT\" still names a directory.
std::string normalize_rooted(const std::string& rooted) {
  std::string out;
  std::size_t i = 0;
  while (i < rooted.size()) {
    while (i < rooted.size() && is_separator(rooted[i])) ++i;
    std::size_t end = i;
    while (end < rooted.size() && !is_separator(rooted[end])) ++end;
    std::string part = rooted.substr(i, end - i);
    i = end;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      std::size_t cut = out.rfind('\\');
      out.erase(cut == std::string::npos ? 0 : cut);
      continue;
    }
    out += '\\';
    out += part;
  }
  if (out.empty()) return "\\";
  if (!rooted.empty() && is_separator(rooted.back())) out += '\\';
  return out;
}

// When `path` lies on a mapped drive (named, or the current one), sets
// `letter` and `rooted` (the clean path from that drive's root) and returns
// true. False for a path the host resolves itself.
bool on_mapped_drive(const std::string& path, char* letter,
                     std::string* rooted) {
  if (is_network_path(path)) return false;
  std::string rest;
  char drive;
  if (has_drive(path)) {
    drive = strings::upper(path[0]);
    rest = path.substr(2);
  } else {
    drive = current_mapped();
    rest = path;
  }
  MappedDrive* mapped = drive != 0 ? find_mapped(drive) : nullptr;
  if (mapped == nullptr) return false;
  if (rest.empty() || !is_separator(rest[0])) {
    rest = mapped->current + "\\" + rest;
  }
  *letter = drive;
  *rooted = normalize_rooted(rest);
  return true;
}

// The host path for the DOS path `path`. The empty path is the current
// directory.
std::string host_path(const std::string& path) {
  char letter;
  std::string rooted;
  if (!on_mapped_drive(path, &letter, &rooted)) {
    return path.empty() ? "." : path;
  }
  return find_mapped(letter)->root + rooted;
}

// ---------------------------------------------------------------------------
// File status.

enum class Kind { kNone, kRegular, kDirectory, kCharDevice, kOther };

struct Probe {
  Kind kind = Kind::kNone;
  Status status;
  std::int64_t modified_time = 0;  // as status's, not clamped
};

// Seconds since 1 January 1970 for a FILETIME (100 ns units since 1601);
// 0 for a time the host does not keep (a zero FILETIME).
std::int64_t seconds_since_1970(const FILETIME& time) {
  unsigned long long ticks =
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
      time.dwLowDateTime;
  if (ticks == 0) return 0;
  const long long kEpochTicks = 116444736000000000LL;
  return (static_cast<long long>(ticks) - kEpochTicks) / 10000000LL;
}

// The same, clamped into 32 bits as DOS keeps a time.
std::int32_t unix_time(const FILETIME& time) {
  return clamp32(seconds_since_1970(time));
}

// Nanoseconds since 1 January 1970 for a count of 100 ns units since 1601.
std::int64_t nanoseconds_since_1970(long long ticks) {
  const long long kEpochTicks = 116444736000000000LL;
  return (ticks - kEpochTicks) * 100;
}

long long ticks_of(const FILETIME& time) {
  return static_cast<long long>(
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
      time.dwLowDateTime);
}

// Opens `host` for nothing but queries; directories included.
HANDLE open_for_query(const std::string& host) {
  return CreateFileA(
      host.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What the open handle `handle` is. The type comes from the handle, since
// the attribute calls report NUL as an ordinary file (or not at all) on some
// hosts. The file information is read first: Wine answers the type query by
// reading the file's first bytes, which Linux records as an access, and the
// access time reported is the one from before this look.
Probe probe_handle(HANDLE handle) {
  Probe result;
  BY_HANDLE_FILE_INFORMATION info;
  bool have_info = GetFileInformationByHandle(handle, &info);
  DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK && have_info) {
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      result.kind = Kind::kDirectory;
      result.status.mode = kModeFolder;
    } else {
      result.kind = Kind::kRegular;
      result.status.mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                               ? kModeReadOnlyFile
                               : kModeFile;
      long long size = (static_cast<long long>(info.nFileSizeHigh) << 32) |
                       info.nFileSizeLow;
      result.status.size = clamp32(size);
    }
    // As the C runtime's _stat has them: change time is the creation time.
    result.status.changed_time = unix_time(info.ftCreationTime);
    result.status.modified_time = unix_time(info.ftLastWriteTime);
    result.status.accessed_time = unix_time(info.ftLastAccessTime);
    result.modified_time = seconds_since_1970(info.ftLastWriteTime);
  } else {
    result.kind = type == FILE_TYPE_CHAR ? Kind::kCharDevice : Kind::kOther;
    result.status.mode = kModeDevice;
  }
  return result;
}

// What is at the host path `host`; a device in a missing directory cannot
// be opened and has no status. Kind::kNone, with errno set, when nothing is
// there.
Probe probe(const std::string& host) {
  HANDLE handle = open_for_query(host);
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return Probe();
  }
  Probe result = probe_handle(handle);
  CloseHandle(handle);
  return result;
}

// ---------------------------------------------------------------------------
// Input.

// Reads a handle. The end of a pipe's data is the end of the input, not an
// error.
class InputBuffer : public DosInputBuffer {
 public:
  InputBuffer(HANDLE handle, bool text)
      : DosInputBuffer(text), handle_(handle) {}
  ~InputBuffer() override { CloseHandle(handle_); }

 protected:
  long long read_some(char* buffer, std::size_t n) override {
    DWORD got = 0;
    if (ReadFile(handle_, buffer, static_cast<DWORD>(n), &got, nullptr)) {
      return got;
    }
    DWORD error = GetLastError();
    if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) return 0;
    set_errno_from(error);
    return -1;
  }

  long long seek_to(long long offset, std::ios_base::seekdir dir) override {
    DWORD method = dir == std::ios_base::beg   ? FILE_BEGIN
                   : dir == std::ios_base::cur ? FILE_CURRENT
                                               : FILE_END;
    LARGE_INTEGER distance, at;
    distance.QuadPart = offset;
    if (!SetFilePointerEx(handle_, distance, &at, method)) return -1;
    return at.QuadPart;
  }

 private:
  HANDLE handle_;
};

using InputStream = DosInputStream<InputBuffer>;

// ---------------------------------------------------------------------------
// Output.

// Writes a handle.
class OutputBuffer : public DosOutputBuffer {
 public:
  explicit OutputBuffer(HANDLE handle) : handle_(handle) {}
  ~OutputBuffer() override { close_at_end(); }

  HANDLE handle() const { return handle_; }

 protected:
  long long write_some(const char* data, std::size_t n) override {
    DWORD written = 0;
    if (!WriteFile(handle_, data, static_cast<DWORD>(n), &written, nullptr)) {
      set_errno_from(GetLastError());
      return -1;
    }
    if (written == 0) {
      errno = EIO;
      return -1;
    }
    return written;
  }

  int flush_to_disk() override {
    // A device or pipe has nothing to put on a disk.
    if (GetFileType(handle_) != FILE_TYPE_DISK) return 0;
    if (FlushFileBuffers(handle_)) return 0;
    set_errno_from(GetLastError());
    return -1;
  }

  int close_file() override {
    if (CloseHandle(handle_)) return 0;
    set_errno_from(GetLastError());
    return -1;
  }

 private:
  HANDLE handle_;
};

using OutputStream = DosOutputStream<OutputBuffer>;

// The handle an output stream of this host writes; INVALID_HANDLE_VALUE
// with EINVAL for another stream.
HANDLE output_handle(std::ostream& out) {
  auto* buffer = dynamic_cast<OutputBuffer*>(out.rdbuf());
  if (buffer == nullptr) {
    errno = EINVAL;
    return INVALID_HANDLE_VALUE;
  }
  return buffer->handle();
}

// ---------------------------------------------------------------------------
// The write path's locks.

// Sharing for a handle that holds a lock: others may read, write, rename
// and delete the file, as on POSIX, where a lock stops none of these.
constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Sharing that denies renaming and deleting the file (both open it for
// DELETE access) while a handle is open: a guard held while a lock is
// taken, so that the name is sure to stay on the file being locked.
constexpr DWORD kShareNoDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Takes the lock of the write path's files on `handle` without waiting for
// it: one byte at 2^62, far past the end of any file, since Windows
// enforces a byte-range lock on reads and writes of its range. True when
// held; a second handle, of this process or another, is refused it.
bool lock_exclusively(HANDLE handle) {
  OVERLAPPED at{};
  at.OffsetHigh = 0x40000000;
  return LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                    0, 1, 0, &at) != 0;
}

// True when `handle` is open on a regular file of a disk: no directory, no
// device, no link (a reparse point, opened as itself).
bool is_regular_file(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &info) &&
         (info.dwFileAttributes &
          (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}

// Opens the host path `host` again, sharing everything, for `access`, and
// locks it; `guard`, a handle on the file that denies deleting it, keeps
// the name on that file meanwhile and is closed. The locked handle, or
// INVALID_HANDLE_VALUE with EAGAIN when the lock is held elsewhere (errno
// from the host when the file cannot be opened).
HANDLE lock_under_guard(const std::string& host, HANDLE guard, DWORD access) {
  HANDLE handle = CreateFileA(
      host.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  // A file system that keeps no byte-range locks refuses every one alike:
  // the writer goes on without, and no run can take its file for abandoned
  // (remove_if_abandoned needs the lock).
  if (handle != INVALID_HANDLE_VALUE && !lock_exclusively(handle) &&
      GetLastError() == ERROR_LOCK_VIOLATION) {
    CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
    error = ERROR_LOCK_VIOLATION;
  }
  CloseHandle(guard);
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_SHARING_VIOLATION) {
    errno = EAGAIN;
  } else if (error != 0) {
    set_errno_from(error);
  }
  return handle;
}

// ---------------------------------------------------------------------------
// Console events held as signals.

// The signal noted since hold_interrupts, 0 when none came. Written by the
// thread the system runs a console handler in.
std::atomic<int> held_signal{0};

void note_signal(int signal) {
  int none = 0;
  held_signal.compare_exchange_strong(none, signal);
}

// How long a console handler holds back the end that closing the console
// (or logging off, or shutting down) brings: under the 5 seconds the system
// gives, for end_if_interrupted to end the process once the file in hand
// is finished.
constexpr DWORD kCloseGraceMs = 4500;

// Ctrl-C and Ctrl-Break are noted as SIGINT and the program goes on; the
// other events as SIGTERM, and the system ends the process when this
// returns, so it returns only after the grace (end_if_interrupted ends the
// process before that).
BOOL WINAPI note_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: note_signal(SIGINT); return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      note_signal(SIGTERM);
      Sleep(kCloseGraceMs);
      return TRUE;
    default: return FALSE;
  }
}

// SIGINT and SIGTERM raised within the process (raise): noted. The C
// runtime puts the default action back before it calls a handler.
extern "C" void note_raised_signal(int signal) {
  std::signal(signal, note_raised_signal);
  note_signal(signal);
}

// Opens the host path `host` for reading and keeps the handle when what it
// opened is of a kind `accept` takes. INVALID_HANDLE_VALUE otherwise (errno
// set: EACCES for a kind that is refused).
HANDLE open_input_handle(const std::string& host, bool (*accept)(Kind)) {
  HANDLE handle = CreateFileA(host.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return INVALID_HANDLE_VALUE;
  }
  if (!accept(probe_handle(handle).kind)) {
    CloseHandle(handle);
    errno = EACCES;
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// Opens the host path `host` for reading, as a stream, when what it opened
// is of a kind `accept` takes. Null otherwise (errno set).
std::unique_ptr<std::istream> open_input(const std::string& host, bool text,
                                         bool (*accept)(Kind)) {
  HANDLE handle = open_input_handle(host, accept);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<InputStream>(handle, text);
}

bool readable_as_binary(Kind kind) {
  return kind == Kind::kRegular || kind == Kind::kCharDevice;
}

bool readable_as_text(Kind kind) { return kind == Kind::kRegular; }

// Moves `from` to `to` with MoveFileExA and `flags`, doing `doing`: no
// error, or the one it failed with.
Error move_file(const std::string& from, const std::string& to, DWORD flags,
                const char* doing) {
  if (MoveFileExA(host_path(from).c_str(), host_path(to).c_str(), flags)) {
    return Error();
  }
  set_errno_from(GetLastError());
  return error_from_errno(doing);
}

}  // namespace

// ---------------------------------------------------------------------------
// The interface.

std::optional<Status> status(const std::string& path) {
  Probe found = probe(host_path(path));
  if (found.kind == Kind::kNone) return std::nullopt;
  return found.status;
}

std::optional<std::int64_t> modified_time(const std::string& path) {
  Probe found = probe(host_path(path));
  if (found.kind == Kind::kNone) return std::nullopt;
  return found.modified_time;
}

std::optional<FileVersion> settled_version(const std::string& path) {
  HANDLE handle = open_for_query(host_path(path));
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return std::nullopt;
  }
  // The change time moves with every change of the file, its contents and
  // its attributes, also when a copy sets its write time back.
  BY_HANDLE_FILE_INFORMATION info;
  FILE_BASIC_INFO basic;
  bool known =
      GetFileType(handle) == FILE_TYPE_DISK &&
      GetFileInformationByHandle(handle, &info) &&
      GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  FileVersion version;
  version.device = info.dwVolumeSerialNumber;
  version.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                  info.nFileIndexLow;
  version.changed = nanoseconds_since_1970(basic.ChangeTime.QuadPart);
  version.modified = nanoseconds_since_1970(ticks_of(info.ftLastWriteTime));
  version.size =
      (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const std::int64_t latest = std::max(version.changed, version.modified);
  if (!has_settled(
          std::chrono::nanoseconds(latest),
          std::chrono::nanoseconds(nanoseconds_since_1970(ticks_of(now))))) {
    return std::nullopt;
  }
  return version;
}

bool enumerate(const std::string& path,
               const std::function<bool(const std::string& name)>& visit) {
  std::string host = host_path(path);
  if (probe(host).kind != Kind::kDirectory) return false;
  std::string pattern = host;
  if (!pattern.empty() && !is_separator(pattern.back()) &&
      pattern.back() != ':') {
    pattern += '\\';
  }
  pattern += '*';
  // Taken in UTF-16, so that a character the OEM code page lacks is '?'.
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(wide_text(pattern, CP_OEMCP).c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) {
    // An existing directory with nothing to list: the root of an empty drive.
    return GetLastError() == ERROR_FILE_NOT_FOUND;
  }
  do {
    if (!visit(oem_text(entry.cFileName))) break;
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return true;
}

std::unique_ptr<std::istream> open_binary_input(const std::string& path,
                                                Error* error) {
  std::unique_ptr<std::istream> in =
      open_input(host_path(path), false, readable_as_binary);
  if (!in) return no_stream<std::istream>(error_from_errno("open"), error);
  return in;
}

long long read_binary_start(const std::string& path, char* buffer,
                            std::size_t size) {
  HANDLE handle = open_input_handle(host_path(path), readable_as_binary);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  std::size_t got = 0;
  while (got < size) {
    DWORD n = 0;
    if (!ReadFile(handle, buffer + got, static_cast<DWORD>(size - got), &n,
                  nullptr)) {
      // The end of a pipe's data is the end of the input, not an error.
      DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) break;
      CloseHandle(handle);
      set_errno_from(error);
      return -1;
    }
    if (n == 0) break;
    got += n;
  }
  CloseHandle(handle);
  return static_cast<long long>(got);
}

std::unique_ptr<std::istream> open_text_input(const std::string& path) {
  return open_input(host_path(path), true, readable_as_text);
}

std::unique_ptr<std::ostream> open_binary_output(const std::string& path,
                                                 bool append) {
  std::string host = host_path(path);
  // Refused before opening, as Windows refuses it: a read-only file must not
  // be emptied even where the host would let the superuser write (Wine run
  // as root maps the attribute onto permission bits only).
  Probe found = probe(host);
  if (found.kind == Kind::kDirectory ||
      (found.kind == Kind::kRegular && !(found.status.mode & kModeWrite))) {
    errno = EACCES;
    return nullptr;
  }
  // As the C runtime opens for "wb" and "ab": a file emptied or created, or
  // opened where it is (created when missing) and written at its end.
  HANDLE handle = CreateFileA(
      host.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return nullptr;
  }
  if (append && GetFileType(handle) == FILE_TYPE_DISK) {
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    SetFilePointerEx(handle, zero, nullptr, FILE_END);
  }
  return std::make_unique<OutputStream>(handle);
}

std::unique_ptr<std::ostream> create_binary_output(const std::string& path) {
  std::string host = host_path(path);
  // Anything of that name, a device included, is not a new file; a link
  // (reparse point) is taken for the entry it is, never followed.
  if (probe(host).kind != Kind::kNone) {
    errno = EEXIST;
    return nullptr;
  }
  HANDLE handle = CreateFileA(
      host.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return nullptr;
  }
  // A device name (CON, AUX, COM1) opens the device in any folder.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    errno = EEXIST;
    return nullptr;
  }
  return std::make_unique<OutputStream>(handle);
}

std::unique_ptr<std::ostream> create_locked_output(const std::string& path,
                                                   Error* error) {
  std::string host = host_path(path);
  // As create_binary_output: nothing of that name, no link followed.
  if (probe(host).kind != Kind::kNone) {
    return no_stream<std::ostream>(Error{EEXIST, "create"}, error);
  }
  // Created through a guard that denies deleting it, so that no run that
  // clears away abandoned files can remove it before it is locked, and
  // the name stays on it while the stream's own handle is opened.
  HANDLE guard = CreateFileA(
      host.c_str(), GENERIC_READ, kShareNoDelete, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (guard == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return no_stream<std::ostream>(error_from_errno("create"), error);
  }
  // A device name (CON, AUX, COM1) opens the device in any folder.
  if (GetFileType(guard) != FILE_TYPE_DISK) {
    CloseHandle(guard);
    return no_stream<std::ostream>(Error{EEXIST, "create"}, error);
  }
  // Its attributes are read and set through this handle (copy_permissions).
  HANDLE handle =
      lock_under_guard(host, guard, GENERIC_WRITE | FILE_READ_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) {
    // Another has it: left to the one that took it.
    return no_stream<std::ostream>(Error{EAGAIN, "lock"}, error);
  }
  return std::make_unique<OutputStream>(handle);
}

Error copy_permissions(std::ostream& out, const std::string& model) {
  const char* const doing = "copy permissions";
  HANDLE handle = output_handle(out);
  if (handle == INVALID_HANDLE_VALUE) return error_from_errno(doing);
  HANDLE source = open_for_query(host_path(model));
  if (source == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return error_from_errno(doing);
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(source, &info);
  const DWORD error = GetLastError();
  CloseHandle(source);
  FILE_BASIC_INFO basic;
  if (!known || !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic,
                                              sizeof basic)) {
    set_errno_from(known ? GetLastError() : error);
    return error_from_errno(doing);
  }
  // What stands for the permission bits here: hidden and system. The
  // read-only bit stays off, as the file is still to be written. Times of
  // zero are left as they are.
  const DWORD kCopied = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  DWORD attrs =
      (basic.FileAttributes & ~kCopied) | (info.dwFileAttributes & kCopied);
  basic.FileAttributes = attrs != 0 ? attrs : FILE_ATTRIBUTE_NORMAL;
  basic.CreationTime.QuadPart = 0;
  basic.LastAccessTime.QuadPart = 0;
  basic.LastWriteTime.QuadPart = 0;
  basic.ChangeTime.QuadPart = 0;
  if (!SetFileInformationByHandle(handle, FileBasicInfo, &basic,
                                  sizeof basic)) {
    set_errno_from(GetLastError());
    return error_from_errno(doing);
  }
  return Error();
}

std::shared_ptr<void> lock_file(const std::string& path) {
  std::string host = host_path(path);
  // The guard denies deleting and renaming the file while it is checked
  // and locked (a link is opened as itself, and refused).
  HANDLE guard = CreateFileA(
      host.c_str(), GENERIC_READ, kShareNoDelete, nullptr, OPEN_EXISTING,
      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (guard == INVALID_HANDLE_VALUE) {
    set_errno_from(GetLastError());
    return nullptr;
  }
  if (!is_regular_file(guard)) {
    CloseHandle(guard);
    errno = EACCES;
    return nullptr;
  }
  HANDLE handle = lock_under_guard(host, guard, GENERIC_READ);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  return std::shared_ptr<void>(handle, [](void* held) { CloseHandle(held); });
}

Error link_file(const std::string& from, const std::string& to) {
  const char* const doing = "link";
  if (drive_of(from, current_drive()) != drive_of(to, current_drive())) {
    return Error{EXDEV, doing};
  }
  if (CreateHardLinkA(host_path(to).c_str(), host_path(from).c_str(),
                      nullptr)) {
    return Error();
  }
  const DWORD error = GetLastError();
  // FAT and many network shares keep one name per file.
  if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) {
    return Error{ENOTSUP, doing};
  }
  set_errno_from(error);
  return error_from_errno(doing);
}

Error exchange_files(const std::string&, const std::string&) {
  // Windows has no rename that exchanges two entries.
  return Error{ENOTSUP, "exchange"};
}

Error sync_folder(const std::string& path) {
  // The file systems put a folder's entries on the disk themselves, and the
  // renames of this layer are written through (MOVEFILE_WRITE_THROUGH).
  Probe found = probe(host_path(path));
  if (found.kind == Kind::kDirectory) return Error();
  if (found.kind != Kind::kNone) return Error{ENOTDIR, "sync folder"};
  return error_from_errno("sync folder");
}

bool may_write(const std::string& path) {
  // Asked of the host itself: opening a folder to add a file to it, or a
  // file to write its data, is refused by its access rules and on a
  // read-only volume, and touches nothing. A read-only file is refused
  // first, whoever asks (see open_binary_output); one that another program
  // holds open without sharing it can still be written later.
  const int saved = errno;
  std::string host = host_path(path);
  Probe found = probe(host);
  bool allowed = false;
  if (found.kind == Kind::kDirectory ||
      (found.kind == Kind::kRegular && (found.status.mode & kModeWrite))) {
    const bool folder = found.kind == Kind::kDirectory;
    HANDLE handle =
        CreateFileA(host.c_str(), folder ? FILE_ADD_FILE : FILE_WRITE_DATA,
                    kShareAll, nullptr, OPEN_EXISTING,
                    folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    allowed = handle != INVALID_HANDLE_VALUE ||
              (!folder && GetLastError() == ERROR_SHARING_VIOLATION);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  errno = saved;
  return allowed;
}

int remove_if_abandoned(const std::string& path) {
  // Opened to be deleted through this handle, and checked and locked by
  // it, so that the file deleted is the one checked. A writer that still
  // holds the lock refuses it; so does any handle that does not share
  // deleting (a reader of this layer, another program).
  HANDLE handle = CreateFileA(
      host_path(path).c_str(), GENERIC_READ | DELETE, kShareAll, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    set_errno_from(error);
    return error == ERROR_SHARING_VIOLATION || error == ERROR_FILE_NOT_FOUND ||
                   error == ERROR_PATH_NOT_FOUND
               ? 0
               : -1;
  }
  int result = 0;
  if (is_regular_file(handle) && lock_exclusively(handle)) {
    FILE_DISPOSITION_INFO disposition;
    disposition.DeleteFile = TRUE;
    if (SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                   sizeof disposition)) {
      result = 1;
    } else {
      set_errno_from(GetLastError());
      result = -1;
    }
  }
  // The file goes when its last handle is closed.
  CloseHandle(handle);
  return result;
}

bool has_case_twin(const std::string&) { return false; }

void hold_interrupts() {
  static bool held = false;
  if (held) return;
  held = true;
  // The C runtime's handlers first: the console handler added last is the
  // first the system calls, and it handles every event.
  for (int signal : {SIGINT, SIGTERM}) std::signal(signal, note_raised_signal);
  SetConsoleCtrlHandler(note_console_event, TRUE);
}

int held_interrupt() { return held_signal.load(); }

void end_if_interrupted() {
  if (held_signal.load() == 0) return;
  std::cout.flush();
  // As the system's own console handler ends a process for every event.
  ExitProcess(STATUS_CONTROL_C_EXIT);
}

int current_drive() {
  if (current_mapped() != 0) return current_mapped() - 'A';
  return _getdrive() - 1;
}

bool select_drive(int number) {
  if (number < 0 || number >= 26) return false;
  char letter = static_cast<char>('A' + number);
  if (find_mapped(letter) != nullptr) {
    seams::current_mapped_drive() = number;
    return true;
  }
  if (_chdrive(number + 1) != 0) return false;
  seams::current_mapped_drive() = -1;
  return true;
}

std::optional<std::string> current_directory() {
  if (current_mapped() != 0) {
    return std::string(1, current_mapped()) + ":" +
           find_mapped(current_mapped())->current;
  }
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring text(size, L'\0');
  DWORD length = GetCurrentDirectoryW(size, &text[0]);
  if (length == 0 || length >= size) return std::nullopt;
  text.resize(length);
  return oem_text(text.c_str());
}

int change_directory(const std::string& path) {
  char letter;
  std::string rooted;
  if (!on_mapped_drive(path, &letter, &rooted)) return _chdir(path.c_str());
  MappedDrive* mapped = find_mapped(letter);
  if (probe(mapped->root + rooted).kind != Kind::kDirectory) {
    errno = ENOENT;
    return -1;
  }
  if (rooted.size() > 1 && rooted.back() == '\\') rooted.pop_back();
  mapped->current = rooted;
  return 0;
}

int make_directory(const std::string& path) {
  return _mkdir(host_path(path).c_str());
}

int remove_file(const std::string& path) {
  // As DOS deletes: a regular file that is not read-only, never a directory
  // or a device.
  std::string host = host_path(path);
  Probe found = probe(host);
  if (found.kind == Kind::kNone) return -1;
  if (found.kind != Kind::kRegular || !(found.status.mode & kModeWrite)) {
    errno = EACCES;
    return -1;
  }
  return _unlink(host.c_str());
}

Error rename_file(const std::string& from, const std::string& to) {
  if (rename_refused(from, to)) return error_from_errno("rename");
  // Without MOVEFILE_REPLACE_EXISTING an existing `to` makes the move fail;
  // without MOVEFILE_COPY_ALLOWED it never turns into a copy. Write-through:
  // the new name is on the disk when the call returns.
  return move_file(from, to, MOVEFILE_WRITE_THROUGH, "rename");
}

Error replace_file(const std::string& from, const std::string& to) {
  if (rename_refused(from, to)) return error_from_errno("replace");
  // As output refuses them: a read-only file, a directory, a device.
  Probe source = probe(host_path(from));
  Probe target = probe(host_path(to));
  if (source.kind != Kind::kRegular ||
      (target.kind != Kind::kNone &&
       (target.kind != Kind::kRegular || !(target.status.mode & kModeWrite)))) {
    return Error{EACCES, "replace"};
  }
  return move_file(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH,
                   "replace");
}

// std::cout stays on the C runtime's standard output, which writes a line
// feed as CR LF, as DOS text output does.
void install_standard_output() {}

std::vector<std::string> host_arguments(int argc, char** argv) {
  // The C runtime made argv from the command line in the ANSI code page,
  // where a character that page lacks became a look-alike (Ω as O). The
  // process's own arguments are read again from the wide command line
  // (wildcards stay unexpanded, as MinGW's startup leaves them) and turned
  // into the OEM code page as the names from the disk are; any other argv
  // is read as ANSI text. The runtime's new-handler mode stays 0, its
  // default, which the programs keep.
  std::vector<std::string> result;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  CrtStartupInfo startup = {0};
  if (are_process_arguments(argc, argv) &&
      __wgetmainargs(&count, &wide, &environment, 0, &startup) == 0 &&
      count == argc) {
    for (int i = 1; i < argc; ++i) result.push_back(oem_text(wide[i]));
    return result;
  }
  for (int i = 1; i < argc; ++i) {
    result.push_back(oem_text(wide_text(argv[i], CP_ACP).c_str()));
  }
  return result;
}

void binary_standard_output() {
  std::cout.flush();
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

Error read_standard_input(std::string& bytes) {
  bytes.clear();
  // The handle itself, under the C runtime's text mode.
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (in == nullptr || in == INVALID_HANDLE_VALUE) return Error{};
  char chunk[65536];
  while (true) {
    DWORD n = 0;
    if (!ReadFile(in, chunk, sizeof chunk, &n, nullptr)) {
      // The end of a pipe's data is the end of the input, not an error.
      const DWORD error = GetLastError();
      if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE) {
        return Error{};
      }
      set_errno_from(error);
      return error_from_errno("read");
    }
    if (n == 0) return Error{};
    bytes.append(chunk, n);
  }
}

int attributes(const std::string& path) {
  DWORD attrs = GetFileAttributesA(host_path(path).c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return 0;
  // The DOS bits only; "normal", reparse point and the like are not DOS's.
  return static_cast<int>(attrs & 0x3F);
}

int set_attributes(const std::string& path, int attrs) {
  // Only the read-only bit is taken; hidden, system and archive stay as the
  // host has them, and the directory bit belongs to the entry.
  std::string host = host_path(path);
  Probe found = probe(host);
  if (found.kind == Kind::kNone) return -1;
  DWORD current = GetFileAttributesA(host.c_str());
  if ((found.kind != Kind::kRegular && found.kind != Kind::kDirectory) ||
      current == INVALID_FILE_ATTRIBUTES) {
    errno = EACCES;
    return -1;
  }
  const DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                      FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY |
                      FILE_ATTRIBUTE_OFFLINE |
                      FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  DWORD wanted = current & kKept;
  if (attrs & kAttrReadOnly) wanted |= FILE_ATTRIBUTE_READONLY;
  if (wanted == 0) wanted = FILE_ATTRIBUTE_NORMAL;
  if (!SetFileAttributesA(host.c_str(), wanted)) {
    set_errno_from(GetLastError());
    return -1;
  }
  return 0;
}

std::optional<FileIdentity> identity(const std::string& path) {
  HANDLE handle = open_for_query(host_path(path));
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) |
                          info.nFileIndexLow};
}

bool reader_gone(int error) {
  if (error == EPIPE) return true;
  // The C runtime turns these into EINVAL; the failed WriteFile left them
  // as the thread's last error.
  DWORD system_error = GetLastError();
  return system_error == ERROR_NO_DATA || system_error == ERROR_BROKEN_PIPE ||
         system_error == ERROR_PIPE_NOT_CONNECTED;
}

std::optional<std::string> stored_name(const std::string& path) {
  std::string host = host_path(path);
  // A pattern would match other names; a device is stored nowhere.
  if (host.find_first_of("*?") != std::string::npos ||
      probe(host).kind == Kind::kCharDevice) {
    return std::nullopt;
  }
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW(wide_text(host, CP_OEMCP).c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  return oem_text(entry.cFileName);
}

bool is_terminal(StandardStream stream) {
  // A console answers GetConsoleMode; a file, a pipe and the NUL device do
  // not (_isatty would take any character device, NUL too, for one).
  HANDLE handle = GetStdHandle(
      stream == StandardStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetConsoleMode(handle, &mode) != 0;
}

bool is_symbolic_link(const std::string& path) {
  const DWORD attrs = GetFileAttributesA(host_path(path).c_str());
  return attrs != INVALID_FILE_ATTRIBUTES &&
         (attrs & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace host

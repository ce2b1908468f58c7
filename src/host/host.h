// The host layer: the only code that talks to the operating system.
//
// Everything above this layer is written against DOS behaviour: paths are DOS
// texts ("C:\NASCAR\TRACKS\MI\ACE.STG", "TRACKS\MI", "\\SRV\SHARE\X") with the
// backslash as separator, lookup ignores case, and a file's status is the
// 16-bit DOS mode word. Every DOS path goes into this layer as it stands; the
// layer alone turns it into a host path. One source file per host implements
// it (posix.cpp, windows.cpp).
//
// Results, not exceptions: a flag, 0 or -1, an empty optional, a null
// pointer, or an Error that carries the host's error number. Nothing here
// throws or prints.
//
// For one thread: what the layer keeps (the directory cache, the interrupt
// held) belongs to the whole process, and nothing guards it against calls
// from two threads at once.
#ifndef RIGPRINT_HOST_HOST_H_
#define RIGPRINT_HOST_HOST_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace host {

// What stopped a call: the host's error number (errno's values, on Windows
// too) and what the call was doing when it failed ("rename", "write"). The
// calls whose failures their callers tell apart give it as their result,
// or put it where they are asked to when their result is a stream, so that
// nothing needs to read the error number right after a call. An Error whose
// number is 0 is none: the call did what it was asked.
struct Error {
  int number = 0;
  const char* doing = "";

  bool failed() const { return number != 0; }
};

// Bits of the DOS status mode word.
constexpr std::uint16_t kModeRegular = 0x8000;
constexpr std::uint16_t kModeDirectory = 0x4000;
constexpr std::uint16_t kModeCharDevice = 0x2000;
constexpr std::uint16_t kModeRead = 0x0100;
constexpr std::uint16_t kModeWrite = 0x0080;
constexpr std::uint16_t kModeExecute = 0x0040;

// Bits of the DOS attribute word.
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;
constexpr int kAttrSystem = 0x04;
constexpr int kAttrDirectory = 0x10;
constexpr int kAttrArchive = 0x20;

// The status of a path: the DOS mode word, the size and the three times,
// each clamped into the 32-bit signed range.
struct Status {
  std::uint16_t mode = 0;
  std::int32_t size = 0;
  std::int32_t changed_time = 0;
  std::int32_t modified_time = 0;
  std::int32_t accessed_time = 0;
};

// The status of `path`; empty when there is nothing there (or it cannot be
// reached: another drive, a network path, a dangling or looping link).
std::optional<Status> status(const std::string& path);

// The time `path` was last written, in seconds since 1970 (UTC), as far as
// the host keeps it: a time after 2038 as it is, where status clamps it as
// DOS would. Empty when status is.
std::optional<std::int64_t> modified_time(const std::string& path);

// What tells one state of a file from another: its identity on the host and
// its change and modification times (in nanoseconds since 1970, as far as
// the file system keeps them) and its size. Writing to the file, truncating,
// replacing or renaming another file over it gives it another version.
struct FileVersion {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t changed = 0;
  std::int64_t modified = 0;
  std::int64_t size = 0;

  bool operator==(const FileVersion& other) const {
    return device == other.device && inode == other.inode &&
           changed == other.changed && modified == other.modified &&
           size == other.size;
  }
  bool operator!=(const FileVersion& other) const { return !(*this == other); }
};

// The version of the file `path` names, once the file has settled, so that
// the same version later proves the file unchanged in between. Empty when
// there is nothing there (or the null device), and while the file has
// changed too recently for that: a file system stamps a change from a clock
// that may lag by a tick and keeps the stamp only to its granularity, so a
// file changed within the last tenth of a second (2.1 seconds when the file
// system keeps whole seconds) may change again and keep its version.
std::optional<FileVersion> settled_version(const std::string& path);

// Calls `visit` with the name of every entry of the directory `path`, in the
// host's order, "." and ".." included, names exactly as stored. `visit`
// returns false to stop early. Returns false, without calling `visit`, when
// the directory cannot be opened.
bool enumerate(const std::string& path,
               const std::function<bool(const std::string& name)>& visit);

// Opens `path` for binary input: a regular file or a character device only.
// Null when it cannot be opened (missing, a directory, a FIFO, a socket, a
// block device, unreachable), with the reason in `error` when one is given.
// A read that fails later puts the stream in its bad state (stream_error).
std::unique_ptr<std::istream> open_binary_input(const std::string& path,
                                                Error* error = nullptr);

// Reads the first bytes of `path`, up to `size` of them, into `buffer`, as
// open_binary_input would give them, without a stream: the count read
// (less than `size` only for a shorter file), or -1 with the error number
// set when the file cannot be opened or a read fails.
long long read_binary_start(const std::string& path, char* buffer,
                            std::size_t size);

// Opens `path` for text input, as DOS text mode reads it: carriage returns
// are dropped wherever they stand and a byte 0x1A ends the file. Only a
// regular file can be opened; null otherwise.
std::unique_ptr<std::istream> open_text_input(const std::string& path);

// Opens `path` for binary output, truncated to empty (created when missing),
// or positioned at its end when `append` is set. Null when it cannot be
// opened; a file it creates is readable and writable. A read-only file is
// refused and left as it is, also when the superuser asks.
std::unique_ptr<std::ostream> open_binary_output(const std::string& path,
                                                 bool append);

// Creates `path` as a new, empty file and opens it for binary output. Fails
// when anything at all has that name: a file, a directory, a device, a link
// (even one that points nowhere), or on POSIX an entry of another case that
// the case-ignoring lookup finds; so nothing someone left there is ever
// written through. Null on failure (the error number EEXIST when the name is
// taken); a file it creates is readable and writable.
std::unique_ptr<std::ostream> create_binary_output(const std::string& path);

// The first read or write of `stream`, a stream of this layer, that failed;
// none when none did. EINVAL for a stream of another kind.
Error stream_error(const std::ios& stream);

// Writes what `out` still holds, has the host put the file's bytes on the
// disk (fsync, FlushFileBuffers) and closes it. 0 when every byte written to
// `out` reached the file; -1 otherwise (the error number is set), also when
// `out` is already in a failed state. The stream is closed either way. `out`
// must come from open_binary_output or create_binary_output.
int close_output(std::unique_ptr<std::ostream> out);

// --- Writing files whole (rigtool's write path, pathlib/write_path.h) -----

// Creates `path` as a new, empty file for binary output, as
// create_binary_output does, and locks it for this process until the stream
// is destroyed (POSIX: flock; Windows: a byte-range lock far past the end of
// the file), having checked after locking that `path` still names the file
// it created. The lock keeps no one, its holder included, from reading,
// renaming or deleting the file: it tells a live writer from one gone.
// Null on failure, with the reason in `error` when one is given: EEXIST
// when the name is taken, EAGAIN when the new file was taken away or
// locked by another before this process locked it (try another name).
std::unique_ptr<std::ostream> create_locked_output(const std::string& path,
                                                   Error* error = nullptr);

// Writes what `out` still holds and has the host put the file's bytes on
// the disk, leaving the file open and locked. None when every byte written
// to `out` reached the file; otherwise the first write or step that failed
// (EIO for a stream put in a failed state by its user). `out` must come
// from create_locked_output.
Error sync_output(std::ostream& out);

// Gives the file `out` writes the permission bits of the file `model`
// (links followed; on Windows its hidden and system attributes). An error
// when `model` has no status or the bits cannot be set. `out` must come
// from create_locked_output.
Error copy_permissions(std::ostream& out, const std::string& model);

// Locks the file that `path` names (not following a link) as
// create_locked_output locks a new one, for as long as the returned handle
// lives, having checked that `path` still names the file locked. Null when
// another process holds its lock (nothing waits for it), or it cannot be
// opened or is no regular file (a symbolic link is none).
//
// On Windows a lock is an open handle, and Windows (Wine too) replaces no
// file that is open: while a lock of one name of a file lives, be it that
// of lock_file or of the stream of create_locked_output, replace_file over
// another name of the same file (a hard link) fails with EACCES.
std::shared_ptr<void> lock_file(const std::string& path);

// True when `path` names a symbolic link (on Windows a reparse point),
// whether or not it points anywhere.
bool is_symbolic_link(const std::string& path);

// Gives the file `from` (a symbolic link itself, not what it points to) the
// further name `to`, never over an existing entry (a hard link). An error
// EEXIST when `to` is taken, ENOTSUP where the file system keeps no second
// names, EXDEV across drives.
Error link_file(const std::string& from, const std::string& to);

// Exchanges the entries `a` and `b` of one drive in one step, so that
// every reader finds each content under one of the two names at every
// instant. An error ENOTSUP where the host or the file system cannot
// (Windows, Linux before 3.15, some file systems), then nothing changed.
Error exchange_files(const std::string& a, const std::string& b);

// Puts the entries of the folder `path` on the disk (fsync of the
// directory), so that the renames and creations in it survive a power
// cut. None, also where the host keeps entries on the disk by itself
// (Windows), or the error.
Error sync_folder(const std::string& path);

// True when this process may create and rename entries in the folder
// `path` (as the host's permission check judges it for this process: the
// superuser passes on a writable file system), or write the file `path`,
// which a read-only file never is, whoever asks.
bool may_write(const std::string& path);

// Removes the file `path` when no live process holds the lock that
// create_locked_output or lock_file took on it: it is locked here, checked
// to be still the entry `path` names, and only then unlinked. 1 when it
// was removed; 0 when a live writer holds it or it is no regular file; -1
// with the error number set when it could not be removed. A symbolic link
// takes no lock and holds no bytes: it is removed as it is.
int remove_if_abandoned(const std::string& path);

// True when the folder of `path` holds an entry other than the one `path`
// finds whose name equals `path`'s last name when the letters a to z are
// compared without case (as a POSIX folder allows). A look-up in the names
// the host keeps of the folder, not a scan of it. Always false on Windows,
// whose folders keep no such names.
bool has_case_twin(const std::string& path);

// From now on SIGINT, SIGTERM and SIGHUP (on Windows the console's Ctrl-C,
// Ctrl-Break and close events) are noted rather than acted on, until
// end_if_interrupted; a program that holds them must call
// held_interrupt between the steps of its work. A signal ignored when the
// program started (nohup, a shell's background job) stays ignored. SIGXFSZ
// is ignored, so that a file-size limit fails a write (EFBIG) instead of
// ending the process.
void hold_interrupts();

// The signal number noted since hold_interrupts, 0 when none was.
int held_interrupt();

// When a signal was noted: restores its default action and raises it again,
// so that the process ends as the signal ends it and a shell sees that.
// Returns only when none was noted.
void end_if_interrupted();

// The current drive, 0 for A:, 2 for C:.
int current_drive();

// Selects drive `number` (0 for A:); false when there is no such drive.
bool select_drive(int number);

// The current directory of the current drive as an absolute DOS text:
// "C:\WORK\X", "C:\" at the root. Empty when it cannot be read.
std::optional<std::string> current_directory();

// Makes `path` the current directory. 0 on success, -1 on failure (the
// error number is set).
int change_directory(const std::string& path);

// Creates the directory `path`. 0 on success, -1 on failure.
int make_directory(const std::string& path);

// Deletes the file `path`. 0 on success, -1 on failure: also for a
// read-only file, a directory or a device, as DOS refuses them.
int remove_file(const std::string& path);

// Renames `from` to `to` within one drive, never over an existing file.
// None, or the error, then both files are as they were: EEXIST when `to`
// is taken, EXDEV when the two paths are on different drives.
Error rename_file(const std::string& from, const std::string& to);

// Renames the regular file `from` to `to` within one drive, replacing `to`
// in one step when it is a file already (the rename of the host, which
// readers of `to` see as either the old file or the new one). None; or the
// error, with both left as they were: when `to` is read-only, a directory
// or a device (EACCES), or the paths are on different drives (EXDEV).
// fail_rename_after (host_testing.h) counts it as a rename.
Error replace_file(const std::string& from, const std::string& to);

// The DOS attribute word of `path`; 0 when it has no status.
int attributes(const std::string& path);

// Sets the attribute word of `path`: only the read-only bit is taken.
// 0 on success, -1 on failure.
int set_attributes(const std::string& path, int attrs);

// What tells one file or folder from every other on the host, whatever
// path names it: its device and inode on POSIX, its volume serial number
// and file index on Windows.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t index = 0;

  bool operator==(const FileIdentity& other) const {
    return device == other.device && index == other.index;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of the file or folder `path` names, links followed; empty
// when there is nothing there (or it cannot be reached, or is the null
// device on Windows).
std::optional<FileIdentity> identity(const std::string& path);

// True when both paths name the same existing host file (the same
// identity), whatever their texts.
bool same_file(const std::string& a, const std::string& b);

// The name the last component of `path` is stored under on the host: the
// entry the case-ignoring lookup finds ("ace.stg" for "TRACKS\MI\ACE.STG"
// where the folder holds ace.stg). Empty when nothing is there, and for a
// device.
std::optional<std::string> stored_name(const std::string& path);

// The process's error number (errno), and setting it: what a call above
// that gives no Error leaves when it fails, and what the path classes'
// DOS operations set as DOS did.
int error_number();
void set_error_number(int value);

// True when `error`, the error number of a write to standard output or
// standard error that has just failed, means that nobody reads the stream
// any more: the reader of a pipe went away (EPIPE on POSIX, once SIGPIPE
// is ignored). Call it right after the failed write, before any other call
// of this layer: on Windows the C runtime reports such a write as EINVAL,
// and the system's own error of that write (ERROR_NO_DATA,
// ERROR_BROKEN_PIPE, or ERROR_PIPE_NOT_CONNECTED under Wine) tells it.
bool reader_gone(int error);

// A command-line argument: as the user typed it, which a message quotes,
// and its DOS form, which the program resolves.
struct Argument {
  std::string typed;
  std::string dos;
};

// The DOS form of the argument typed as `typed`: every '/' turned into '\'
// (a POSIX name cannot hold '/', so nothing is lost).
std::string dos_form(const std::string& typed);

// The command-line arguments after the program name, each as typed and in
// its DOS form.
std::vector<Argument> command_line(int argc, char** argv);

// The DOS forms of the command-line arguments after the program name.
std::vector<std::string> arguments(int argc, char** argv);

// Sets up standard output and standard error as DOS had them: standard error
// unbuffered and tied to standard output.
void setup_standard_streams();

// The standard streams the program writes.
enum class StandardStream { kOutput, kError };

// True when `stream` is a terminal (a console on Windows), where a person
// reads it, rather than a file, a pipe or a device. Keeps the error number.
bool is_terminal(StandardStream stream);

// Makes standard output write every byte as given, without the host's text
// translation (Windows would write each '\n' as CR LF); a program whose
// output is data calls it before writing. Nothing to do on POSIX.
void binary_standard_output();

// Reads standard input to its end into `bytes`, every byte as given,
// without the host's text translation (Windows would drop each CR before
// a LF). None, or the error of the read that failed; `bytes` then holds
// what came before it.
Error read_standard_input(std::string& bytes);

}  // namespace host

#endif  // RIGPRINT_HOST_HOST_H_

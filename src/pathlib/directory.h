// Directory: a DOS directory path held as text, with its drive, its levels
// and a trailing backslash ("C:\NASCAR\TRACKS\", "\\SRV\SHARE\", "D:SUB\"),
// or empty for "whatever directory is current when the path is reached".
//
// The parser takes a path as a user types it: with a drive letter, as a
// network path, from the root of the current drive, relative to the current
// directory, or in the "." and ".." forms. Nothing is resolved or checked
// against the disk except by test(). Letters keep the case they were given
// in; texts compare exactly. The current drive and directory are read from
// the host layer at the moment a change needs them, never cached.
#ifndef RIGPRINT_PATHLIB_DIRECTORY_H_
#define RIGPRINT_PATHLIB_DIRECTORY_H_

#include <string>

namespace pathlib {

// The values of the `relative` argument that Directory(int), File's
// constructors and the reset_ functions take: the current directory, or the
// empty path (any value but 0 gives it; this is the one to write).
constexpr int kCurrentDirectory = 0;
constexpr int kEmptyPath = 1;

class Directory {
 public:
  // The current directory (use_current).
  Directory();
  // `relative` kCurrentDirectory (0): the current directory; any other
  // value (kEmptyPath): the empty path.
  explicit Directory(int relative);
  // The path parsed from `text` by set_path.
  explicit Directory(const std::string& text);
  // The current directory, then set_drive(drive), then set_dir(dir).
  Directory(const std::string& drive, const std::string& dir);
  Directory(const Directory& other) = default;
  Directory& operator=(const Directory& other) = default;

  // The virtual operations, in this order.
  virtual ~Directory();
  // The whole path text, as a reference to text the object holds.
  virtual const std::string& full_path() const;
  // The same text, NUL-terminated; what the host layer is given.
  virtual const char* full_path_cstr() const;
  // 1 when the directory exists and its mode word has every bit of `mask`
  // (the null device "NUL" is asked for in it), else 0.
  virtual int test(int mask) const;
  // Creates every missing level of the directory, from the drive down (the
  // outcome of each level is not looked at). 1 when the directory exists
  // afterwards, else 0. Sets the error number to 0 first.
  virtual int create();

  // The part before the first backslash at position 2 or later: "C:",
  // "\\SRV", "D:SUB"; the whole path when there is none.
  std::string drive() const;
  // The path after drive(): "\NASCAR\" of "C:\NASCAR\".
  std::string dir() const;
  // A copy of the directory text (for a File, without its name).
  std::string dir_path() const;
  // Level `n` of dir(), counted from 1; 0 gives drive(); past the last
  // level, the empty text.
  std::string component(int n) const;
  // 1 when the path begins with two backslashes, else 0.
  int is_unc() const;

  // Sets the path to the current directory with a trailing backslash.
  // 0 on success; -1 when it cannot be read (the path is then unchanged).
  int use_current();
  // Parses `text` as typed (absolute, "..", "\", ".", relative) and ends the
  // path with a backslash.
  void set_path(const std::string& text);
  // Replaces the drive: by the first letter of `drive` in upper case, or by
  // the server part of a network `drive`. An empty `drive` changes nothing.
  void set_drive(const std::string& drive);
  void set_drive(char letter);
  // `number` 0 is A:, 2 is C:.
  void set_drive(int number);
  // Replaces the directory part, keeping the drive. Empty changes nothing.
  void set_dir(const std::string& dir);
  // Adds the levels of `sub` below the current ones. An empty `sub`, or one
  // that is only a backslash, changes nothing.
  void append_dir(const std::string& sub);
  // Take the drive, the directory part or the whole path of
  // Directory(relative).
  void reset_drive(int relative);
  void reset_dir(int relative);
  void reset_path(int relative);

  // Makes this directory the current drive and directory. 0 on success;
  // -1 with the error number 2 when the path is empty or its drive cannot be
  // selected (a network path, a drive that does not exist), -1 with the
  // host's error number when the directory cannot be entered (the drive
  // then stays selected).
  int make_current() const;

 protected:
  std::string path_;
};

}  // namespace pathlib

#endif  // RIGPRINT_PATHLIB_DIRECTORY_H_

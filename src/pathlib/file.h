// File: a Directory plus a file name in the DOS 8.3 form (at most eight
// characters of base, then a dot and at most three of extension, or no
// extension; empty when no name was given). Only set_name(base, ext) writes
// the name, so those limits always hold.
//
// A copy parses the other's directory text anew, as a Directory built from
// it would, so an empty or relative directory is resolved against the
// current directory; assignment takes the directory text as it is. Both copy
// the name. The text that full_path() hands out is never shared: a copy starts
// with its own, and assignment keeps the target's.
#ifndef RIGPRINT_PATHLIB_FILE_H_
#define RIGPRINT_PATHLIB_FILE_H_

#include <cstdint>
#include <iosfwd>
#include <string>

#include "pathlib/directory.h"

namespace pathlib {

class File : public Directory {
 public:
  // The current directory and no name.
  File();
  // The directory of Directory(other.dir_path()), and other's name. A first
  // level whose name begins with a dot (".OLD\"), which that parse would
  // take for "." and drop, stays a level below the current directory.
  // There is no move constructor: a File moved is copied so.
  File(const File& other);
  // A whole path: split at its last backslash into directory and name.
  // "\ACE" stands in the root of the current drive; a text without a
  // backslash is a name in the current directory.
  explicit File(const std::string& text);
  // A directory given as text (parsed), as a Directory (copied) or as
  // `relative` (see Directory(int)), then set_name(name).
  File(const std::string& dir, const std::string& name);
  File(const Directory& dir, const std::string& name);
  File(int relative, const std::string& name);
  // The same three directory forms, then set_name(base, ext).
  File(const std::string& dir, const std::string& base, const std::string& ext);
  File(const Directory& dir, const std::string& base, const std::string& ext);
  File(int relative, const std::string& base, const std::string& ext);
  // Directory(drive, dir), then set_name(base, ext).
  File(const std::string& drive, const std::string& dir,
       const std::string& base, const std::string& ext);
  // Copies the directory text and the name as they are.
  File& operator=(const File& other) = default;

  // The directory followed by the name, in text this object owns: the
  // reference stays valid until the File is destroyed, and every call
  // rewrites the text it refers to.
  const std::string& full_path() const override;
  const char* full_path_cstr() const override;
  // 1 when the host reports a status for full_path() whose mode word has
  // every bit of `mask`, else 0. A mask of 0 tests existence alone.
  int test(int mask) const override;
  // Creates the missing directory levels, then the file itself, empty: an
  // existing writable file is emptied. 1 when the file could be opened for
  // writing, else 0 (a read-only file is then left as it is).
  int create() override;

  // The name, BASE.EXT.
  std::string name() const;
  // The name before its first dot; the whole name when it has none.
  std::string base() const;
  // The name after its first dot; empty when it has none.
  std::string extension() const;

  // Splits `text` at its last dot into base and extension for
  // set_name(base, ext).
  void set_name(const std::string& text);
  // The name becomes the first 8 characters of `base` (after its last
  // backslash) and, when `ext` has any, a dot and its first 3. An empty
  // `base` changes nothing.
  void set_name(const std::string& base, const std::string& ext);
  void set_base(const std::string& base);
  void set_extension(const std::string& ext);

  // The operations below that take a destination treat two paths as the
  // same file when their texts are equal or when the host finds one file
  // under both (another case, a "." or ".." form, a link). A destination
  // given as a Directory stands for the file of this name in it.

  // Deletes the file. 1 on success; 0 when it is missing, read-only, a
  // directory or a device.
  int remove() const;
  // The DOS attribute word; 0 when the file has no status.
  int attributes() const;
  // Sets the attribute word (the host takes only the read-only bit) and
  // returns the word as it was before: 0 when the file has no status.
  int set_attributes(int attrs) const;
  // The size in bytes, and the status-change, modification and access times
  // in seconds since 1970; 0 when the file has no status.
  std::int32_t size() const;
  std::int32_t changed_time() const;
  std::int32_t modified_time() const;
  std::int32_t accessed_time() const;

  // Copies this file's bytes over `dest`, creating dest and its missing
  // directory levels. 1 on success, and at once when both are the same
  // file. 0 when this file cannot be opened (dest is then not touched) or
  // dest cannot be written (read-only, a directory, unreachable).
  int copy_to(const File& dest) const;
  int copy_to(const Directory& dest) const;
  // Appends this file's bytes to the end of `dest`; a missing dest is
  // created as by copy_to. 1 on success. 0 when both are the same file or
  // this file cannot be opened (nothing is then created or changed), or when
  // dest cannot be written.
  int append_to(const File& dest) const;
  // Moves this file to `dest`: within one drive by rename_to, so never over
  // an existing file; across drives by copy_to and then remove, the source
  // being deleted only after a good copy. 1 on success, and at once when
  // both are the same file; 0 otherwise.
  int move_to(const File& dest) const;
  int move_to(const Directory& dest) const;
  // Renames this file to `dest` on the same drive, after creating dest's
  // missing directory levels. 1 on success, and at once when both are the
  // same file. 0 when dest exists (both are left as they were), lies on
  // another drive, or the host refuses.
  int rename_to(const File& dest) const;
  // Copies this file by copy_to to its own name with the extension BAK (so
  // ACE.STG and ACE.TXT share ACE.BAK). 1 on success.
  int backup() const;
  // Copies the BAK file of this name back over this file by copy_to. 0,
  // touching nothing, when there is no writable backup.
  int restore() const;

 protected:
  // The byte copy under the copying operations: every byte of `in`, to its
  // end, written to `out`, which is then flushed. 1 when all was read and
  // written, an empty input included; 0 when either stream is in a bad state
  // or reading or writing fails.
  static int copy_stream(std::istream& in, std::ostream& out);

 private:
  // Opens this file for reading and only then makes `dest` a writable file
  // and opens it, truncated or, with `append`, at its end; then copies.
  // 0 when either cannot be opened, else copy_stream's result.
  int write_to(const File& dest, bool append) const;

  // The text full_path() returns, owned by one object: copying a File
  // gives the copy a text of its own, and assigning to one keeps its own,
  // so a reference from full_path() stays valid as long as its File lives.
  class OwnText {
   public:
    OwnText() = default;
    OwnText(const OwnText&) {}
    OwnText& operator=(const OwnText&) { return *this; }
    std::string& text() const { return text_; }

   private:
    mutable std::string text_;
  };

  std::string name_;
  OwnText full_text_;
};

}  // namespace pathlib

#endif  // RIGPRINT_PATHLIB_FILE_H_

// File: a Directory plus a file name in the DOS 8.3 form (at most eight
// characters of base, then a dot and at most three of extension, or no
// extension; empty when no name was given). Only set_name(base, ext) writes
// the name, so those limits always hold.
#ifndef RIGPRINT_PATHLIB_FILE_H_
#define RIGPRINT_PATHLIB_FILE_H_

#include <memory>
#include <string>

#include "pathlib/directory.h"

class File : public Directory {
 public:
  // The current directory and no name.
  File();
  // The directory of `other` parsed anew by set_path (so an empty one
  // becomes the current directory), and its name.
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
  // Copies the directory and the name; the text full_path() returned
  // stays this object's own.
  File& operator=(const File& other);

  ~File() override;
  // The directory followed by the name, in text this object owns: the
  // reference stays valid until the File is destroyed, and every call
  // rewrites the text it refers to.
  const std::string& full_path() const override;
  const char* full_path_cstr() const override;
  // 1 when the host reports a status for full_path() whose mode word has
  // every bit of `mask`, else 0. A mask of 0 tests existence alone.
  int test(int mask) const override;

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

 private:
  std::string name_;
  mutable std::unique_ptr<std::string> full_text_;
};

#endif  // RIGPRINT_PATHLIB_FILE_H_

// The operations of File that carry its bytes elsewhere: copying,
// appending, moving, renaming, and the BAK backup. Copying and appending
// open the source before they touch the destination, so a source that
// cannot be read costs no data.
#include <istream>
#include <ostream>

#include "host/host.h"
#include "pathlib/file.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// Read and write permission in the mode word: an existing file that is not
// read-only (or a device).
constexpr int kReadWrite = host::kModeRead | host::kModeWrite;

// True when `a` and `b` name one file: equal texts, or one host file under
// two texts (another case, a "." or ".." form, a link). Copying such a pair
// would empty the file it reads, and moving it would delete the only copy.
bool same_file(const File& a, const File& b) {
  return a.full_path() == b.full_path() ||
         host::same_file(a.full_path(), b.full_path());
}

// The drive a path lies on, for telling a move within one drive from one
// across drives: the letter in upper case ("c:" is "C:"), '\' for a network
// path, and the current drive for a path that has no drive of its own.
char drive_of(const Directory& d) {
  const std::string path = d.dir_path();
  if (path.size() >= 2 && path[1] == ':') return strings::upper(path[0]);
  if (d.is_unc()) return '\\';
  return static_cast<char>('A' + host::current_drive());
}

// Makes `dest` an existing writable file unless it is one: its directory
// levels, then the file, empty. 1 when it is one or could be made one.
int make_writable(const File& dest) {
  if (dest.test(kReadWrite)) return 1;
  // Assignment takes dest's texts as they are; a copy would resolve a
  // relative dest against the current directory.
  File target(kEmptyPath, std::string());
  target = dest;
  return target.create();
}

}  // namespace

int File::copy_stream(std::istream& in, std::ostream& out) {
  if (in.bad() || out.bad()) return 0;
  char buffer[4096];
  while (in.good() && out.good()) {
    in.read(buffer, sizeof buffer);
    out.write(buffer, in.gcount());
  }
  // Writing nothing leaves the output good, so an empty input copies.
  if (!in.eof() || in.bad() || !out.good()) return 0;
  out.flush();
  return out.good() ? 1 : 0;
}

int File::copy_to(const File& dest) const {
  if (same_file(*this, dest)) return 1;
  return write_to(dest, false);
}

int File::copy_to(const Directory& dest) const {
  return copy_to(File(dest.dir_path(), name()));
}

int File::append_to(const File& dest) const {
  // A file appended to itself would be read while it grows.
  if (same_file(*this, dest)) return 0;
  return write_to(dest, true);
}

int File::write_to(const File& dest, bool append) const {
  std::unique_ptr<std::istream> in = host::open_binary_input(full_path());
  if (!in) return 0;
  if (!make_writable(dest)) return 0;
  std::unique_ptr<std::ostream> out =
      host::open_binary_output(dest.full_path(), append);
  if (!out) return 0;
  return copy_stream(*in, *out);
}

int File::move_to(const File& dest) const {
  if (same_file(*this, dest)) return 1;
  if (drive_of(dest) == drive_of(*this)) return rename_to(dest);
  if (!copy_to(dest)) return 0;
  // A copy onto a device (NUL) keeps nothing, so the source must stay.
  if (!dest.test(host::kModeRegular)) return 0;
  return remove();
}

int File::move_to(const Directory& dest) const {
  return move_to(File(dest.dir_path(), name()));
}

int File::rename_to(const File& dest) const {
  if (same_file(*this, dest)) return 1;
  Directory(dest.dir_path()).create();
  return host::rename_file(full_path(), dest.full_path()).failed() ? 0 : 1;
}

int File::backup() const {
  File bak(*this);
  bak.set_extension("BAK");
  return copy_to(bak);
}

int File::restore() const {
  File bak(*this);
  bak.set_extension("BAK");
  if (!bak.test(kReadWrite)) return 0;
  return bak.copy_to(*this);
}

}  // namespace pathlib

// Fuzz target: any text through the construction of Directory and File
// objects and a sequence of their changes, chosen by the input. After each
// step the path model's invariants are checked: a non-empty path ends with
// a backslash; a name has at most 8 characters of base, then, when it has
// an extension, a dot and at most 3 characters; the drive part and the rest
// make up the path; a File's full path is its directory and its name, in
// both of its forms; a copy's full path is that of a Directory built from
// the original's directory text, plus the name, where a first level named
// with a leading dot stays below the current directory. Nothing here
// touches the file system beyond reading the current directory: test(),
// create() and the file operations are not called.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_folder.h"  // require
#include "pathlib/directory.h"
#include "pathlib/file.h"

using pathlib::Directory;
using pathlib::File;

namespace {

using fuzzing::require;

constexpr std::size_t kMaxText = 64;

// At most 8 characters, then nothing or a dot and 1 to 3 characters (the
// base may hold dots of its own, so the split is not simply at a dot).
bool is_8_3(const std::string& name) {
  if (name.size() <= 8) return true;
  for (std::size_t k = name.size() - 4; k <= 8 && k + 1 < name.size(); ++k) {
    if (name[k] == '.' && name.size() - k - 1 <= 3) return true;
  }
  return false;
}

void check_directory(const Directory& d) {
  const std::string path = d.dir_path();
  require(path.empty() || path.back() == '\\',
          "a non-empty path ends with a backslash");
  require(d.drive() + d.dir() == path, "drive() and dir() make up the path");
  require(d.is_unc() == (path.compare(0, 2, "\\\\") == 0 ? 1 : 0),
          "is_unc() tells a path that begins with two backslashes");
}

// The directory a copy of a File whose directory text is `dir` has: that of
// Directory(dir), but for a first level such as ".OLD" (a dot, then a
// character that is not one), which the parser takes for "." and drops: it
// stays, appended to the current directory.
std::string copied_directory(const std::string& dir) {
  const std::string level = dir.substr(0, dir.find('\\'));
  if (level.size() > 1 && level[0] == '.' && level[1] != '.') {
    Directory below;  // the current directory
    below.append_dir(dir);
    return below.dir_path();
  }
  return Directory(dir).dir_path();
}

void check_file(const File& f) {
  check_directory(f);
  const std::string name = f.name();
  require(is_8_3(name), "a name has at most 8 + 3 characters");
  const std::string& full = f.full_path();
  require(full == f.dir_path() + name, "the full path is directory and name");
  require(std::strncmp(f.full_path_cstr(), full.c_str(), full.size() + 1) == 0,
          "both forms of the full path hold the same text");
  require(File(f).full_path() == copied_directory(f.dir_path()) + name,
          "a copy's full path is its directory text parsed anew and the name");
  File assigned;
  assigned = f;
  require(assigned.full_path() == full, "an assigned File has the same path");
  const std::string base = f.base();
  const std::string ext = f.extension();
  require(name.compare(0, base.size(), base) == 0, "the base begins the name");
  require(ext.empty() || name == base + "." + ext,
          "base, dot and extension make up the name");
}

std::string text(FuzzedDataProvider& in) {
  return in.ConsumeRandomLengthString(kMaxText);
}

// The current directory or the empty path, for the reset_ functions.
int relative(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? pathlib::kCurrentDirectory : pathlib::kEmptyPath;
}

// Builds a Directory in one of its forms of construction.
Directory make_directory(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return Directory();
    case 1: return Directory(in.ConsumeIntegral<int>());
    case 2: return Directory(text(in));
    default: {
      std::string drive = text(in);
      return Directory(drive, text(in));
    }
  }
}

// Builds a File in one of its forms of construction.
File make_file(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 8)) {
    case 0: return File();
    case 1: return File(text(in));
    case 2: {
      std::string dir = text(in);
      return File(dir, text(in));
    }
    case 3: {
      Directory dir = make_directory(in);
      return File(dir, text(in));
    }
    case 4: {
      int relative = in.ConsumeIntegral<int>();
      return File(relative, text(in));
    }
    case 5: {
      std::string dir = text(in);
      std::string base = text(in);
      return File(dir, base, text(in));
    }
    case 6: {
      Directory dir = make_directory(in);
      std::string base = text(in);
      return File(dir, base, text(in));
    }
    case 7: {
      int relative = in.ConsumeIntegral<int>();
      std::string base = text(in);
      return File(relative, base, text(in));
    }
    default: {
      std::string drive = text(in);
      std::string dir = text(in);
      std::string base = text(in);
      return File(drive, dir, base, text(in));
    }
  }
}

// Applies one change of Directory, chosen by the input, to `d`.
void change_directory(FuzzedDataProvider& in, Directory& d) {
  switch (in.ConsumeIntegralInRange(0, 10)) {
    case 0: d.set_path(text(in)); break;
    case 1: d.set_drive(text(in)); break;
    case 2: d.set_drive(in.ConsumeIntegral<char>()); break;
    // Drive numbers: 0 is A:; a byte's range goes well past Z:.
    case 3:
      d.set_drive(static_cast<int>(in.ConsumeIntegral<std::uint8_t>()));
      break;
    case 4: d.set_dir(text(in)); break;
    case 5: d.append_dir(text(in)); break;
    case 6: d.reset_drive(relative(in)); break;
    case 7: d.reset_dir(relative(in)); break;
    case 8: d.reset_path(relative(in)); break;
    case 9: d.use_current(); break;
    default: (void)d.component(in.ConsumeIntegral<int>()); break;
  }
}

// Applies one change of File, or of its Directory part, to `f`.
void change_file(FuzzedDataProvider& in, File& f) {
  switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: f.set_name(text(in)); break;
    case 1: {
      std::string base = text(in);
      f.set_name(base, text(in));
      break;
    }
    case 2: f.set_base(text(in)); break;
    case 3: f.set_extension(text(in)); break;
    case 4: f = File(f); break;
    case 5: f = make_file(in); break;
    default: change_directory(in, f); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider in(data, size);
  Directory d = make_directory(in);
  File f = make_file(in);
  check_directory(d);
  check_file(f);
  while (in.remaining_bytes() > 0) {
    if (in.ConsumeBool()) {
      change_directory(in, d);
    } else {
      change_file(in, f);
    }
    check_directory(d);
    check_file(f);
  }
  return 0;
}

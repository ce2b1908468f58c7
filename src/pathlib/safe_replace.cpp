#include "pathlib/safe_replace.h"

#include <cerrno>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

#include "host/host.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// How many temporary names are tried before giving up on finding a free one.
constexpr int kNameTries = 100;

// The folder part of `path` with its final backslash ("TRACKS\NAZ\"), or its
// drive ("C:") or nothing for a bare name.
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos) return path.substr(0, slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  return std::string();
}

std::string name_of(const std::string& path) {
  return path.substr(folder_of(path).size());
}

// `path` with its name spelled as the host stores it, when anything is there.
std::string as_stored(const std::string& path) {
  std::optional<std::string> name = host::stored_name(path);
  return name ? folder_of(path) + *name : path;
}

// A name for a temporary file in `folder`: ~RT, five hexadecimal digits and
// .TMP, a valid DOS name that no setup or backup has.
std::string temporary_name(const std::string& folder) {
  static std::mt19937 engine{std::random_device{}()};
  static const char kDigits[] = "0123456789ABCDEF";
  unsigned value = engine();
  std::string name = "~RT";
  for (int i = 0; i < 5; ++i, value >>= 4) name += kDigits[value & 0xF];
  return folder + name + ".TMP";
}

// What is at a path, as far as these operations care.
enum class Kind { kNothing, kFile, kReadOnlyFile, kOther };

Kind kind_of(const std::string& path) {
  std::optional<host::Status> status = host::status(path);
  if (!status) {
    // A link that points nowhere has no status but takes the name.
    return host::stored_name(path) ? Kind::kOther : Kind::kNothing;
  }
  if ((status->mode & host::kModeRegular) == 0) return Kind::kOther;
  return (status->mode & host::kModeWrite) ? Kind::kFile : Kind::kReadOnlyFile;
}

// True when `folder` (a folder part from folder_of) is an existing
// directory; the empty text is the current one.
bool folder_exists(const std::string& folder) {
  if (folder.empty()) return true;
  std::optional<host::Status> status = host::status(folder);
  return status && (status->mode & host::kModeDirectory) != 0;
}

// True when the folder of `path`, a name as stored, holds another entry
// whose name equals it when the letters a to z are compared without case.
bool has_case_twin(const std::string& path) {
  const std::string folder = folder_of(path);
  const std::string name = name_of(path);
  const std::string upper = strings::upper_case(name);
  bool twin = false;
  host::enumerate(folder.empty() ? "." : folder, [&](const std::string& entry) {
    twin = entry != name && strings::upper_case(entry) == upper;
    return !twin;
  });
  return twin;
}

bool same_file(const std::string& a, const std::string& b) {
  return a == b || host::same_file(a, b);
}

Result failure(Outcome outcome, int error = 0) {
  Result result;
  result.outcome = outcome;
  result.error = error;
  return result;
}

// Copies the bytes of `in` to `out` until `in` ends or either fails; the
// caller tells which from the streams' states.
void copy_bytes(std::istream& in, std::ostream& out) {
  char buffer[4096];
  while (in && out) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0) out.write(buffer, in.gcount());
  }
}

// True when `source` can be opened and read to its end, as a copy reads it.
// Otherwise false, with its error number in `error`.
bool readable(const std::string& source, int* error) {
  std::unique_ptr<std::istream> in = host::open_binary_input(source);
  if (!in) {
    *error = host::error_number();
    return false;
  }
  char buffer[4096];
  while (in->read(buffer, sizeof buffer)) {
  }
  if (in->eof() && !in->bad()) return true;
  *error = host::error_number();
  return false;
}

// Writes the bytes of `source` to a new temporary file in `folder` and puts
// them on the disk. kDone with the file's path in `temp`; otherwise
// kSourceUnreadable or kWriteFailed, with the error number in `error` and
// nothing left behind.
Outcome write_temporary(const std::string& source, const std::string& folder,
                        std::string* temp, int* error) {
  std::unique_ptr<std::istream> in = host::open_binary_input(source);
  if (!in) {
    *error = host::error_number();
    return Outcome::kSourceUnreadable;
  }
  std::unique_ptr<std::ostream> out;
  for (int i = 0; i < kNameTries && !out; ++i) {
    *temp = temporary_name(folder);
    out = host::create_binary_output(*temp);
    if (!out && host::error_number() != EEXIST) break;
  }
  if (!out) {
    *error = host::error_number();
    return Outcome::kWriteFailed;
  }
  copy_bytes(*in, *out);
  bool wrote = out->good();
  bool read = in->eof() && !in->bad();
  *error = host::error_number();
  if (host::close_output(std::move(out)) != 0 && wrote) {
    wrote = false;
    *error = host::error_number();
  }
  if (read && wrote) {
    *error = 0;
    return Outcome::kDone;
  }
  host::remove_file(*temp);
  return wrote ? Outcome::kSourceUnreadable : Outcome::kWriteFailed;
}

// The renames of one operation, kept so that they can be undone.
class Renames {
 public:
  // Renames `from` to `to`, never over an existing name. True on success;
  // otherwise the error number is kept for error().
  bool rename(const std::string& from, const std::string& to) {
    if (host::rename_file(from, to) != 0) {
      error_ = host::error_number();
      return false;
    }
    done_.push_back({from, to});
    return true;
  }

  // Renames `from` to a free temporary name in its folder: that name, or
  // empty when it failed.
  std::string rename_to_temporary(const std::string& from) {
    for (int i = 0; i < kNameTries; ++i) {
      std::string temp = temporary_name(folder_of(from));
      if (rename(from, temp)) return temp;
      if (error_ != EEXIST) break;
    }
    return std::string();
  }

  // The error number of the rename that failed.
  int error() const { return error_; }

  // Undoes every rename done, the last first. True when all were undone;
  // otherwise the undoing stops at the first that fails, and `stranded`
  // tells where the bytes of each name not yet restored are.
  bool undo(std::vector<Stranded>* stranded) {
    while (!done_.empty()) {
      const Rename& last = done_.back();
      if (host::rename_file(last.to, last.from) != 0) break;
      done_.pop_back();
    }
    for (const Rename& step : done_) stranded->push_back({step.to, step.from});
    return done_.empty();
  }

 private:
  struct Rename {
    std::string from;
    std::string to;
  };
  std::vector<Rename> done_;
  int error_ = 0;
};

// The result of a rename that failed: the earlier ones undone (kStepFailed)
// or not all of them (kUndoFailed), and the new bytes in `temp`, when there
// are any, removed (they are a copy of a source that is still there).
Result step_failed(Renames* renames, Result result, const std::string& temp) {
  result.error = renames->error();
  result.outcome = renames->undo(&result.stranded) ? Outcome::kStepFailed
                                                   : Outcome::kUndoFailed;
  if (!temp.empty()) host::remove_file(temp);
  return result;
}

// The checks that a file to be replaced or swapped, and its backup, pass
// before anything is touched: kDone, with `path` as stored in `file` and its
// backup's path in `result.backup`; otherwise the outcome that refuses it.
// A missing backup is refused only when `need_backup` is set.
Result check_file_and_backup(const std::string& path, bool need_backup,
                             std::string* file) {
  switch (kind_of(path)) {
    case Kind::kNothing: return failure(Outcome::kMissing);
    case Kind::kOther: return failure(Outcome::kNotAFile);
    case Kind::kReadOnlyFile: return failure(Outcome::kReadOnly);
    case Kind::kFile: break;
  }
  *file = as_stored(path);
  Result result;
  result.backup = backup_path(*file);
  if (strings::upper_case(name_of(result.backup)) ==
          strings::upper_case(name_of(*file)) ||
      host::same_file(result.backup, *file)) {
    result.outcome = Outcome::kIsBackup;
    return result;
  }
  // The renames take each name away and give it again.
  if (has_case_twin(*file) || has_case_twin(result.backup)) {
    result.outcome = Outcome::kCaseTwin;
    return result;
  }
  switch (kind_of(result.backup)) {
    case Kind::kNothing:
      if (need_backup) result.outcome = Outcome::kNoBackup;
      break;
    case Kind::kFile: break;
    case Kind::kReadOnlyFile:
    case Kind::kOther: result.outcome = Outcome::kBackupNotWritable; break;
  }
  return result;
}

}  // namespace

std::string backup_path(const std::string& path) {
  std::string name = name_of(path);
  std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  return as_stored(folder_of(path) + strings::upper_case(base) + ".BAK");
}

Result copy_to_new(const std::string& source, const std::string& dest,
                   bool dry_run) {
  if (same_file(source, dest)) return failure(Outcome::kSameFile);
  switch (kind_of(dest)) {
    case Kind::kNothing: break;
    case Kind::kFile:
    case Kind::kReadOnlyFile: return failure(Outcome::kExists);
    case Kind::kOther:
      // A device, a directory, or a link that points nowhere.
      return failure(host::status(dest) ? Outcome::kNotAFile
                                        : Outcome::kExists);
  }
  int error = 0;
  if (dry_run) {
    if (!readable(source, &error)) {
      return failure(Outcome::kSourceUnreadable, error);
    }
    // The real run would fail to create its temporary file there.
    if (!folder_exists(folder_of(dest))) {
      return failure(Outcome::kWriteFailed, ENOENT);
    }
    return Result();
  }
  std::string temp;
  Outcome written = write_temporary(source, folder_of(dest), &temp, &error);
  if (written != Outcome::kDone) return failure(written, error);
  if (host::rename_file(temp, dest) != 0) {
    error = host::error_number();
    host::remove_file(temp);
    // Something took the name since it was looked at.
    return failure(error == EEXIST ? Outcome::kExists : Outcome::kStepFailed,
                   error);
  }
  return Result();
}

Result replace_keeping_backup(const std::string& source,
                              const std::string& dest, bool dry_run) {
  if (same_file(source, dest)) return failure(Outcome::kSameFile);
  std::string file;
  Result result = check_file_and_backup(dest, false, &file);
  if (result.outcome != Outcome::kDone) return result;
  bool backup_exists = kind_of(result.backup) != Kind::kNothing;
  if (dry_run) {
    if (!readable(source, &result.error)) {
      result.outcome = Outcome::kSourceUnreadable;
    }
    return result;
  }

  // 1. The new bytes, whole, under a temporary name.
  std::string temp;
  result.outcome =
      write_temporary(source, folder_of(file), &temp, &result.error);
  if (result.outcome != Outcome::kDone) return result;

  Renames renames;
  // 2. An older backup out of the way, kept until the new one is in place.
  std::string older;
  if (backup_exists) {
    older = renames.rename_to_temporary(result.backup);
    if (older.empty()) return step_failed(&renames, result, temp);
  }
  // 3. The file becomes its backup; 4. the new bytes take its name.
  if (!renames.rename(file, result.backup) || !renames.rename(temp, file)) {
    return step_failed(&renames, result, temp);
  }
  // 5. The older backup is superseded.
  if (!older.empty() && host::remove_file(older) != 0) {
    result.outcome = Outcome::kLeftOver;
    result.error = host::error_number();
    result.stranded.push_back({older, result.backup});
  }
  return result;
}

Result swap_with_backup(const std::string& path, bool dry_run) {
  std::string file;
  Result result = check_file_and_backup(path, true, &file);
  if (result.outcome != Outcome::kDone || dry_run) return result;

  Renames renames;
  // 1. The file out of the way; 2. the backup takes its name; 3. the file
  // takes the backup's.
  std::string temp = renames.rename_to_temporary(file);
  if (temp.empty() || !renames.rename(result.backup, file) ||
      !renames.rename(temp, result.backup)) {
    return step_failed(&renames, result, std::string());
  }
  return result;
}

}  // namespace pathlib

#include "pathlib/file.h"

#include "host/host.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// `dir` as a copy hands it to set_path. The parser takes a text that begins
// with a dot and then a character other than a dot or a backslash for the
// current directory itself; a first level named so (".OLD\") is put behind
// ".\" to stay a level below it.
std::string as_parsed_by_copy(const std::string& dir) {
  const std::string level = strings::substring(dir, 0, dir.find('\\'));
  if (level.size() > 1 && level[0] == '.' && level[1] != '.') {
    return ".\\" + dir;
  }
  return dir;
}

}  // namespace

File::File() = default;

File::File(const File& other)
    : Directory(as_parsed_by_copy(other.dir_path())), name_(other.name_) {}

File::File(const std::string& text) {
  std::size_t last = text.rfind('\\');
  if (last == std::string::npos) {
    set_name(text);
    return;
  }
  // "\ACE": the directory text before the backslash is empty, but the
  // backslash itself names the root, as DOS takes it.
  set_path(last == 0 ? "\\" : strings::substring(text, 0, last));
  set_name(strings::substring(text, last + 1));
}

File::File(const std::string& dir, const std::string& name) : Directory(dir) {
  set_name(name);
}

File::File(const Directory& dir, const std::string& name) : Directory(dir) {
  set_name(name);
}

File::File(int relative, const std::string& name) : Directory(relative) {
  set_name(name);
}

File::File(const std::string& dir, const std::string& base,
           const std::string& ext)
    : Directory(dir) {
  set_name(base, ext);
}

File::File(const Directory& dir, const std::string& base,
           const std::string& ext)
    : Directory(dir) {
  set_name(base, ext);
}

File::File(int relative, const std::string& base, const std::string& ext)
    : Directory(relative) {
  set_name(base, ext);
}

File::File(const std::string& drive, const std::string& dir,
           const std::string& base, const std::string& ext)
    : Directory(drive, dir) {
  set_name(base, ext);
}

const std::string& File::full_path() const {
  std::string& text = full_text_.text();
  text = path_ + name_;
  return text;
}

const char* File::full_path_cstr() const { return full_path().c_str(); }

int File::test(int mask) const {
  std::optional<host::Status> status = host::status(full_path());
  if (!status) return 0;
  return (status->mode & mask) == mask ? 1 : 0;
}

std::string File::name() const { return name_; }

std::string File::base() const {
  return strings::substring(name_, 0, name_.find('.'));
}

std::string File::extension() const {
  std::size_t dot = name_.find('.');
  return dot == std::string::npos ? std::string()
                                  : strings::substring(name_, dot + 1);
}

void File::set_name(const std::string& text) {
  std::size_t dot = text.rfind('.');
  if (dot == std::string::npos) {
    set_name(text, std::string());
  } else {
    set_name(strings::substring(text, 0, dot),
             strings::substring(text, dot + 1));
  }
}

void File::set_name(const std::string& base, const std::string& ext) {
  if (base.empty()) return;
  std::size_t slash = base.rfind('\\');
  std::string b =
      slash == std::string::npos ? base : strings::substring(base, slash + 1);
  std::string e = ext;
  if (strings::first_char(e) != '.') e = "." + e;
  name_ = strings::substring(b, 0, 8);
  if (e.size() > 1) name_ += strings::substring(e, 0, 4);
}

void File::set_base(const std::string& base) { set_name(base, extension()); }

void File::set_extension(const std::string& ext) { set_name(base(), ext); }

}  // namespace pathlib

#include "pathlib/directory.h"

#include "host/host.h"
#include "pathlib/file.h"
#include "strings/string_utils.h"

namespace pathlib {

namespace {

// Upper-cases the letters a to z only, whatever the locale.

bool begins_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

Directory::Directory() { use_current(); }

Directory::Directory(int relative) {
  if (relative == kCurrentDirectory) use_current();
}

Directory::Directory(const std::string& text) { set_path(text); }

Directory::Directory(const std::string& drive, const std::string& dir) {
  use_current();
  set_drive(drive);
  set_dir(dir);
}

Directory::~Directory() = default;

const std::string& Directory::full_path() const { return path_; }

const char* Directory::full_path_cstr() const { return path_.c_str(); }

int Directory::test(int mask) const {
  // The null device answers in every existing directory, and in none that
  // is missing: its status tells whether the directory is there.
  return File(dir_path(), "NUL").test(mask);
}

std::string Directory::drive() const {
  return strings::substring(path_, 0, path_.find('\\', 2));
}

std::string Directory::dir() const {
  return strings::substring(path_, drive().size());
}

std::string Directory::dir_path() const { return path_; }

std::string Directory::component(int n) const {
  if (n == 0) return drive();
  std::string t = dir();
  std::size_t pos = 0;
  for (int passed = 0; passed < n && pos < t.size(); ++pos) {
    if (t[pos] == '\\') ++passed;
  }
  return strings::substring(t, pos, t.find('\\', pos) - pos);
}

int Directory::is_unc() const { return begins_with(path_, "\\\\") ? 1 : 0; }

int Directory::use_current() {
  std::optional<std::string> current = host::current_directory();
  if (!current) return -1;
  path_ = *current;
  if (path_.size() > 3) path_ += '\\';
  return 0;
}

void Directory::set_path(const std::string& text) {
  if (text.size() >= 2 && (text[1] == ':' || begins_with(text, "\\\\"))) {
    path_ = text;
  } else if (begins_with(text, "\\")) {
    path_ = std::string(1, static_cast<char>('A' + host::current_drive())) +
            ":" + text;
  } else if (begins_with(text, ".") && !begins_with(text, "..")) {
    // Beginning with "." but not "..": the current directory, followed by
    // what comes after a leading ".\".
    use_current();
    if (begins_with(text, ".\\")) path_ += strings::substring(text, 2);
  } else {
    // Any other relative path, ".." included, is kept behind the current
    // directory as given.
    use_current();
    path_ += text;
  }
  if (strings::last_char(path_) != '\\') path_ += '\\';
}

void Directory::set_drive(const std::string& drive) {
  if (drive.empty()) return;
  if (path_.empty()) path_ = "X:\\";
  path_ = strings::substring(path_, 2);
  if (strings::first_char(path_) != '\\')
    path_ = strings::substring(path_, path_.find('\\'));
  // Nothing left after the drive part (the path was \\ or X\): the path
  // stands for the root, so that it still ends with a backslash.
  if (path_.empty()) path_ = "\\";
  if (begins_with(drive, "\\\\")) {
    path_ = strings::substring(drive, 0, drive.find('\\', 2)) + path_;
  } else {
    path_ = std::string(1, strings::upper(drive[0])) + ":" + path_;
  }
}

void Directory::set_drive(char letter) { set_drive(std::string(1, letter)); }

void Directory::set_drive(int number) {
  set_drive(static_cast<char>('A' + number));
}

void Directory::set_dir(const std::string& dir) {
  if (dir.empty()) return;
  if (path_.empty()) set_drive(host::current_drive());
  std::string t = dir;
  if (t[0] != '\\') t = "\\" + t;
  set_path(drive() + t);
}

void Directory::append_dir(const std::string& sub) {
  std::string t = begins_with(sub, "\\") ? strings::substring(sub, 1) : sub;
  if (t.empty()) return;
  path_ += t;
  if (strings::last_char(t) != '\\') path_ += '\\';
}

void Directory::reset_drive(int relative) {
  set_drive(Directory(relative).drive());
}

void Directory::reset_dir(int relative) { set_dir(Directory(relative).dir()); }

void Directory::reset_path(int relative) {
  set_path(Directory(relative).dir_path());
}

}  // namespace pathlib

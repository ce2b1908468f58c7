// A test double of the write path's disk (pathlib/disk.h): every call goes
// to the host's, and the calls that change something on the disk are
// counted, so that a test can make the Nth of them fail, touching nothing,
// or end the process at its entry, as a kill or a power cut would, and then
// look at what the disk holds. It can also play a host without the
// exchange of two names, a file system without second names (hard links),
// and a folder the user may not write.
#ifndef RIGPRINT_PATHLIB_FAULTY_DISK_H_
#define RIGPRINT_PATHLIB_FAULTY_DISK_H_

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pathlib/disk.h"

class FaultyDisk : public pathlib::Disk {
 public:
  // The exit status of a process ended by die_at.
  static constexpr int kDied = 99;

  // The `n`th changing call from now on (1 the next) fails with `error`;
  // 0 lifts it.
  void fail_at(int n, int error = EIO) {
    fail_at_ = n == 0 ? 0 : changes_ + n;
    error_ = error;
    die_ = false;
  }

  // The process ends (std::_Exit(kDied)) at the entry of the `n`th
  // changing call from now on.
  void die_at(int n) {
    fail_at(n);
    die_ = true;
  }

  // How many changing calls were made.
  int changes() const { return changes_; }

  bool no_exchange = false;  // exchange_files says ENOTSUP
  bool no_links = false;     // link_file says ENOTSUP
  bool read_only = false;    // may_write says no

  std::optional<host::Status> status(const std::string& path) override {
    return host().status(path);
  }
  std::optional<std::int64_t> modified_time(const std::string& path) override {
    return host().modified_time(path);
  }
  std::optional<std::string> stored_name(const std::string& path) override {
    return host().stored_name(path);
  }
  bool enumerate(
      const std::string& folder,
      const std::function<bool(const std::string& name)>& visit) override {
    return host().enumerate(folder, visit);
  }
  bool same_file(const std::string& a, const std::string& b) override {
    return host().same_file(a, b);
  }
  bool has_case_twin(const std::string& path) override {
    return host().has_case_twin(path);
  }
  bool may_write(const std::string& path) override {
    return !read_only && host().may_write(path);
  }
  bool is_symbolic_link(const std::string& path) override {
    return host().is_symbolic_link(path);
  }
  std::unique_ptr<std::istream> open_input(const std::string& path) override {
    return host().open_input(path);
  }
  std::unique_ptr<std::ostream> create_locked_output(
      const std::string& path) override {
    if (fault()) return nullptr;
    return host().create_locked_output(path);
  }
  int sync_output(std::ostream& out) override {
    return fault() ? -1 : host().sync_output(out);
  }
  int copy_permissions(std::ostream& out, const std::string& model) override {
    return fault() ? -1 : host().copy_permissions(out, model);
  }
  std::shared_ptr<void> lock_file(const std::string& path) override {
    return host().lock_file(path);
  }
  int link_file(const std::string& from, const std::string& to) override {
    if (fault()) return -1;
    if (no_links) return refuse(ENOTSUP);
    return host().link_file(from, to);
  }
  int rename_file(const std::string& from, const std::string& to) override {
    return fault() ? -1 : host().rename_file(from, to);
  }
  int replace_file(const std::string& from, const std::string& to) override {
    return fault() ? -1 : host().replace_file(from, to);
  }
  int exchange_files(const std::string& a, const std::string& b) override {
    if (fault()) return -1;
    if (no_exchange) return refuse(ENOTSUP);
    return host().exchange_files(a, b);
  }
  int remove_file(const std::string& path) override {
    return fault() ? -1 : host().remove_file(path);
  }
  int remove_if_abandoned(const std::string& path) override {
    return fault() ? -1 : host().remove_if_abandoned(path);
  }
  int sync_folder(const std::string& path) override {
    return fault() ? -1 : host().sync_folder(path);
  }
  int error_number() override { return host().error_number(); }

 private:
  static pathlib::Disk& host() { return pathlib::host_disk(); }

  // Counts a changing call: true when it is to fail (the error number
  // set); never returns when it is to end the process.
  bool fault() {
    if (++changes_ != fail_at_) return false;
    if (die_) std::_Exit(kDied);
    return refuse(error_) != 0;
  }

  static int refuse(int error) {
    host::set_error_number(error);
    return -1;
  }

  int changes_ = 0;
  int fail_at_ = 0;
  int error_ = EIO;
  bool die_ = false;
};

#endif  // RIGPRINT_PATHLIB_FAULTY_DISK_H_

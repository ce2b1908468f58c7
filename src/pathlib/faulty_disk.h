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
  std::unique_ptr<std::istream> open_input(const std::string& path,
                                           host::Error* error) override {
    return host().open_input(path, error);
  }
  std::unique_ptr<std::ostream> create_locked_output(
      const std::string& path, host::Error* error) override {
    if (const host::Error fault = next_change("create"); fault.failed()) {
      if (error != nullptr) *error = fault;
      return nullptr;
    }
    return host().create_locked_output(path, error);
  }
  host::Error sync_output(std::ostream& out) override {
    const host::Error fault = next_change("sync");
    return fault.failed() ? fault : host().sync_output(out);
  }
  host::Error copy_permissions(std::ostream& out,
                               const std::string& model) override {
    const host::Error fault = next_change("copy permissions");
    return fault.failed() ? fault : host().copy_permissions(out, model);
  }
  std::shared_ptr<void> lock_file(const std::string& path) override {
    return host().lock_file(path);
  }
  host::Error link_file(const std::string& from,
                        const std::string& to) override {
    const host::Error fault = next_change("link");
    if (fault.failed()) return fault;
    if (no_links) return host::Error{ENOTSUP, "link"};
    return host().link_file(from, to);
  }
  host::Error rename_file(const std::string& from,
                          const std::string& to) override {
    const host::Error fault = next_change("rename");
    return fault.failed() ? fault : host().rename_file(from, to);
  }
  host::Error replace_file(const std::string& from,
                           const std::string& to) override {
    const host::Error fault = next_change("replace");
    return fault.failed() ? fault : host().replace_file(from, to);
  }
  host::Error exchange_files(const std::string& a,
                             const std::string& b) override {
    const host::Error fault = next_change("exchange");
    if (fault.failed()) return fault;
    if (no_exchange) return host::Error{ENOTSUP, "exchange"};
    return host().exchange_files(a, b);
  }
  int remove_file(const std::string& path) override {
    return next_change("remove").failed() ? -1 : host().remove_file(path);
  }
  int remove_if_abandoned(const std::string& path) override {
    return next_change("remove").failed() ? -1
                                          : host().remove_if_abandoned(path);
  }
  host::Error sync_folder(const std::string& path) override {
    const host::Error fault = next_change("sync folder");
    return fault.failed() ? fault : host().sync_folder(path);
  }

 private:
  static pathlib::Disk& host() { return pathlib::host_disk(); }

  // Counts a changing call, doing `doing`: the error it is to fail with
  // (none when it is not to fail); never returns when it is to end the
  // process.
  host::Error next_change(const char* doing) {
    if (++changes_ != fail_at_) return host::Error();
    if (die_) std::_Exit(kDied);
    return host::Error{error_, doing};
  }

  int changes_ = 0;
  int fail_at_ = 0;
  int error_ = EIO;
  bool die_ = false;
};

#endif  // RIGPRINT_PATHLIB_FAULTY_DISK_H_

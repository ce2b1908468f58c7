/*
 * Passes each file call of the Disk interface straight to the host layer, adding no check, retry
 * or state of its own. The class is hidden in an unnamed namespace, so other code reaches it
 * through host_disk(), as FaultyDisk does for the calls it lets through. Arguments and results
 * cross unchanged, which leaves errors and ownership exactly as the host call gives them.
 */
#include "pathlib/disk.h"

namespace pathlib {

namespace {

class HostDisk : public Disk {
 public:
  std::optional<host::Status> status(const std::string& path) override {
    // The host:: prefix matters here and below: a bare status(path) would find this member first
    // and call itself without end.
    return host::status(path);
  }
  std::optional<std::int64_t> modified_time(const std::string& path) override {
    return host::modified_time(path);
  }
  std::optional<std::string> stored_name(const std::string& path) override {
    return host::stored_name(path);
  }
  bool enumerate(
      const std::string& folder,
      const std::function<bool(const std::string& name)>& visit) override {
    return host::enumerate(folder, visit);
  }
  bool same_file(const std::string& a, const std::string& b) override {
    return host::same_file(a, b);
  }
  bool has_case_twin(const std::string& path) override {
    return host::has_case_twin(path);
  }
  bool may_write(const std::string& path) override {
    return host::may_write(path);
  }
  bool is_symbolic_link(const std::string& path) override {
    return host::is_symbolic_link(path);
  }
  std::unique_ptr<std::istream> open_input(const std::string& path,
                                           host::Error* error) override {
    // The one call whose host name differs. The stream belongs to the caller, and `error` is
    // handed on as it came, null included.
    return host::open_binary_input(path, error);
  }
  std::unique_ptr<std::ostream> create_locked_output(
      const std::string& path, host::Error* error) override {
    return host::create_locked_output(path, error);
  }
  host::Error sync_output(std::ostream& out) override {
    return host::sync_output(out);
  }
  host::Error copy_permissions(std::ostream& out,
                               const std::string& model) override {
    return host::copy_permissions(out, model);
  }
  std::shared_ptr<void> lock_file(const std::string& path) override {
    return host::lock_file(path);
  }
  host::Error link_file(const std::string& from,
                        const std::string& to) override {
    return host::link_file(from, to);
  }
  host::Error rename_file(const std::string& from,
                          const std::string& to) override {
    return host::rename_file(from, to);
  }
  host::Error replace_file(const std::string& from,
                           const std::string& to) override {
    return host::replace_file(from, to);
  }
  host::Error exchange_files(const std::string& a,
                             const std::string& b) override {
    return host::exchange_files(a, b);
  }
  int remove_file(const std::string& path) override {
    // The result is a plain int, not a host::Error; FaultyDisk reports its own failures here as
    // -1.
    return host::remove_file(path);
  }
  int remove_if_abandoned(const std::string& path) override {
    return host::remove_if_abandoned(path);
  }
  host::Error sync_folder(const std::string& path) override {
    return host::sync_folder(path);
  }
};

}  // namespace

Disk& host_disk() {
  // Built on the first call, which C++ makes safe between threads, so static initialisers
  // elsewhere can use it too. Every caller shares this one object, which works because it has no
  // fields.
  static HostDisk disk;
  return disk;
}

}  // namespace pathlib

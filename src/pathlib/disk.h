// The file calls the write path makes (write_path.h), as one small
// interface: the program uses the host layer's calls through host_disk();
// tests put a double in its place that fails a call, or ends the process at
// a chosen one, to show that no byte is lost whatever happens between two
// calls. Each call is the host layer's call of that name (host/host.h),
// with its contract and its result on failure: a call that can fail in more
// than one way gives the host::Error that says how.
#ifndef RIGPRINT_PATHLIB_DISK_H_
#define RIGPRINT_PATHLIB_DISK_H_

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "host/host.h"

namespace pathlib {

class Disk {
 public:
  virtual ~Disk() = default;

  // What is there, and its name as stored.
  virtual std::optional<host::Status> status(const std::string& path) = 0;
  virtual std::optional<std::int64_t> modified_time(
      const std::string& path) = 0;
  virtual std::optional<std::string> stored_name(const std::string& path) = 0;
  virtual bool enumerate(
      const std::string& folder,
      const std::function<bool(const std::string& name)>& visit) = 0;
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  virtual bool has_case_twin(const std::string& path) = 0;
  virtual bool may_write(const std::string& path) = 0;
  virtual bool is_symbolic_link(const std::string& path) = 0;

  // Reading and writing; open_input is host::open_binary_input.
  virtual std::unique_ptr<std::istream> open_input(const std::string& path,
                                                   host::Error* error) = 0;
  virtual std::unique_ptr<std::ostream> create_locked_output(
      const std::string& path, host::Error* error) = 0;
  virtual host::Error sync_output(std::ostream& out) = 0;
  virtual host::Error copy_permissions(std::ostream& out,
                                       const std::string& model) = 0;
  virtual std::shared_ptr<void> lock_file(const std::string& path) = 0;

  // Names.
  virtual host::Error link_file(const std::string& from,
                                const std::string& to) = 0;
  virtual host::Error rename_file(const std::string& from,
                                  const std::string& to) = 0;
  virtual host::Error replace_file(const std::string& from,
                                   const std::string& to) = 0;
  virtual host::Error exchange_files(const std::string& a,
                                     const std::string& b) = 0;
  virtual int remove_file(const std::string& path) = 0;
  virtual int remove_if_abandoned(const std::string& path) = 0;
  virtual host::Error sync_folder(const std::string& path) = 0;
};

// The host layer's calls.
Disk& host_disk();

}  // namespace pathlib

#endif  // RIGPRINT_PATHLIB_DISK_H_

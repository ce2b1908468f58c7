// The operations of File on the file itself: creating it empty, deleting
// it, and reading its attribute word, size and times.
#include <optional>

#include "host/host.h"
#include "pathlib/file.h"

namespace pathlib {

namespace {

// One field of the status of `file`; 0 when it has no status.
std::int32_t status_field(const File& file, std::int32_t host::Status::*field) {
  std::optional<host::Status> status = host::status(file.full_path());
  return status ? (*status).*field : 0;
}

}  // namespace

int File::create() {
  // The directory's levels first; whether they could be made is told by
  // opening the file.
  Directory::create();
  std::unique_ptr<std::ostream> out =
      host::open_binary_output(full_path(), false);
  return out && out->good() ? 1 : 0;
}

int File::remove() const { return host::remove_file(full_path()) == 0 ? 1 : 0; }

int File::attributes() const { return host::attributes(full_path()); }

int File::set_attributes(int attrs) const {
  int old = attributes();
  host::set_attributes(full_path(), attrs);
  return old;
}

std::int32_t File::size() const {
  return status_field(*this, &host::Status::size);
}

std::int32_t File::changed_time() const {
  return status_field(*this, &host::Status::changed_time);
}

std::int32_t File::modified_time() const {
  return status_field(*this, &host::Status::modified_time);
}

std::int32_t File::accessed_time() const {
  return status_field(*this, &host::Status::accessed_time);
}

}  // namespace pathlib

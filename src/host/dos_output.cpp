/*
 * Writes buffered output through write_some and keeps the first error for good: after it sync
 * writes nothing more, and finish and put_on_disk report it. The file is closed once, by finish or
 * close_at_end, whichever comes first. The free functions find the buffer behind a stream and also
 * report a failure that only the stream knows of.
 */
#include "host/dos_output.h"

#include <cerrno>
#include <memory>

#include "host/host.h"
#include "host/host_internal.h"
#include "host/test_seams.h"

namespace host {

void DosOutputBuffer::note(Error error) {
  if (!error_.failed()) error_ = error;
}

int DosOutputBuffer::finish() {
  if (closed_) {
    errno = error_.failed() ? error_.number : EBADF;
    return -1;
  }
  // A failed sync has noted its own error; the flush is skipped, but the file is still closed.
  if (sync() == 0 && flush_to_disk() != 0) note(error_from_errno("sync"));
  closed_ = true;
  if (close_file() != 0) note(error_from_errno("close"));
  if (!error_.failed()) return 0;
  // Set last, because close_file may have changed errno since the first error.
  errno = error_.number;
  return -1;
}

Error DosOutputBuffer::put_on_disk() {
  if (closed_) return error_.failed() ? error_ : Error{EBADF, "sync"};
  if (sync() == 0 && flush_to_disk() != 0) note(error_from_errno("sync"));
  return error_;
}

void DosOutputBuffer::close_at_end() {
  if (closed_) return;
  sync();
  closed_ = true;
  close_file();
}

DosOutputBuffer::int_type DosOutputBuffer::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  // A successful sync has emptied the buffer, so there is room for c.
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DosOutputBuffer::sync() {
  if (error_.failed() || closed_) return -1;
  const char* next = pbase();
  while (next < pptr()) {
    std::size_t want =
        seams::writable_bytes(static_cast<std::size_t>(pptr() - next));
    long long n = -1;
    if (want == 0) {
      errno = ENOSPC;  // the full disk of a test
    } else {
      n = write_some(next, want);
    }
    if (n <= 0) {
      // A write that takes no bytes counts as EIO, as trying again might never end.
      note(n < 0 ? error_from_errno("write") : Error{EIO, "write"});
      return -1;
    }
    seams::count_written(static_cast<std::size_t>(n));
    // A write may take fewer bytes than asked; the loop goes on with the rest.
    next += n;
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return 0;
}

int close_output(std::unique_ptr<std::ostream> out) {
  auto* buffer = out ? dynamic_cast<DosOutputBuffer*>(out->rdbuf()) : nullptr;
  if (buffer == nullptr) {
    errno = EINVAL;
    return -1;
  }
  bool failed = out->fail();
  if (buffer->finish() != 0) return -1;
  if (!failed) return 0;
  errno = EIO;  // the stream failed, though no write did
  return -1;
}

Error sync_output(std::ostream& out) {
  auto* buffer = dynamic_cast<DosOutputBuffer*>(out.rdbuf());
  if (buffer == nullptr) return Error{EINVAL, "sync"};
  const Error error = buffer->put_on_disk();
  if (error.failed() || !out.fail()) return error;
  return Error{EIO, "write"};  // the stream failed, though no write did
}

}  // namespace host

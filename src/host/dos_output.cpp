#include "host/dos_output.h"

#include <cerrno>
#include <memory>

#include "host/host.h"
#include "host/host_internal.h"
#include "host/test_seams.h"

namespace host {

int DosOutputBuffer::finish() {
  if (closed_) {
    errno = error_ != 0 ? error_ : EBADF;
    return -1;
  }
  if (sync() == 0 && flush_to_disk() != 0) error_ = errno;
  closed_ = true;
  if (close_file() != 0 && error_ == 0) error_ = errno;
  if (error_ == 0) return 0;
  errno = error_;
  return -1;
}

int DosOutputBuffer::put_on_disk() {
  if (closed_) {
    errno = error_ != 0 ? error_ : EBADF;
    return -1;
  }
  if (sync() == 0 && flush_to_disk() != 0) error_ = errno;
  if (error_ == 0) return 0;
  errno = error_;
  return -1;
}

void DosOutputBuffer::close_at_end() {
  if (closed_) return;
  sync();
  closed_ = true;
  close_file();
}

DosOutputBuffer::int_type DosOutputBuffer::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DosOutputBuffer::sync() {
  if (error_ != 0 || closed_) return -1;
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
      error_ = n < 0 ? errno : EIO;
      return -1;
    }
    seams::count_written(static_cast<std::size_t>(n));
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

int sync_output(std::ostream& out) {
  auto* buffer = dynamic_cast<DosOutputBuffer*>(out.rdbuf());
  if (buffer == nullptr) {
    errno = EINVAL;
    return -1;
  }
  if (buffer->put_on_disk() != 0) return -1;
  if (!out.fail()) return 0;
  errno = EIO;  // the stream failed, though no write did
  return -1;
}

}  // namespace host

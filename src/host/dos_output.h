// Output to a host file, shared by every host: a stream buffer that collects
// bytes and hands them to the host's write, remembers the first write that
// failed (after which nothing more is written, so a file never gets a hole),
// and can be finished: the rest written, the bytes put on the disk and the
// file closed, with one result telling whether every byte got there.
// Nothing is thrown.
#ifndef RIGPRINT_HOST_DOS_OUTPUT_H_
#define RIGPRINT_HOST_DOS_OUTPUT_H_

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <utility>

#include "host/host.h"

namespace host {

class DosOutputBuffer : public std::streambuf {
 public:
  DosOutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

  // Writes what is buffered, puts the file's bytes on the disk and closes
  // it. 0 when every write since the opening succeeded and so did these
  // steps; -1 otherwise, with the error number of the first that failed.
  // The file is closed either way, and only once.
  int finish();

  // Writes what is buffered and puts the file's bytes on the disk, leaving
  // the file open. None when every write since the opening succeeded and
  // so did these steps; otherwise the first that failed.
  Error put_on_disk();

  // The first write or step that failed since the opening; none when none
  // did.
  Error error() const { return error_; }

 protected:
  // Writes up to `n` bytes of `data`: the count written (at least 1), or -1
  // with the error number set.
  virtual long long write_some(const char* data, std::size_t n) = 0;

  // Has the host put the bytes written on the disk. 0 on success, also for
  // a device or pipe, which has nothing to put there; -1 with the error
  // number set.
  virtual int flush_to_disk() = 0;

  // Closes the host file. 0 on success, -1 with the error number set.
  virtual int close_file() = 0;

  // For the destructor of a host's buffer (the host's calls are gone by the
  // time this class's destructor runs): writes what is buffered and closes
  // the file, unless finish did.
  void close_at_end();

  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Keeps `error` as the first failure, unless there was one already.
  void note(Error error);

  bool closed_ = false;
  Error error_;  // the first write or step that failed
  char buffer_[4096];
};

// An output stream that owns its buffer, a DosOutputBuffer of the host.
template <class Buffer>
class DosOutputStream : public std::ostream {
 public:
  template <class... Args>
  explicit DosOutputStream(Args&&... args)
      : std::ostream(nullptr), buffer_(std::forward<Args>(args)...) {
    rdbuf(&buffer_);
  }

 private:
  Buffer buffer_;
};

}  // namespace host

#endif  // RIGPRINT_HOST_DOS_OUTPUT_H_

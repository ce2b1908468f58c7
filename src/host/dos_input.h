// Input as DOS reads a file, shared by every host: a stream buffer over an
// open host file that, in text mode, drops carriage returns wherever they
// stand and ends at a byte 0x1A, and in binary mode can be positioned. A
// read error is not the end of the file: it puts the stream that owns the
// buffer in its bad state (so a copy of a short read fails), and the input
// ends there. Nothing is thrown.
#ifndef RIGPRINT_HOST_DOS_INPUT_H_
#define RIGPRINT_HOST_DOS_INPUT_H_

#include <cstddef>
#include <ios>
#include <istream>
#include <streambuf>
#include <utility>

#include "host/host.h"

namespace host {

class DosInputBuffer : public std::streambuf {
 public:
  explicit DosInputBuffer(bool text) : text_(text) {}

  // Reports read errors to `owner`, the stream this buffer belongs to.
  void report_errors_to(std::istream* owner) { owner_ = owner; }

  // The read that failed, after which the input ended; none when none did.
  Error error() const { return error_; }

 protected:
  // Reads up to `n` bytes into `buffer`: the count, 0 at the end of the
  // file, -1 on a read error (the error number set).
  virtual long long read_some(char* buffer, std::size_t n) = 0;

  // Moves the host file's position by `offset` from `dir`: the new
  // position, or -1 when it cannot be moved.
  virtual long long seek_to(long long offset, std::ios_base::seekdir dir) = 0;

  int_type underflow() override;
  // Binary input only: text positions do not map onto the file's bytes.
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir,
                   std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  bool text_;
  bool ended_ = false;
  Error error_;
  std::istream* owner_ = nullptr;
  char buffer_[4096];
};

// An input stream that owns its buffer, a DosInputBuffer of the host.
template <class Buffer>
class DosInputStream : public std::istream {
 public:
  template <class... Args>
  explicit DosInputStream(Args&&... args)
      : std::istream(nullptr), buffer_(std::forward<Args>(args)...) {
    rdbuf(&buffer_);
    buffer_.report_errors_to(this);
  }

 private:
  Buffer buffer_;
};

}  // namespace host

#endif  // RIGPRINT_HOST_DOS_INPUT_H_

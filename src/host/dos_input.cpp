/*
 * Refills the one buffer through read_some, filtering text in place, and sets ended_ at the end,
 * at 0x1A or on an error, so that nothing more is read until a binary seek succeeds.
 */
#include "host/dos_input.h"

#include "host/host_internal.h"

namespace host {

DosInputBuffer::int_type DosInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!ended_) {
    long long n = read_some(buffer_, sizeof buffer_);
    if (n < 0) {
      error_ = error_from_errno("read");
      if (owner_ != nullptr) owner_->setstate(std::ios_base::badbit);
    }
    if (n <= 0) break;
    std::size_t kept = static_cast<std::size_t>(n);
    if (text_) {
      kept = 0;
      for (long long i = 0; i < n; ++i) {
        if (buffer_[i] == '\x1a') {
          ended_ = true;
          break;
        }
        if (buffer_[i] != '\r') buffer_[kept++] = buffer_[i];
      }
    }
    // A read of nothing but carriage returns leaves kept at 0 and the loop reads on, as an empty
    // buffer here is not the end.
    if (kept > 0) {
      setg(buffer_, buffer_, buffer_ + kept);
      return traits_type::to_int_type(*gptr());
    }
  }
  ended_ = true;
  return traits_type::eof();
}

DosInputBuffer::pos_type DosInputBuffer::seekoff(off_type offset,
                                                 std::ios_base::seekdir dir,
                                                 std::ios_base::openmode) {
  if (text_) return pos_type(off_type(-1));
  // The host's position is past what is buffered and not yet taken.
  if (dir == std::ios_base::cur) offset -= egptr() - gptr();
  // With 6 bytes read and 2 taken, an offset of 0 from the current position becomes -4, giving 2.
  long long at = seek_to(offset, dir);
  if (at < 0) return pos_type(off_type(-1));
  setg(buffer_, buffer_, buffer_);
  ended_ = false;
  return pos_type(at);
}

DosInputBuffer::pos_type DosInputBuffer::seekpos(
    pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

}  // namespace host

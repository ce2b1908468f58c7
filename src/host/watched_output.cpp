/*
 * Forwards characters, blocks and flushes to the stream's former buffer and keeps the verdict on
 * the first failure.
 */
#include "host/watched_output.h"

#include "host/host.h"

namespace host {

WatchedOutput::WatchedOutput(std::ostream& stream)
    : stream_(stream), target_(stream.rdbuf(this)) {}

// The stream must still exist here; rdbuf also clears its error state.
WatchedOutput::~WatchedOutput() { stream_.rdbuf(target_); }

bool WatchedOutput::reader_gone() const { return reader_gone_; }

WatchedOutput::int_type WatchedOutput::overflow(int_type c) {
  // Eof carries no character to write; returning any other value means success.
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  int_type put = target_->sputc(traits_type::to_char_type(c));
  if (traits_type::eq_int_type(put, traits_type::eof())) note_failure();
  return put;
}

std::streamsize WatchedOutput::xsputn(const char* text, std::streamsize count) {
  std::streamsize written = target_->sputn(text, count);
  if (written != count) note_failure();
  return written;
}

int WatchedOutput::sync() {
  if (target_->pubsync() == 0) return 0;
  note_failure();
  return -1;
}

void WatchedOutput::note_failure() {
  // A later ENOSPC after EPIPE leaves reader_gone_ true.
  if (failed_) return;
  failed_ = true;
  // Asked at once, while the error number is the failed write's.
  reader_gone_ = host::reader_gone(error_number());
}

}  // namespace host

// A watch on an output stream, shared by both programs' front ends: it
// stands between the stream and its buffer for as long as it lives, passes
// every write on at once and, when one fails, asks the host at once whether
// the reader went away (a broken pipe, when SIGPIPE is ignored), so that
// this can be told from a real failure such as a full disk.
#ifndef RIGPRINT_HOST_WATCHED_OUTPUT_H_
#define RIGPRINT_HOST_WATCHED_OUTPUT_H_

#include <ostream>
#include <streambuf>

namespace host {

class WatchedOutput : public std::streambuf {
 public:
  // Watches `stream` (std::cout, say) until destroyed, which gives it its
  // own buffer back.
  explicit WatchedOutput(std::ostream& stream);
  ~WatchedOutput() override;
  WatchedOutput(const WatchedOutput&) = delete;
  WatchedOutput& operator=(const WatchedOutput&) = delete;

  // True when a write or a flush failed.
  bool failed() const { return failed_; }

  // True when a write failed because nobody reads the stream any more.
  bool reader_gone() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void note_failure();

  std::ostream& stream_;
  std::streambuf* target_;
  bool failed_ = false;
  bool reader_gone_ = false;
};

}  // namespace host

#endif  // RIGPRINT_HOST_WATCHED_OUTPUT_H_

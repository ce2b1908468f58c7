// The watch on an output stream over a buffer of the test's own, whose
// writes fail with the error number the test gives: a pipe whose reader
// went away fails with EPIPE, a full disk with ENOSPC.
#include "host/watched_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace host {
namespace {

// Takes every byte at once while `error` is 0; then each write and flush
// fails with `error` as the error number.
class FailingSink : public std::streambuf {
 public:
  std::string bytes;
  int error = 0;

 protected:
  int_type overflow(int_type c) override {
    if (fails()) return traits_type::eof();
    bytes += traits_type::to_char_type(c);
    return c;
  }

  std::streamsize xsputn(const char* text, std::streamsize count) override {
    if (fails()) return 0;
    bytes.append(text, static_cast<std::size_t>(count));
    return count;
  }

  int sync() override { return fails() ? -1 : 0; }

 private:
  bool fails() const {
    if (error == 0) return false;
    errno = error;
#ifdef _WIN32
    SetLastError(0);  // no broken pipe of the system's, only the errno
#endif
    return true;
  }
};

TEST(WatchedOutput, PassesEveryWriteOnAtOnceAndGivesTheBufferBack) {
  FailingSink sink;
  std::ostream out(&sink);
  {
    WatchedOutput watch(out);
    EXPECT_EQ(out.rdbuf(), &watch);
    out << "ab" << 12;
    out.put('c');
    EXPECT_EQ(sink.bytes, "ab12c");
    out.flush();
    EXPECT_TRUE(out.good());
    EXPECT_FALSE(watch.failed());
    EXPECT_FALSE(watch.reader_gone());
  }
  EXPECT_EQ(out.rdbuf(), &sink);
}

// Each way a write can reach the buffer fails alike; only a broken pipe is
// the reader gone.
TEST(WatchedOutput, TellsAReaderGoneFromAnyOtherFailure) {
  struct Write {
    const char* what;
    void (*make)(std::ostream& out);
  };
  const Write writes[] = {
      {"a text", [](std::ostream& out) { out << "text"; }},
      {"one character", [](std::ostream& out) { out.put('x'); }},
      {"a flush", [](std::ostream& out) { out.flush(); }},
  };
  for (const Write& write : writes) {
    for (int error : {EPIPE, ENOSPC}) {
      SCOPED_TRACE(std::string(write.what) + (error == EPIPE ? ", EPIPE" : ""));
      FailingSink sink;
      std::ostream out(&sink);
      WatchedOutput watch(out);
      sink.error = error;
      write.make(out);
      EXPECT_TRUE(out.bad());
      EXPECT_TRUE(watch.failed());
      EXPECT_EQ(watch.reader_gone(), error == EPIPE);
    }
  }
}

// The first failure is the one that counts: what a later write fails with
// does not change it.
TEST(WatchedOutput, TheFirstFailureDecides) {
  for (int first : {EPIPE, ENOSPC}) {
    FailingSink sink;
    std::ostream out(&sink);
    WatchedOutput watch(out);
    sink.error = first;
    out << "one";
    sink.error = first == EPIPE ? ENOSPC : EPIPE;
    out.clear();
    out << "two" << std::flush;
    EXPECT_EQ(watch.reader_gone(), first == EPIPE) << first;
  }
}

}  // namespace
}  // namespace host

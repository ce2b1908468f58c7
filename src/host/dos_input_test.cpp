// The DOS input buffer over a file of the test's own: bytes in memory,
// handed out a few at a time as a host's reads may give them, with a read
// that fails where the test says. What the hosts' own files read like is
// the contract's (host_test.cpp).
#include "host/dos_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>
#include <vector>

namespace host {
namespace {

// A file of `bytes` whose reads give at most `chunk` bytes each; the read
// that starts at `fail_at` fails with EIO (and the file's position stays).
class MemoryFile : public DosInputBuffer {
 public:
  MemoryFile(bool text, std::string bytes, std::size_t chunk,
             std::size_t fail_at = std::string::npos)
      : DosInputBuffer(text),
        bytes_(std::move(bytes)),
        chunk_(chunk),
        fail_at_(fail_at) {}

  int reads = 0;  // calls of read_some

 protected:
  long long read_some(char* buffer, std::size_t n) override {
    ++reads;
    if (at_ == fail_at_) {
      errno = EIO;
      return -1;
    }
    std::size_t count = std::min({n, chunk_, bytes_.size() - at_});
    bytes_.copy(buffer, count, at_);
    at_ += count;
    return static_cast<long long>(count);
  }

  long long seek_to(long long offset, std::ios_base::seekdir dir) override {
    long long base = 0;
    if (dir == std::ios_base::cur) base = static_cast<long long>(at_);
    if (dir == std::ios_base::end) base = static_cast<long long>(bytes_.size());
    if (base + offset < 0) return -1;
    at_ = static_cast<std::size_t>(base + offset);
    return base + offset;
  }

 private:
  std::string bytes_;
  std::size_t chunk_;
  std::size_t fail_at_;
  std::size_t at_ = 0;
};

using MemoryInput = DosInputStream<MemoryFile>;

std::string read_all(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DosInput, TextModeDropsCarriageReturnsAndEndsAtControlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t chunk;
    std::string text;
  };
  const Case cases[] = {
      {"CR LF becomes LF", "A\r\nB\r\n", 100, "A\nB\n"},
      {"a CR anywhere is dropped", "\rA\r\rB\r", 100, "AB"},
      {"a read of nothing but CRs is no end", "\r\r\r\rXY", 2, "XY"},
      {"0x1A ends the text",
       "AB\x1a"
       "CD",
       100, "AB"},
      {"0x1A at the start of a later read",
       "AB\x1a"
       "CD",
       2, "AB"},
      {"0x1A first",
       "\x1a"
       "AB",
       100, ""},
      {"an empty file", "", 100, ""},
      {"bytes past one buffer", std::string(5000, 'x') + "\r\ny", 4096,
       std::string(5000, 'x') + "\ny"},
  };
  for (const Case& c : cases) {
    MemoryInput in(true, c.bytes, c.chunk);
    EXPECT_EQ(read_all(in), c.text) << c.what;
    EXPECT_FALSE(in.bad()) << c.what;
  }
}

TEST(DosInput, BinaryModeKeepsEveryByte) {
  const std::string bytes(
      "A\r\n\x1a"
      "B\0\r",
      7);
  MemoryInput in(false, bytes, 3);
  EXPECT_EQ(read_all(in), bytes);
}

// Nothing past a 0x1A is asked of the file, nor is anything after the end
// was seen.
TEST(DosInput, TheFileIsNotReadPastTheEndOfTheText) {
  MemoryInput in(true,
                 "AB\x1a"
                 "CDEF",
                 3);
  EXPECT_EQ(read_all(in), "AB");
  const int reads = dynamic_cast<MemoryFile*>(in.rdbuf())->reads;
  EXPECT_EQ(reads, 1);
  in.clear();
  EXPECT_EQ(in.get(), std::char_traits<char>::eof());
  EXPECT_EQ(dynamic_cast<MemoryFile*>(in.rdbuf())->reads, reads);
}

// A failed read keeps what came before it, puts the stream in its bad
// state, is kept as the buffer's error, and ends the input: a later read
// that would succeed is not made.
TEST(DosInput, AFailedReadEndsTheInputAndMakesTheStreamBad) {
  for (bool text : {false, true}) {
    SCOPED_TRACE(text ? "text" : "binary");
    MemoryInput in(text, "ABCDEF", 2, 4);
    EXPECT_EQ(read_all(in), "ABCD");
    EXPECT_TRUE(in.bad());
    const Error error = dynamic_cast<MemoryFile*>(in.rdbuf())->error();
    EXPECT_EQ(error.number, EIO);
    EXPECT_STREQ(error.doing, "read");
    const int reads = dynamic_cast<MemoryFile*>(in.rdbuf())->reads;
    EXPECT_EQ(reads, 3);
    in.clear();
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    EXPECT_EQ(dynamic_cast<MemoryFile*>(in.rdbuf())->reads, reads);
  }
}

// The file's position is past what the buffer holds and the stream has not
// taken yet: positions the stream gives and takes are the bytes it read.
TEST(DosInput, BinaryInputIsPositionedByTheBytesTaken) {
  MemoryInput in(false, "ABCDEFGH", 6);
  char two[2];
  ASSERT_TRUE(in.read(two, 2));
  EXPECT_EQ(in.tellg(), 2);
  in.seekg(1, std::ios_base::cur);
  EXPECT_EQ(in.tellg(), 3);
  EXPECT_EQ(in.get(), 'D');
  in.seekg(-2, std::ios_base::end);
  EXPECT_EQ(read_all(in), "GH");

  // Positioned after the end, the input goes on from there.
  in.clear();
  in.seekg(5);
  EXPECT_EQ(read_all(in), "FGH");

  in.clear();
  in.seekg(-1, std::ios_base::beg);
  EXPECT_TRUE(in.fail());
}

TEST(DosInput, TextInputCannotBePositioned) {
  MemoryInput in(true, "A\r\nB", 100);
  EXPECT_EQ(in.get(), 'A');
  EXPECT_EQ(in.tellg(), -1);
  in.clear();
  in.seekg(0);
  EXPECT_TRUE(in.fail());
}

}  // namespace
}  // namespace host

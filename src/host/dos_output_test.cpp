// The DOS output buffer over a file of the test's own, kept in memory: its
// writes take a few bytes at a time, and any write, the putting on the disk
// or the closing fails where the test says. What the hosts' own files do is
// the contract's (host_test.cpp).
#include "host/dos_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>

namespace host {
namespace {

// What became of the file, kept after its buffer is gone.
struct MemoryDisk {
  std::string bytes;
  int writes = 0;   // calls of write_some
  int flushes = 0;  // calls of flush_to_disk
  int closes = 0;   // calls of close_file
};

// How the file fails: every write gives at most `chunk` bytes; once
// `room` bytes are written, a write fails with ENOSPC (`zero`: it writes
// nothing and says so, as a host's write of 0 bytes); a write that would
// cross `room` writes what fits. The putting on the disk and the closing
// fail with the error numbers given, 0 for none.
struct Faults {
  std::size_t chunk = 1000;
  std::size_t room = std::string::npos;
  bool zero = false;
  int flush_error = 0;
  int close_error = 0;
};

class MemoryFile : public DosOutputBuffer {
 public:
  MemoryFile(MemoryDisk& disk, Faults faults) : disk_(disk), faults_(faults) {}
  ~MemoryFile() override { close_at_end(); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

 protected:
  long long write_some(const char* data, std::size_t n) override {
    ++disk_.writes;
    std::size_t left = faults_.room == std::string::npos
                           ? n
                           : faults_.room - disk_.bytes.size();
    std::size_t count = std::min({n, faults_.chunk, left});
    if (count == 0) {
      if (faults_.zero) return 0;
      errno = ENOSPC;
      return -1;
    }
    disk_.bytes.append(data, count);
    return static_cast<long long>(count);
  }

  int flush_to_disk() override {
    ++disk_.flushes;
    return fails_with(faults_.flush_error);
  }

  int close_file() override {
    ++disk_.closes;
    return fails_with(faults_.close_error);
  }

 private:
  static int fails_with(int error) {
    if (error == 0) return 0;
    errno = error;
    return -1;
  }

  MemoryDisk& disk_;
  Faults faults_;
};

using MemoryOutput = DosOutputStream<MemoryFile>;

MemoryFile& buffer_of(MemoryOutput& out) {
  return *dynamic_cast<MemoryFile*>(out.rdbuf());
}

// Writes `bytes` and finishes the file: its result and error number.
struct Finished {
  int result;
  int error;
};
Finished write_and_finish(MemoryOutput& out, const std::string& bytes) {
  out << bytes;
  errno = 0;
  const int result = buffer_of(out).finish();
  return {result, errno};
}

TEST(DosOutput, EveryByteIsWrittenInOrderThroughShortWrites) {
  MemoryDisk disk;
  const std::string bytes = std::string(5000, 'a') + std::string(3000, 'b');
  {
    MemoryOutput out(disk, Faults{7});
    const Finished finished = write_and_finish(out, bytes);
    EXPECT_EQ(finished.result, 0);
  }
  EXPECT_EQ(disk.bytes, bytes);
  EXPECT_EQ(disk.flushes, 1);
  EXPECT_EQ(disk.closes, 1);
}

// The first step that fails decides the result and its error number, and
// stays the buffer's error; after a failed write nothing more is written,
// so that the file never holds bytes that follow a gap. The file is closed
// once whatever failed.
TEST(DosOutput, TheFirstFailureIsTheOneToldAndNothingFollowsAFailedWrite) {
  // More than the buffer holds: some are written before the finish.
  const std::string bytes = std::string(6000, 'x');
  struct Case {
    const char* what;
    Faults faults;
    std::size_t kept;   // the bytes the file keeps
    int error;          // 0: the finish succeeds
    const char* doing;  // the step that failed first
  };
  const Case cases[] = {
      {"a full disk", {1000, 5000}, 5000, ENOSPC, "write"},
      {"a full disk before the end", {1000, 100}, 100, ENOSPC, "write"},
      {"a write of nothing", {1000, 5000, true}, 5000, EIO, "write"},
      {"the putting on the disk fails",
       {1000, std::string::npos, false, EROFS},
       6000,
       EROFS,
       "sync"},
      {"the closing fails",
       {1000, std::string::npos, false, 0, EBADF},
       6000,
       EBADF,
       "close"},
      {"a write fails, then the closing",
       {1000, 5000, false, 0, EBADF},
       5000,
       ENOSPC,
       "write"},
      {"the putting on the disk fails, then the closing",
       {1000, std::string::npos, false, EROFS, EBADF},
       6000,
       EROFS,
       "sync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    {
      MemoryOutput out(disk, c.faults);
      const Finished finished = write_and_finish(out, bytes);
      EXPECT_EQ(finished.result, c.error == 0 ? 0 : -1);
      EXPECT_EQ(finished.error, c.error);
      const Error kept = buffer_of(out).error();
      EXPECT_EQ(kept.number, c.error);
      EXPECT_STREQ(kept.doing, c.doing);
    }
    EXPECT_EQ(disk.bytes, bytes.substr(0, c.kept));
    EXPECT_EQ(disk.closes, 1);
  }
}

// After a write failed, more output and the finish write nothing: the
// failed write is the last one made, even where one made later would
// succeed.
TEST(DosOutput, NoWriteIsMadeAfterOneFailed) {
  MemoryDisk disk;
  MemoryOutput out(disk, Faults{1000, 5000});
  out << std::string(9000, 'x');
  const int writes = disk.writes;
  EXPECT_EQ(disk.bytes.size(), 5000u);
  out.clear();
  out << std::string(5000, 'y') << std::flush;
  EXPECT_EQ(buffer_of(out).finish(), -1);
  EXPECT_EQ(disk.writes, writes);
  EXPECT_EQ(disk.bytes, std::string(5000, 'x'));
}

// A finished file is closed: a second finish closes nothing and fails, with
// the first failure's error number where there was one.
TEST(DosOutput, AFileIsFinishedOnce) {
  for (const Faults& faults : {Faults{}, Faults{1000, 10}}) {
    MemoryDisk disk;
    {
      MemoryOutput out(disk, faults);
      write_and_finish(out, "some bytes, more than ten");
      errno = 0;
      EXPECT_EQ(buffer_of(out).finish(), -1);
      EXPECT_EQ(errno, faults.room == 10 ? ENOSPC : EBADF);
    }
    EXPECT_EQ(disk.closes, 1);
  }
}

// A buffer that goes without being finished writes what it holds and
// closes the file.
TEST(DosOutput, AnUnfinishedFileIsWrittenAndClosedAtTheEnd) {
  MemoryDisk disk;
  {
    MemoryOutput out(disk, Faults{});
    out << "held";
    EXPECT_EQ(disk.bytes, "");
  }
  EXPECT_EQ(disk.bytes, "held");
  EXPECT_EQ(disk.closes, 1);
}

}  // namespace
}  // namespace host

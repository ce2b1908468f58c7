// rigtool copy of many setups, interrupted at random moments by the
// signals a terminal, a service manager or a closed session sends. Each
// run must finish the setup in hand, say what it copied and end by the
// signal, so that its caller sees it was interrupted; or, when the signal
// came too late, have copied everything. Either way every setup in the
// destination is whole and no temporary file is left. POSIX hosts only.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installation.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSetups = 300;

std::string setup_name(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "S%03d.STG", i);
  return name;
}

// Distinct bytes for each setup, so that a file holding another's bytes
// shows.
std::string setup_bytes(int i) {
  return "setup " + std::to_string(i) + " " + std::string(100 + i % 29, 'x');
}

class RigtoolSignal : public RigtoolInstallation {
 protected:
  // How a run ended: its wait status and what it wrote.
  struct Ended {
    int wait_status = 0;
    std::string out;
    std::string err;
  };

  // Runs rigtool with `args` in the folder and sends it `signal`
  // `delay_us` microseconds after starting it.
  Ended run_signalled(const std::vector<std::string>& args, int signal,
                      long delay_us) {
    const std::string out_path = (folder_ / "run.out").string();
    const std::string err_path = (folder_ / "run.err").string();
    const std::string dir = folder_.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(RIGTOOL_BINARY));
    for (const std::string& arg : args) {
      argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    Ended ended;
    // Emptied here, before the child exists: a signal that ends the child
    // before it gets to run rigtool must leave nothing of an earlier run
    // in them.
    const int out =
        open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err =
        open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0) {
      ADD_FAILURE() << "cannot open " << out_path << " or " << err_path;
      if (out >= 0) close(out);
      if (err >= 0) close(err);
      return ended;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // The signals as a shell starts a program in the foreground.
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      for (int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
      const int in = open("/dev/null", O_RDONLY);
      if (in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
          chdir(dir.c_str()) != 0) {
        _exit(127);
      }
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out);
    close(err);
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      return ended;
    }
    const struct timespec delay = {delay_us / 1000000,
                                   (delay_us % 1000000) * 1000};
    nanosleep(&delay, nullptr);
    kill(pid, signal);
    while (waitpid(pid, &ended.wait_status, 0) < 0 && errno == EINTR) {
    }
    ended.out = test_support::read_file(out_path);
    ended.err = test_support::read_file(err_path);
    return ended;
  }
};

TEST_F(RigtoolSignal,
       AnInterruptedCopyFinishesTheSetupInHandAndEndsByTheSignal) {
  std::map<std::string, std::string> source;
  for (int i = 0; i < kSetups; ++i) {
    source[setup_name(i)] = setup_bytes(i);
    write_file("TRACKS/T/" + setup_name(i), setup_bytes(i));
  }
  const fs::path dest = folder_ / "TRACKS/U";

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delay_us(0, 30000);
  int stopped_midway = 0;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      fs::remove_all(dest);
      fs::create_directories(dest);
      const long delay = delay_us(random);
      SCOPED_TRACE(std::string(strsignal(signal)) + " after " +
                   std::to_string(delay) + " us");
      const Ended ended = run_signalled({"copy", "T/ALL", "U"}, signal, delay);

      // What it says it copied is what is there, every byte of it.
      std::set<std::string> said;
      std::istringstream lines(ended.out);
      std::string line;
      while (std::getline(lines, line)) {
        const std::string from = "TRACKS/T/";
        const std::size_t arrow = line.find(" -> TRACKS/U/");
        ASSERT_EQ(line.compare(0, from.size(), from), 0) << line;
        ASSERT_NE(arrow, std::string::npos) << line;
        const std::string name = line.substr(from.size(), arrow - from.size());
        EXPECT_EQ(line.substr(arrow), " -> TRACKS/U/" + name);
        said.insert(name);
      }
      std::set<std::string> there;
      for (const auto& [name, bytes] : test_support::tree_of(dest)) {
        there.insert(name);
        auto it = source.find(name);
        if (it == source.end()) {
          ADD_FAILURE() << name << " is left in TRACKS/U";
        } else {
          EXPECT_EQ(bytes, it->second) << name;
        }
      }
      EXPECT_EQ(there, said);
      EXPECT_EQ(ended.err, "");

      if (WIFSIGNALED(ended.wait_status)) {
        EXPECT_EQ(WTERMSIG(ended.wait_status), signal);
        if (!there.empty() && there.size() < source.size()) ++stopped_midway;
      } else {
        EXPECT_TRUE(WIFEXITED(ended.wait_status) &&
                    WEXITSTATUS(ended.wait_status) == 0)
            << "wait status " << ended.wait_status;
        EXPECT_EQ(there.size(), source.size())
            << "ended without the signal before it copied everything";
      }
      if (HasFailure()) return;
    }
  }
  RecordProperty("stopped_midway", stopped_midway);
}

}  // namespace

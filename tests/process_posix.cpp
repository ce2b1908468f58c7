#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testing_process {

namespace {

// How the child's standard output is connected, and its standard input.
struct Output {
  std::string path;          // a file, when not empty
  bool reader_gone = false;  // a pipe whose reading end is closed
  std::string input;         // standard input's file; empty: /dev/null
};

// In the child: connects the standard streams and runs the program. Never
// returns; a failure is reported on the error pipe and ends the child with
// status 127.
[[noreturn]] void exec_child(const std::string& program,
                             const std::vector<std::string>& args,
                             const std::string& dir, const Output& output,
                             int out_fd, int err_fd) {
  const std::string& stdout_path = output.path;
  if (output.reader_gone) signal(SIGPIPE, SIG_IGN);
  int in_fd =
      open(output.input.empty() ? "/dev/null" : output.input.c_str(), O_RDONLY);
  if (!stdout_path.empty()) {
    close(out_fd);
    out_fd = open(stdout_path.c_str(), O_WRONLY);
  }
  if (in_fd < 0 || out_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
      dup2(err_fd, 2) < 0 || chdir(dir.c_str()) != 0) {
    const char note[] = "cannot prepare the child process\n";
    (void)!write(err_fd, note, sizeof note - 1);
    _exit(127);
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  const char note[] = "cannot run the program\n";
  (void)!write(2, note, sizeof note - 1);
  _exit(127);
}

// Reads both pipes to their ends, whichever has data first; an `out_fd` of
// -1 is no pipe.
void drain(int out_fd, int err_fd, ProcessResult& result) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_count = out_fd < 0 ? 1 : 2;
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[4096];
      ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
      if (got > 0) {
        sinks[i]->append(chunk, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

ProcessResult run_child(const std::string& program,
                        const std::vector<std::string>& args,
                        const std::string& dir, const Output& output) {
  ProcessResult result;
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0) return result;
  if (pipe(err_pipe) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return result;
  }
  if (output.reader_gone) {
    close(out_pipe[0]);  // before the child exists: nobody will read
    out_pipe[0] = -1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    if (out_pipe[0] >= 0) close(out_pipe[0]);
    close(err_pipe[0]);
    exec_child(program, args, dir, output, out_pipe[1], err_pipe[1]);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    if (out_pipe[0] >= 0) close(out_pipe[0]);
    close(err_pipe[0]);
    result.err = std::string("fork failed: ") + std::strerror(errno);
    return result;
  }
  drain(out_pipe[0], err_pipe[0], result);
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  return result;
}

}  // namespace

ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& args,
                          const std::string& dir,
                          const std::string& stdout_path,
                          const std::string& stdin_path) {
  return run_child(program, args, dir, Output{stdout_path, false, stdin_path});
}

ProcessResult run_process_reader_gone(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& dir) {
  return run_child(program, args, dir, Output{std::string(), true, ""});
}

}  // namespace testing_process

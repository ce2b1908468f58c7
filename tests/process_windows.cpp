#include "process.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace testing_process {

namespace {

// One argument as the C runtime's command-line parser reads it back: quoted
// when empty or holding a blank or a quote; inside the quotes a quote is
// escaped with a backslash, and the backslashes before a quote (an escaped
// one or the closing one) are doubled. Other backslashes stand as they are.
std::string quote_argument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
    return arg;
  }
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

// `text`, UTF-8, in UTF-16: the arguments, the program and its folder go to
// the child as the wide command line a console gives for what a user types.
std::wstring wide(const std::string& text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &result[0], size);
  result.resize(static_cast<std::size_t>(size - 1));
  return result;
}

// Reads `pipe` to its end into `sink`, then closes it.
void drain(HANDLE pipe, std::string* sink) {
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    sink->append(chunk, got);
  }
  CloseHandle(pipe);
}

// An inheritable handle on `path`, opened with `access`, or
// INVALID_HANDLE_VALUE.
HANDLE open_inheritable(const std::string& path, DWORD access) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A pipe whose write end the child inherits and whose read end stays here.
bool make_pipe(HANDLE* read_end, HANDLE* write_end) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(read_end, write_end, &inherit, 0)) return false;
  SetHandleInformation(*read_end, HANDLE_FLAG_INHERIT, 0);
  return true;
}

void close_all(std::initializer_list<HANDLE> handles) {
  for (HANDLE h : handles) {
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
}

// Runs the child with standard output to the file `stdout_path`, or, when
// it is empty, to a pipe that is read here or, when `reader_gone`, whose
// reading end is closed before the child starts; standard input from the
// file `stdin_path`, or NUL.
ProcessResult run_child(const std::string& program,
                        const std::vector<std::string>& args,
                        const std::string& dir, const std::string& stdout_path,
                        bool reader_gone, const std::string& stdin_path) {
  ProcessResult result;
  HANDLE out_read = nullptr, out_write = nullptr;
  HANDLE err_read = nullptr, err_write = nullptr;
  if (!make_pipe(&err_read, &err_write)) return result;
  if (stdout_path.empty()) {
    if (!make_pipe(&out_read, &out_write)) {
      close_all({err_read, err_write});
      return result;
    }
    if (reader_gone) {
      CloseHandle(out_read);
      out_read = nullptr;
    }
  } else {
    out_write = open_inheritable(stdout_path, GENERIC_WRITE);
  }
  HANDLE in =
      open_inheritable(stdin_path.empty() ? "NUL" : stdin_path, GENERIC_READ);
  if (out_write == INVALID_HANDLE_VALUE || in == INVALID_HANDLE_VALUE) {
    close_all({in, out_read, out_write, err_read, err_write});
    result.status = 127;
    result.err = "cannot prepare the child process\n";
    return result;
  }

  std::string command_line = quote_argument(program);
  for (const std::string& arg : args) command_line += " " + quote_argument(arg);
  std::wstring wide_command_line = wide(command_line);
  const std::wstring wide_dir = wide(dir);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  PROCESS_INFORMATION child = {};
  BOOL started = CreateProcessW(
      wide(program).c_str(), &wide_command_line[0], nullptr, nullptr, TRUE, 0,
      nullptr, dir.empty() ? nullptr : wide_dir.c_str(), &startup, &child);
  DWORD start_error = GetLastError();
  // Only the child holds the write ends now, so the pipes end when it does.
  close_all({in, out_write, err_write});
  if (!started) {
    close_all({out_read, err_read});
    result.status = 127;
    result.err =
        "cannot run the program (error " + std::to_string(start_error) + ")\n";
    return result;
  }
  CloseHandle(child.hThread);

  // Both pipes are read at once, so that a child filling one of them while
  // this side waits on the other cannot stall.
  std::thread err_reader(drain, err_read, &result.err);
  if (out_read != nullptr) drain(out_read, &result.out);
  err_reader.join();

  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(child.hProcess, &code)) {
    // A process ended by an exception exits with its exception code, an
    // NTSTATUS of error severity (0xC0000000 and up): no normal exit.
    if (code < 0xC0000000u) result.status = static_cast<int>(code);
  }
  CloseHandle(child.hProcess);
  return result;
}

}  // namespace

ProcessResult run_process(const std::string& program,
                          const std::vector<std::string>& args,
                          const std::string& dir,
                          const std::string& stdout_path,
                          const std::string& stdin_path) {
  return run_child(program, args, dir, stdout_path, false, stdin_path);
}

ProcessResult run_process_reader_gone(const std::string& program,
                                      const std::vector<std::string>& args,
                                      const std::string& dir) {
  return run_child(program, args, dir, std::string(), true, std::string());
}

}  // namespace testing_process

#include "rigtool/command.h"

#include <iostream>
#include <map>
#include <memory>

#include <CLI/CLI.hpp>

#include <cstring>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "strings/string_utils.h"

namespace rigtool {

void report_fault(const std::string& text) {
  // A fault names names from the tree: on a terminal their control bytes
  // are shown as '?'.
  static const bool terminal = host::is_terminal(host::StandardStream::kError);
  std::cerr << "rigtool: "
            << (terminal ? strings::mask_control_bytes(text) : text) << '\n';
}

int end_run(pathlib::WriteRun& run, Output& out, int status) {
  int error = 0;
  if (!run.finish(&error)) {
    report_fault(std::string("cannot put the new files on the disk (") +
                 std::strerror(error) + ")");
    status = kExitFailed;
  }
  if (!out.commit()) status = kExitFailed;
  host::end_if_interrupted();
  return status;
}

void add_format_option(CLI::App& subcommand, Format& format,
                       const std::vector<Format>& formats) {
  std::map<std::string, Format> names;
  std::string listed;
  for (Format f : formats) {
    names[format_name(f)] = f;
    listed += std::string(listed.empty() ? "" : "|") + format_name(f);
  }
  format = formats.front();
  subcommand
      .add_option_function<std::string>(
          "--format",
          [&format, names](const std::string& name) {
            format = names.at(name);
          },
          "The output format: " + listed + " (default " +
              format_name(formats.front()) + ")")
      ->type_name("FORMAT")
      // Given twice, the last one counts, as with most commands.
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::Validator(
          [names, listed](std::string& name) {
            return names.count(name)
                       ? std::string()
                       : "no format " + name + " (" + listed + ")";
          },
          ""));
}

std::string slashed(const std::string& dos_path) {
  std::string text = dos_path;
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  return text;
}

}  // namespace rigtool

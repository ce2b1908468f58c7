// The fault of a subcommand's arguments that its own CLI11 callback finds
// (TRACK/ALL where one setup is taken, two arguments that do not go
// together): a usage error, reported as CLI11's own are, whose text is the
// whole message.
#ifndef RIGPRINT_RIGTOOL_ARGUMENT_FAULT_H_
#define RIGPRINT_RIGTOOL_ARGUMENT_FAULT_H_

#include <string>

#include <CLI/CLI.hpp>

namespace rigtool {

class ArgumentFault : public CLI::ValidationError {
 public:
  explicit ArgumentFault(const std::string& text)
      : CLI::ValidationError(text) {}
};

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_ARGUMENT_FAULT_H_

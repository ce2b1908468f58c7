/*
 * Turns command-line words into arguments, walks the setups they name and reports what goes wrong
 * on standard error. The add_ functions register CLI11 callbacks that fill the caller's variables
 * during the parse, so those variables must outlive it. A run then passes through open_output,
 * visit_references and end_run, which share one Output. Exit statuses only worsen on the way: a
 * failure replaces the status and no later success resets it.
 */
#include "rigtool/command.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "pathlib/write_path.h"
#include "rigtool/argument_fault.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"
#include "strings/name_text.h"

namespace rigtool {

// The terminal test is made once, at the first fault, and its answer is kept for the rest of the
// process.
void report_fault(const std::string& text) {
  // A fault names names from the tree: on a terminal their control bytes
  // are shown as '?'.
  static const bool terminal = host::is_terminal(host::StandardStream::kError);
  std::cerr << "rigtool: " << shown(text, terminal) << '\n';
}

void report_fault(const Fault& fault) { report_fault(fault_text(fault)); }

// Copies the message at once, as a later strerror call may overwrite its buffer.
std::string error_text(int error) { return std::strerror(error); }

void report_usage_fault(const std::string& text,
                        const std::string& subcommand) {
  report_fault(text);
  std::cerr << "Try 'rigtool" << (subcommand.empty() ? "" : " ")
            << shown(subcommand, false) << " --help' for more information.\n";
}

std::string quoted(const host::Argument& argument) {
  return strings::utf8_text(argument.typed);
}

// Finishes the files before committing the output. A failed finish is reported but does not skip
// the commit; either failure turns `status` into kExitFailed, otherwise the caller's status comes
// back unchanged.
int end_run(pathlib::WriteRun& run, Output& out, int status) {
  int error = 0;
  if (!run.finish(&error)) {
    report_fault(std::string("cannot put the new files on the disk (") +
                 error_text(error) + ")");
    status = kExitFailed;
  }
  if (!out.commit()) status = kExitFailed;
  host::end_if_interrupted();
  return status;
}

// Collects the path of every setup the references name and hands the list to Output::open with the
// output file. Faults met on this walk are dropped here; visit_references reports them when it
// walks the same references.
bool open_output(Output& out, const host::Argument& file,
                 const std::vector<host::Argument>& references) {
  std::vector<std::string> files;
  // Standard output is no file a reference could name.
  if (!file.dos.empty() && file.dos != "-") {
    for (const host::Argument& reference : references) {
      visit_setups(reference.dos, true, [&files](const SetupLocation& setup) {
        files.push_back(setup.dos_path);
      });
    }
  }
  return out.open(file, files);
}

// A reference that fails is reported and the next one is still visited, so one fault costs only
// the status.
int visit_references(const std::vector<host::Argument>& references, Output& out,
                     const std::function<void(const SetupLocation&)>& visit) {
  int status = kExitOk;
  for (const host::Argument& reference : references) {
    // Tested before each reference, not between the setups of one. Stopping here leaves the status
    // as it is.
    if (!out.stream() || out.interrupted()) break;
    const Fault fault = visit_setups(reference, true, visit);
    if (fault) {
      report_fault(fault);
      status = kExitFailed;
    }
  }
  return status;
}

// The callback keeps a reference to `target` and stores both the typed word and its DOS form. An
// optional argument that is not given leaves `target` as the caller set it.
void add_argument(CLI::App& subcommand, const std::string& name,
                  host::Argument& target, const std::string& help,
                  bool optional) {
  CLI::Option* option = subcommand.add_option_function<std::string>(
      name,
      [&target](const std::string& typed) {
        target = {typed, host::dos_form(typed)};
      },
      help);
  option->type_name("");
  if (!optional) option->required();
}

void add_arguments(CLI::App& subcommand, const std::string& name,
                   std::vector<host::Argument>& targets,
                   const std::string& help) {
  subcommand
      .add_option_function<std::vector<std::string>>(
          name,
          [&targets](const std::vector<std::string>& typed) {
            // The list holds just the words of this parse, in the order typed.
            targets.clear();
            for (const std::string& one : typed) {
              targets.push_back({one, host::dos_form(one)});
            }
          },
          help)
      ->required()
      ->type_name("");
}

void add_path_option(CLI::App& subcommand, const std::string& flag,
                     const std::string& type, host::Argument& target,
                     const std::string& help) {
  subcommand
      .add_option_function<std::string>(
          flag,
          [&target](const std::string& typed) {
            target = {typed, host::dos_form(typed)};
          },
          help)
      ->type_name(type)
      // Given twice, the last one counts, as with most commands.
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string missing_argument_fault(const std::string& name) {
  if (name == "REF") return "no setup reference given (REF)";
  return "missing " + name;
}

// Lets the option take one of `words` and passes its index to `choose`. The lambdas hold copies of
// their data, because they run during the parse, when this function's parameters are gone.
void add_choice_option(CLI::App& subcommand, const std::string& flag,
                       const std::string& type, const std::string& what,
                       const std::vector<std::string>& words,
                       const std::function<void(std::size_t)>& choose,
                       const std::string& help,
                       const std::string& default_note) {
  std::string listed;
  for (const std::string& word : words) {
    listed += (listed.empty() ? "" : "|") + word;
  }
  // An unknown word gives words.size(), one past the last valid index.
  const auto index_of = [words](const std::string& word) {
    return static_cast<std::size_t>(
        std::find(words.begin(), words.end(), word) - words.begin());
  };
  subcommand
      .add_option_function<std::string>(
          flag,
          [choose, index_of](const std::string& word) {
            // CLI11 runs the check below before this callback, so the index is in range.
            choose(index_of(word));
          },
          help + ": " + listed + " (default " + default_note + ")")
      ->type_name(type)
      // Given twice, the last one counts, as with most commands.
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::Validator(
          [what, listed, index_of, count = words.size()](std::string& word) {
            // An empty string tells CLI11 the word is valid. With words "a" and "b", "b" gives 1
            // and passes, while "c" gives 2, which equals the count, and is refused with the list
            // "a|b".
            return index_of(word) < count
                       ? std::string()
                       : "no " + what + " " + strings::utf8_text(word) + " (" +
                             listed + ")";
          },
          ""));
}

// `formats` must not be empty: its first entry is both the default named in the help and the value
// stored now, before the parse, which stays when the option is not given.
void add_format_option(CLI::App& subcommand, Format& format,
                       const std::vector<Format>& formats) {
  Choices<Format> choices;
  for (Format f : formats) choices.emplace_back(format_name(f), f);
  format = formats.front();
  add_choice_option(subcommand, "--format", "FORMAT", "format", choices, format,
                    "The output format", format_name(formats.front()));
}

void refuse_every_setup(const host::Argument& reference,
                        const std::string& why) {
  if (names_every_setup(reference.dos)) {
    throw ArgumentFault(quoted(reference) +
                        " names every setup of a track: " + why);
  }
}

// `every` decides how the sentence ends; both endings finish with a blank, so `exit_status`
// follows directly.
std::string reference_footer(bool every, const std::string& exit_status) {
  return help_paragraph(
      std::string("A setup reference is a path to a setup file (\".STG\" may "
                  "be left out), or TRACK/SETUP, TRACK being a track's first "
                  "letters") +
      (every ? "; TRACK/ALL names every setup of the track. " : ". ") +
      exit_status);
}

std::string help_paragraph(const std::string& text) {
  // Greedy word wrap to the width of CLI11's option lines.
  constexpr std::size_t kWidth = 72;
  std::string wrapped;
  std::size_t line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // The 1 counts the blank before the word: after 69 characters a two-letter word makes 72 and
    // stays, after 70 it makes 73 and wraps. A word longer than the width is not split but gets a
    // line of its own.
    if (line > 0 && line + 1 + word.size() > kWidth) {
      wrapped += '\n';
      line = 0;
    } else if (line > 0) {
      wrapped += ' ';
      ++line;
    }
    wrapped += word;
    line += word.size();
    // Steps over the blank; after the last word this passes the text's end and stops the loop.
    start = end + 1;
  }
  return wrapped;
}

}  // namespace rigtool

#include "app/program.h"

#include <iostream>

#include "app/listings.h"
#include "app/usage.h"
#include "host/host.h"
#include "host/watched_output.h"
#include "pathlib/file.h"
#include "report/setup_file.h"
#include "report/shown_name.h"
#include "strings/string_utils.h"
#include "tracks/installation_paths.h"
#include "tracks/installation_walk.h"
#include "tracks/setup_names.h"
#include "tracks/track_lookup.h"

namespace app {

namespace {

// True when `typed`, with its extension set to STG, names something that
// exists and is readable and writable: a setup file that is not read-only.
// A typed extension that is STG in another case is kept as typed, so that
// the file tested is the one that will be opened.
bool names_writable_setup(const std::string& typed) {
  pathlib::File file(typed);
  const std::string extension = file.extension();
  if (strings::upper_case("." + extension) != tracks::kSetupExtension) {
    file.set_extension(tracks::kSetupExtension);
  }
  return file.test(host::kModeRead | host::kModeWrite) == 1;
}

// Prints the report of every setup of the track's folder (TRACKS itself
// for an empty track) by rigprint's rule (tracks/setup_names.h), in the
// host's order, skipping silently those that cannot be opened. Each entry
// is opened in the spelling it is stored under, so that two whose names
// differ only in case are two reports. True when at least one report was
// printed.
bool print_all_setups(const tracks::Track& track) {
  bool printed = false;
  tracks::walk_setups(
      track, tracks::SetupRule::kRigprint, [&](const std::string& entry) {
        const std::string setup =
            tracks::setup_name(tracks::SetupRule::kRigprint, entry);
        if (report::print_setup(std::cout, track, setup, entry)) {
          printed = true;
        }
        return true;
      });
  return printed;
}

// Prints the setup `typed_setup` of `track` (resolved, or empty for a setup
// named directly, which is then opened as typed), or all setups of the
// track for ALL. When a named setup cannot be opened: the error message,
// then the setup listing for `listed`.
int print_setups(const tracks::Track& track, const std::string& typed_setup,
                 const std::string& listed) {
  std::string setup = strings::upper_case(typed_setup);
  if (setup == "ALL") return print_all_setups(track) ? kExitOk : kExitFailed;
  // A setup named within a track is an upper-cased name, as DOS takes it; a
  // path typed on its own opens the file spelled as typed, where one is.
  const std::string& spelling = track.name.empty() ? typed_setup : setup;
  if (report::print_setup(std::cout, track, setup, spelling)) return kExitOk;
  // The message names the path in this form whatever path was tried.
  std::cerr << "ERROR:  Unable to open "
            << report::shown_name(std::cerr, tracks::track_folder(track.name))
            << '\\' << report::shown_name(std::cerr, setup)
            << tracks::kSetupExtension << '\n'
            << "        This utility must be run from the \\NASCAR "
               "directory.\n\n";
  list_setups(std::cerr, listed);
  return kExitFailed;
}

// The status of a form whose whole answer goes to standard error (a listing,
// the usage text asked for): a failure when standard error could not be
// written, since the answer never arrived. No message can say so, and none
// is owed to a reader that went away.
int answered_on_standard_error() { return std::cerr ? kExitOk : kExitFailed; }

int dispatch(const std::vector<std::string>& args) {
  switch (args.size()) {
    case 0:
      std::cerr << "**** Enter RIGPRINT /? for usage.\n\n";
      list_tracks(std::cerr);
      return answered_on_standard_error();
    case 1:
      if (args[0].find('?') != std::string::npos) {
        print_usage();
        return answered_on_standard_error();
      }
      if (names_writable_setup(args[0])) {
        return print_setups(tracks::Track{}, args[0], args[0]);
      }
      list_setups(std::cerr, args[0]);
      return answered_on_standard_error();
    case 2:
      return print_setups(tracks::find_track(strings::upper_case(args[0])),
                          args[1], args[0]);
    default: print_usage(); return kExitUsage;
  }
}

}  // namespace

int run_program(const std::vector<std::string>& args) {
  host::WatchedOutput watched(std::cout);
  // Names from the tree show their control bytes as '?' on a terminal.
  report::mark_terminal(std::cout,
                        host::is_terminal(host::StandardStream::kOutput));
  report::mark_terminal(std::cerr,
                        host::is_terminal(host::StandardStream::kError));
  print_banner();
  int status = dispatch(args);
  if (!std::cout.flush()) {
    // A reader that stopped early (head, a pager that was quit) is no
    // error worth a message.
    if (!watched.reader_gone()) {
      std::cerr << "rigprint: cannot write standard output\n";
    }
    return kExitFailed;
  }
  return status;
}

}  // namespace app

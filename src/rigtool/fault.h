// A fault of a setup reference: why it names no setup, as a value, its kind
// and what was looked for, which report_fault (command.h) says in one
// message. setup_reference.h gives them.
#ifndef RIGPRINT_RIGTOOL_FAULT_H_
#define RIGPRINT_RIGTOOL_FAULT_H_

#include <string>

namespace rigtool {

struct Fault {
  enum class Kind {
    kNone,           // none: the reference named its setups
    kEmpty,          // the reference is empty
    kNoFile,         // nothing stands at the path, as given or with ".STG"
    kDirectory,      // a directory stands at the path
    kNotRegular,     // a FIFO or a device stands at the path
    kNoTrack,        // no entry of TRACKS begins with the letters
    kNoTrackFolder,  // the first entry of TRACKS that does is no folder
    kNoSetup,        // nothing in the track's folder has the setup's name
  };

  Kind kind = Kind::kNone;
  // The reference as a message names it ("mi/x"); empty for none.
  std::string reference;
  // What was looked for, as shown: the path (kNoFile: the paths tried,
  // joined by " or "), or the letters a track begins with, upper-cased
  // (kNoTrack, kNoTrackFolder).
  std::string looked_for;
  // kNoTrackFolder: the entry of TRACKS that is no folder, as shown.
  std::string found;

  // True when there is a fault.
  explicit operator bool() const { return kind != Kind::kNone; }
};

// The message of `fault`, without "rigtool: ": "<reference>: " (where it
// has one) and what went wrong, "mi/x: TRACKS/MICHIGAN/X.STG is a
// directory". Empty for kNone.
std::string fault_text(const Fault& fault);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_FAULT_H_

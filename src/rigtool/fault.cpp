/*
 * Turns a Fault into the text of one message: the kind picks the wording, filled in from
 * looked_for and found, and fault_text puts the reference in front.
 */
#include "rigtool/fault.h"

namespace rigtool {

namespace {

// What went wrong, without the reference.
std::string what_went_wrong(const Fault& fault) {
  using Kind = Fault::Kind;
  switch (fault.kind) {
    case Kind::kNone: return std::string();
    case Kind::kEmpty: return "an empty reference names no setup";
    case Kind::kNoFile: return "no file " + fault.looked_for;
    case Kind::kDirectory: return fault.looked_for + " is a directory";
    case Kind::kNotRegular:
      return fault.looked_for + " is not a regular file (a FIFO or a device)";
    case Kind::kNoTrack:
      return "no track under TRACKS begins with " + fault.looked_for;
    case Kind::kNoTrackFolder:
      return fault.found + ", the first entry of TRACKS that begins with " +
             fault.looked_for + ", is no track folder";
    case Kind::kNoSetup: return "no setup " + fault.looked_for;
  }
  return std::string();
}

}  // namespace

std::string fault_text(const Fault& fault) {
  std::string text = what_went_wrong(fault);
  // A kNone fault stays empty even when it carries a reference, so no bare "mi/x: " comes out;
  // without a reference the reason stands alone.
  if (fault.reference.empty() || text.empty()) return text;
  return fault.reference + ": " + text;
}

}  // namespace rigtool

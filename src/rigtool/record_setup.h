// A record of rigtool export made a setup file again, for rigtool import:
// the bytes a record gives and the checks they pass (record_reader.h reads
// the records).
//
// The bytes are the record's raw where it has one; none where it has no raw
// and its size is 0 (CSV writes the raw of an empty file as an empty cell,
// which reads as no raw); else zeros of its simulation's layout length.
// Over them each stored value of its fields is
// written as report::encode_changes writes it, with the same checks, so a
// value the bytes already give changes nothing and a short file keeps its
// length. A derived value (a weight's share) is never written: it must be
// what the finished bytes give, so that an edited share is never lost
// silently. A key of the other simulation is refused, and the bytes must
// read as the record's sim. The head (path, track, track_name, setup) and
// the size go into no byte.
#ifndef RIGPRINT_RIGTOOL_RECORD_SETUP_H_
#define RIGPRINT_RIGTOOL_RECORD_SETUP_H_

#include <string>
#include <string_view>
#include <vector>

#include "report/record_table.h"
#include "rigtool/record_reader.h"

namespace rigtool {

struct RecordSetup {
  std::vector<std::string> faults;  // why the record is refused (UTF-8);
                                    // empty when it makes a file
  report::SimKind sim = report::SimKind::IndyCar;
  std::string bytes;   // without faults: the setup file
  bool whole = false;  // the bytes are the record's own, not made from
                       // zeros: the file it came from, edited or not
};

// The setup file `record` makes, or every reason it makes none: the
// reader's own faults (then no other), a sim that is none, and each value
// that cannot be written or does not match.
RecordSetup setup_of_record(const SetupRecord& record);

// True when `record`, which setup_of_record takes, would change nothing of
// the setup file `file` were its values written over it: `file` reads as
// the record's sim and holds each of its values already. For a record
// whose bytes are made from zeros (not `whole`).
bool changes_nothing_in(const SetupRecord& record, std::string_view file);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_RECORD_SETUP_H_

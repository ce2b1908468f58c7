// The setup encoder: new values for the stored fields of a setup file,
// written into its bytes through its simulation's record table
// (record_table.h) and changing no other byte.
//
// Every change is checked before any byte is given back: a value is exact
// decimal text (never binary floating point) exact at its field's scale and
// within its stored integer; a compound is also given by its name, in any
// case. A key the simulation does not store is refused with what to do
// instead, and so is a value that would make the file read as another
// simulation (a NASCAR rear bias whose four bytes all are 0xAA). The
// changes are made one after another, each on what the ones before it left.
//
// A field that lies beyond the end of a short file extends the file as far
// as the field needs, with the bytes the reader assumes there
// (unread_setup_buffer: zeros, 0xAA in bytes 124 to 127), so that every
// other value reads as before. A value equal to the stored one changes
// nothing, so a file whose values are all given as they are keeps its bytes
// and its length.
#ifndef RIGPRINT_REPORT_SETUP_ENCODER_H_
#define RIGPRINT_REPORT_SETUP_ENCODER_H_

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "report/record_table.h"
#include "report/setup_fields.h"

namespace report {

struct FieldChange {
  enum class Op {
    kSet,       // KEY=VALUE
    kAdd,       // KEY+=DELTA: the stored value plus `value`
    kSubtract,  // KEY-=DELTA: the stored value minus `value`
  };
  std::string key;
  Op op = Op::kSet;
  std::string value;  // decimal text; for a compound also its name
};

// Why a change was refused.
struct ChangeFault {
  enum class Kind {
    kUnknownKey,         // no simulation has the key
    kOtherSimulation,    // another simulation has the key
    kDerived,            // the value is worked out from another (*_pct)
    kNotANumber,         // the value or delta is no decimal text
    kNotACompound,       // a compound given neither by name nor by number
    kNotAtScale,         // more digits after the point than the field keeps
    kOutOfRange,         // beyond the field's stored integer
    kCompoundDelta,      // a delta for a compound, which is no quantity
    kChangesSimulation,  // the file would read as another simulation
    kReadsAsOther,       // the file reads as another simulation anyway
  };
  Kind kind;
  std::size_t change;   // the change's index, or kWholeFile
  std::string message;  // "fuel is kept in hundredths"
};

// The `change` of a fault of the file rather than of one change.
constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// What one change did: its field's value before and after it, as
// decode_setup gives them.
struct AppliedChange {
  const SetupField* field;  // points into all_setup_fields()
  FieldValue before;
  FieldValue after;

  // False for a value equal to the stored one, which changes nothing.
  bool changed() const { return before != after; }
};

struct EncodedSetup {
  std::vector<ChangeFault> faults;     // every change refused; empty if none
  std::string bytes;                   // without faults: the new file
  std::vector<AppliedChange> applied;  // without faults: one per change
};

// `changes` made to the setup file whose bytes are `file`, read as a setup
// of `sim`: the new file, or the faults of every change that cannot be made
// (then nothing else). The new file must read as `sim` too.
EncodedSetup encode_changes(std::string_view file, SimKind sim,
                            const std::vector<FieldChange>& changes);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_ENCODER_H_

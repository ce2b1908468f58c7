// The head of a setup's record: what names a setup before its values, the
// same in every data format that describes setups (export's records, the
// two setups of a comparison): path, track, track_name, setup and sim.
#ifndef RIGPRINT_RIGTOOL_SETUP_HEAD_H_
#define RIGPRINT_RIGTOOL_SETUP_HEAD_H_

#include <string>
#include <vector>

#include "host/host.h"
#include "report/record_layout.h"
#include "rigtool/output.h"
#include "rigtool/setup_reference.h"

namespace rigtool {

// The head's columns, in their order: path (as shown), track
// (empty for a file outside the tree), track_name (empty when the track has
// no long name), setup (its name without ".STG") and sim.
const std::vector<Column>& setup_head_columns();

// The head's values for `setup`, of simulation `sim`, whose track has the
// long name `track_name` (UTF-8; LongNames gives it): one text per column,
// each in UTF-8 (strings/name_text.h).
std::vector<Value> setup_head_values(const SetupLocation& setup,
                                     report::SimKind sim,
                                     const std::string& track_name);

// The modification time of `setup`, whose status `st` was taken when it was
// read, as the data formats write it (iso8601_utc): the time the host keeps,
// past 2038 too; the status's, clamped to 32 bits, only for a setup gone
// since.
std::string modified_text(const SetupLocation& setup, const host::Status& st);

// The long names of the tracks of setups, in UTF-8: a run over ALL of a
// track reads its description once, not once per setup.
class LongNames {
 public:
  // The long name of the track of `setup`; empty when it has none or the
  // setup lies outside the tree.
  std::string of(const SetupLocation& setup);

 private:
  std::string track_;
  std::string folder_;
  std::string name_;
};

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SETUP_HEAD_H_

// rigtool export [--format json|csv] [-o FILE] REF...
//
// Every value of every setup the references name (setup_reference.h;
// TRACK/ALL allowed), driven by the setup field model
// (report/setup_fields.h):
// - JSON: an array of one object per setup with path (as stored, with '/'),
//   track (empty outside the tree), track_name (empty without a long name),
//   setup, sim, size, fields, an object of the keys of its simulation, and
//   raw, the file's bytes in lower-case hexadecimal where it is at most 4 KiB
//   long, else null;
// - CSV: one row per setup, the columns path, track, track_name, setup,
//   sim, size, then every key of the model in its order, empty where the
//   setup's simulation lacks it, so that both simulations share one sheet,
//   then raw (empty where it is null).
// Numbers are exact, in their shortest form; the values are read from the
// first 128 bytes alone, as the reports read them. Setups are written one by
// one as they are read; one that cannot be read is reported and the rest go
// on. doc/rigtool-export.schema.json is the JSON Schema of the JSON.
// -o FILE writes FILE whole or not at all (Output).
#ifndef RIGPRINT_RIGTOOL_EXPORT_COMMAND_H_
#define RIGPRINT_RIGTOOL_EXPORT_COMMAND_H_

#include "rigtool/command.h"

namespace rigtool {

Command add_export_command(CLI::App& app);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_EXPORT_COMMAND_H_

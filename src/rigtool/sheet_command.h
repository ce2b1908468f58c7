// rigtool sheet [-o FILE] [--units us|metric] [--paper letter|a4] REF...
//
// Pit sheets to print: one HTML document (sheet_document.h) with a page for
// each setup the references name (setup_reference.h; TRACK/ALL allowed), in
// their order. A page's heading is the one rigprint's report has; its
// values are those of the setup field model (report/setup_fields.h), in the
// units chosen (sheet_units.h). A reference that resolves to nothing, or a
// setup that cannot be read, is reported and the rest go on, and the sheet
// is still written. -o FILE writes FILE whole or not at all, refusing the
// targets export refuses (Output).
#ifndef RIGPRINT_RIGTOOL_SHEET_COMMAND_H_
#define RIGPRINT_RIGTOOL_SHEET_COMMAND_H_

#include "rigtool/command.h"

namespace rigtool {

Command add_sheet_command(CLI::App& app);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SHEET_COMMAND_H_

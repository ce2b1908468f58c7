// Names taken from an installation's tree as a stream shows them. A name or
// long name may hold control bytes (an escape sequence in a description
// file, a byte 0x01 in a file name); written to a terminal as they stand,
// they could move the cursor, recolour or garble the screen. A stream
// marked as a terminal shows each such byte as '?', as ls does; every other
// stream gets every byte as it stands, so that redirected output stays
// exact.
#ifndef RIGPRINT_REPORT_SHOWN_NAME_H_
#define RIGPRINT_REPORT_SHOWN_NAME_H_

#include <ostream>
#include <string>

namespace report {

// Marks `out` as writing to a terminal, or as not (the default).
void mark_terminal(std::ostream& out, bool terminal);

// `name` as `out` shows it: with its control bytes masked
// (strings::mask_control_bytes) when `out` is marked as a terminal, as it
// stands otherwise.
std::string shown_name(std::ostream& out, const std::string& name);

}  // namespace report

#endif  // RIGPRINT_REPORT_SHOWN_NAME_H_

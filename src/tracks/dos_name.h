// DOS file names: whether a name given for a new file is one that DOS, and so
// the simulation, can store and find again.
#ifndef RIGPRINT_TRACKS_DOS_NAME_H_
#define RIGPRINT_TRACKS_DOS_NAME_H_

#include <string>

namespace tracks {

// True when `name` is a valid DOS file name: 1 to 8 characters, then either
// nothing or a dot and 1 to 3 characters; no blank, no control byte and none
// of the characters DOS refuses in names (. " * + , / : ; < = > ? [ \ ] |
// outside the one dot); and not a device name (CON, PRN, AUX, NUL, CLOCK$,
// COM1 to COM9, LPT1 to LPT9), with or without an extension. Letters of
// either case are valid (DOS stores them upper-cased), and so are the bytes
// 128 to 255 of the code page.
bool is_valid_dos_name(const std::string& name);

}  // namespace tracks

#endif  // RIGPRINT_TRACKS_DOS_NAME_H_

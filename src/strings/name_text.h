// Names as text: a file name, a folder name or a long name from the disk
// comes in whatever bytes its author used, UTF-8 on a modern host and code
// page 437 from DOS. Each such name becomes text once, where it enters the
// program; a path is made of names, each read on its own.
#ifndef RIGPRINT_STRINGS_NAME_TEXT_H_
#define RIGPRINT_STRINGS_NAME_TEXT_H_

#include <string>

namespace strings {

// The name `name` as UTF-8: as it is when it is valid UTF-8 as a whole;
// otherwise every byte of it read as code page 437 and written as UTF-8.
// Either way the result is valid UTF-8, and a result taken again gives
// itself. Control bytes are kept. One name: the parts of a path each go
// through it on their own.
std::string utf8_text(const std::string& name);

}  // namespace strings

#endif  // RIGPRINT_STRINGS_NAME_TEXT_H_

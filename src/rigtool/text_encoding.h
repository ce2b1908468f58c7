// Names and long names as rigtool writes them: they come from DOS files and
// folders, in whatever bytes their authors used, and become UTF-8 text
// (strings/name_text.h). Every text rigtool writes is UTF-8.
#ifndef RIGPRINT_RIGTOOL_TEXT_ENCODING_H_
#define RIGPRINT_RIGTOOL_TEXT_ENCODING_H_

#include <string>

namespace rigtool {

// `text` (a path or name from the disk) as UTF-8, with its control bytes
// shown as '?' when it goes to a terminal. report_fault masks them itself:
// a message takes strings::utf8_text.
std::string shown(const std::string& text, bool to_terminal);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_TEXT_ENCODING_H_

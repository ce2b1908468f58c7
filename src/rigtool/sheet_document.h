// Pit sheets: setups as one HTML document to print, one page per setup.
//
// The document holds everything it shows: its style sheet and each car's
// picture (car_picture.h) stand inline, and it has no script and names no
// font, image or style sheet to fetch, so it opens alike from a file, a mail
// or a USB stick. Its print style puts each setup on a page of its own, of
// the paper chosen, and keeps every page to one sheet of it.
//
// Each page: the setup's heading, the file's path and modification time; the
// car with its tires and aero; then every other value of the setup in
// labelled tables: the NASCAR weights and their shares, general, gears, and
// the in-car settings (every field neither the picture nor another table
// shows); below them, lines for notes. Values are shown as shown_value
// (sheet_units.h) gives them. Every text from the installation is escaped,
// so a name holding markup shows as text; a heading or path too long for its
// line is cut with an ellipsis (by the program at kHeadingColumns and
// kPathColumns, by the browser where it is wider than the line all the
// same) and carries the whole text in a title. However long the path, the
// modification time keeps its room on the line.
#ifndef RIGPRINT_RIGTOOL_SHEET_DOCUMENT_H_
#define RIGPRINT_RIGTOOL_SHEET_DOCUMENT_H_

#include <cstddef>
#include <ostream>
#include <string>

#include "report/setup_fields.h"
#include "rigtool/sheet_units.h"

namespace rigtool {

// The paper a sheet is printed on.
enum class Paper { kLetter, kA4 };

// The most columns (strings::display_width) of a page's heading and of its
// file's path before they are cut.
constexpr std::size_t kHeadingColumns = 50;
constexpr std::size_t kPathColumns = 88;

// One page: what names the setup, as UTF-8, and its values.
struct SheetPage {
  std::string heading;   // report::setup_heading
  std::string path;      // the file's path as shown
  std::string modified;  // its modification time, iso8601_utc
  report::DecodedSetup setup;
};

// Writes one document to `out`: its head when made, a page per write(), its
// end at finish().
class SheetWriter {
 public:
  SheetWriter(std::ostream& out, Paper paper, Units units);
  SheetWriter(const SheetWriter&) = delete;
  SheetWriter& operator=(const SheetWriter&) = delete;

  void write(const SheetPage& page);

  // Ends the document; nothing may be written after it.
  void finish();

 private:
  std::ostream& out_;
  Units units_;
};

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_SHEET_DOCUMENT_H_

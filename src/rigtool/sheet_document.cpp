#include "rigtool/sheet_document.h"

#include <string>
#include <vector>

#include "report/record_table.h"
#include "rigtool/car_picture.h"
#include "strings/display_width.h"
#include "strings/html_text.h"

namespace rigtool {

namespace {

// The paper's size and the margin the print leaves around each page. The
// page's box is a little shorter than the paper holds, so that rounding in
// a browser's layout never spills a line onto a page of its own.
struct PaperSize {
  const char* css_name;  // for @page
  const char* width;
  const char* height;
  const char* margin;
};

PaperSize paper_size(Paper paper) {
  if (paper == Paper::kA4) return {"A4", "210mm", "297mm", "12mm"};
  return {"letter", "8.5in", "11in", "0.5in"};
}

// Enough lines for notes to fill the rest of the tallest paper's page.
constexpr int kNoteLines = 24;

std::string style_sheet(Paper paper) {
  const PaperSize size = paper_size(paper);
  return std::string("@page { size: ") + size.css_name +
         "; margin: " + size.margin +
         "; }\n"
         ":root { --paper-width: " +
         size.width + "; --paper-height: " + size.height +
         "; --margin: " + size.margin +
         "; }\n"
         R"(* { box-sizing: border-box; }
html { color: #111; background: #fff; font-family: sans-serif; font-size: 10pt; }
body { margin: 0; }
.sheet { display: flex; flex-direction: column; overflow: hidden;
  width: calc(var(--paper-width) - 2 * var(--margin));
  height: calc(var(--paper-height) - 2 * var(--margin) - 0.2in);
  break-inside: avoid; break-after: page; page-break-after: always; }
.sheet:last-child { break-after: auto; page-break-after: auto; }
@media screen {
  html { background: #d4d4d4; }
  body { padding: 1rem 0; }
  .sheet { width: var(--paper-width); height: var(--paper-height);
    padding: var(--margin); margin: 0 auto 1rem; background: #fff;
    box-shadow: 0 1px 4px rgba(0, 0, 0, 0.35); }
}
h1 { font-size: 15pt; margin: 0 0 2pt; white-space: nowrap; overflow: hidden;
  text-overflow: ellipsis; }
.file { display: flex; margin: 0 0 10pt; padding: 0 0 4pt;
  border-bottom: 1.5pt solid #111; color: #444; font-size: 9pt; }
.file .path { min-width: 0; white-space: nowrap; overflow: hidden;
  text-overflow: ellipsis; }
.file .modified { flex: none; white-space: pre; }
.layout { display: flex; gap: 14pt; align-items: flex-start; }
svg.car { flex: none; width: 4.3in; height: auto; }
.tables { flex: 1; min-width: 0; }
table { width: 100%; margin: 0 0 12pt; border-collapse: collapse; }
caption { text-align: left; font-weight: bold; font-size: 10.5pt;
  padding: 0 0 2pt; border-bottom: 1pt solid #111; }
th { text-align: left; font-weight: normal; padding: 2.5pt 6pt 2.5pt 0;
  white-space: nowrap; }
td { text-align: right; font-weight: bold; padding: 2.5pt 0 2.5pt 6pt;
  white-space: nowrap; font-variant-numeric: tabular-nums; }
td.unit { text-align: left; font-weight: normal; color: #444; width: 2.4em;
  padding-left: 3pt; }
tr + tr > * { border-top: 0.5pt solid #c8c8c8; }
svg .body { fill: #e4e4e4; stroke: #111; stroke-width: 1.5; }
svg .cockpit { fill: #555; }
svg .glass { fill: #c4d2dc; stroke: #111; }
svg .roof { fill: #d2d2d2; stroke: #111; }
svg .arm { stroke: #111; stroke-width: 3; }
svg .wheel { fill: #222; }
svg .aero { fill: #777; stroke: #111; }
svg text { font-family: sans-serif; fill: #111; }
svg .corner { font-size: 16px; font-weight: bold; }
svg .label { font-size: 10px; fill: #555; }
svg .value, svg .aero-value { font-size: 14px; font-weight: bold; }
.notes { flex: 1; min-height: 0; overflow: hidden; margin: 12pt 0 0;
  padding: 2pt 0 0; border-top: 1pt solid #111; font-weight: bold;
  font-size: 10.5pt; }
.notes div { height: 22pt; border-bottom: 0.75pt solid #b4b4b4; }
)";
}

// `text` as the content of an element of its line: escaped, cut to
// `columns`, and whole in the element's title, since a browser may cut
// what is wider than the line too (its style's ellipsis).
std::string line_element(const char* tag, const char* css_class,
                         const std::string& text, std::size_t columns) {
  std::string element = std::string("<") + tag;
  if (css_class[0] != '\0') {
    element += std::string(" class=\"") + css_class + "\"";
  }
  element += " title=\"" + strings::html_text(text) + "\">";
  return element + strings::html_text(strings::fitted_text(text, columns)) +
         "</" + tag + ">";
}

// A value's cells: the number, then its unit.
std::string value_cells(const report::SetupValue& value, Units units) {
  const ShownValue shown = shown_value(*value.field, value.value, units);
  return "<td>" + strings::html_text(shown.number) +
         "</td><td class=\"unit\">" + strings::html_text(shown.unit) + "</td>";
}

std::string row(const report::SetupValue& value, Units units) {
  return "<tr><th>" + strings::html_text(value.field->label) + "</th>" +
         value_cells(value, units) + "</tr>\n";
}

// The tables besides the car's own: which fields each holds.
bool is_weight(const report::SetupField& field) {
  return field.unit == report::unit_symbol(report::Unit::kPounds) ||
         field.derived;
}
bool is_general(const report::SetupField& field) {
  return field.key == "fuel" || field.key == "stagger" ||
         field.key == "steering_lock";
}
bool is_gear(const report::SetupField& field) {
  return field.key.compare(0, 4, "gear") == 0;
}
bool is_in_car(const report::SetupField& field) {
  return !in_car_picture(field) && !is_weight(field) && !is_general(field) &&
         !is_gear(field);
}

// A table of the fields of `setup` that `holds`; nothing when there are
// none.
std::string table(const report::DecodedSetup& setup, const char* caption,
                  bool (*holds)(const report::SetupField&), Units units) {
  std::string rows;
  for (const report::SetupValue& value : setup.values) {
    if (holds(*value.field)) rows += row(value, units);
  }
  if (rows.empty()) return rows;
  return std::string("<table><caption>") + caption + "</caption>\n" + rows +
         "</table>\n";
}

// The NASCAR weights, each in a row with its share of the car's weight
// beside it (the field derived from it).
std::string weight_table(const report::DecodedSetup& setup, Units units) {
  std::string rows;
  for (const report::SetupValue& value : setup.values) {
    if (!is_weight(*value.field) || value.field->derived) continue;
    rows += "<tr><th>" + strings::html_text(value.field->label) + "</th>" +
            value_cells(value, units);
    for (const report::SetupValue& share : setup.values) {
      if (share.field->derived_from == value.field->key) {
        rows += value_cells(share, units);
      }
    }
    rows += "</tr>\n";
  }
  if (rows.empty()) return rows;
  return "<table><caption>Weights</caption>\n" + rows + "</table>\n";
}

}  // namespace

SheetWriter::SheetWriter(std::ostream& out, Paper paper, Units units)
    : out_(out), units_(units) {
  out_ << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
          "<meta charset=\"utf-8\">\n"
          "<meta name=\"color-scheme\" content=\"light\">\n"
          "<title>Setup sheets</title>\n<style>\n"
       << style_sheet(paper) << "</style>\n</head>\n<body>\n";
}

void SheetWriter::write(const SheetPage& page) {
  std::string html = "<section class=\"sheet\">\n";
  html += line_element("h1", "", page.heading, kHeadingColumns) + "\n";
  html += "<p class=\"file\">" +
          line_element("span", "path", page.path, kPathColumns) +
          // The time keeps its room however long the path is.
          "<span class=\"modified\"> \xC2\xB7 modified <time>" +
          strings::html_text(page.modified) + "</time></span></p>\n";
  html += "<div class=\"layout\">\n";
  html += car_picture(page.setup, units_);
  html += "<div class=\"tables\">\n";
  html += weight_table(page.setup, units_);
  html += table(page.setup, "General", is_general, units_);
  html += table(page.setup, "Gears", is_gear, units_);
  html += table(page.setup, "In-car settings", is_in_car, units_);
  html += "</div>\n</div>\n";
  // The rest of the page is ruled for what the driver notes at the track.
  // Lines past the page's end are cut off with the rest of the box.
  html += "<div class=\"notes\">Notes";
  for (int line = 0; line < kNoteLines; ++line) html += "<div></div>";
  html += "</div>\n</section>\n";
  out_ << html;
}

void SheetWriter::finish() { out_ << "</body>\n</html>\n"; }

}  // namespace rigtool

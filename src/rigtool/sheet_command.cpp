/*
 * Adds the sheet subcommand to the command line and runs it. Parsing fills one shared
 * SheetOptions; run_sheet then opens the output, starts the document and gives visit_references a
 * callback that reads a setup's head, builds a page from it and writes that page. The document is
 * ended and the output committed after the references have been visited. A setup that fails
 * changes the exit status but does not stop the run.
 */
#include "rigtool/sheet_command.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/host.h"
#include "report/record_layout.h"
#include "report/setup_fields.h"
#include "report/setup_file.h"
#include "rigtool/output.h"
#include "rigtool/setup_head.h"
#include "rigtool/setup_reference.h"
#include "rigtool/sheet_document.h"
#include "rigtool/sheet_units.h"
#include "strings/name_text.h"
#include "tracks/track_lookup.h"

namespace rigtool {

namespace {

struct SheetOptions {
  host::Argument file;
  Units units = Units::kUs;
  Paper paper = Paper::kLetter;
  std::vector<host::Argument> references;
};

// The page of `setup`, read into `head` with the status `st`.
SheetPage page_of(const SetupLocation& setup, const std::string& head,
                  const host::Status& st) {
  SheetPage page;
  page.setup = report::decode_setup(head);
  // A setup with no track gets an empty title, so track_title is not asked about an empty name.
  const std::string title =
      setup.track.empty()
          ? std::string()
          : strings::utf8_text(tracks::track_title(
                tracks::Track{setup.track, setup.track_folder}));
  page.heading = report::setup_heading(report::simulation(page.setup.sim),
                                       strings::utf8_text(setup.setup), title);
  page.path = setup.path;
  page.modified = modified_text(setup, st);
  return page;
}

int run_sheet(const SheetOptions& options) {
  Output out;
  // This has to come before the writer is made, because SheetWriter's constructor already writes
  // the document's head to the stream.
  if (!open_output(out, options.file, options.references)) return kExitFailed;
  SheetWriter writer(out.stream(), options.paper, options.units);
  int status = kExitOk;
  std::string head;

  const auto write_setup = [&](const SetupLocation& setup) {
    // A reader that went away stops the work, and so does an interrupt.
    if (!out.stream() || out.interrupted()) return;
    const std::optional<host::Status> st = read_setup_head(setup, head);
    if (!st) {
      report_fault(setup.path + ": cannot be read as a setup");
      // The failure sticks: nothing sets status back to kExitOk, so one unreadable setup among ten
      // still gives nine pages and kExitFailed.
      status = kExitFailed;
      return;
    }
    writer.write(page_of(setup, head, *st));
  };

  if (visit_references(options.references, out, write_setup) != kExitOk) {
    status = kExitFailed;
  }
  writer.finish();
  // A failed commit decides the result even when every setup was written.
  if (!out.commit()) return kExitFailed;
  return status;
}

}  // namespace

Command add_sheet_command(CLI::App& app) {
  // Parsing fills the options after this function has returned, so they live on the heap and the
  // returned lambda shares their ownership until the command runs.
  auto options = std::make_shared<SheetOptions>();
  CLI::App* sub = app.add_subcommand(
      "sheet", "Write pit sheets to print: an HTML page per setup");
  add_path_option(*sub, "-o,--output", "FILE", options->file,
                  "Write to FILE (- for standard output), replaced only once "
                  "all was written, instead of standard output; never a "
                  "setup, a backup or a file in TRACKS");
  add_choice_option(
      *sub, "--units", "UNITS", "units",
      Choices<Units>{{"us", Units::kUs}, {"metric", Units::kMetric}},
      options->units,
      "Show fuel, pressures and weights in US units (gal, psi, "
      "lb) as stored, or in metric units (L, kPa, kg)",
      "us");
  add_choice_option(
      *sub, "--paper", "PAPER", "paper",
      Choices<Paper>{{"letter", Paper::kLetter}, {"a4", Paper::kA4}},
      options->paper, "The paper to print on", "letter");
  add_arguments(*sub, "REF", options->references,
                "A setup: a path to a setup file, TRACK/SETUP, or "
                "TRACK/ALL for every setup of a track");
  sub->footer(reference_footer(
      true,
      "Exit status: 0 done, 1 some setup could not be found or read (the "
      "sheet holds the others) or the sheet could not be written, 2 a usage "
      "error."));
  return {sub, [options] { return run_sheet(*options); }};
}

}  // namespace rigtool

/*
 * Registers the diff subcommand and does its work. Parsing fills one shared DiffOptions; run_diff
 * then resolves and decodes both setups, compares them, and writes the result as text or JSON. The
 * exit status comes from the comparison only once the output has been committed; a failure before
 * that gives kDiffTrouble.
 */
#include "rigtool/diff_command.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "report/setup_fields.h"
#include "rigtool/comparison_json.h"
#include "rigtool/comparison_text.h"
#include "rigtool/output.h"
#include "rigtool/setup_comparison.h"
#include "rigtool/setup_head.h"
#include "rigtool/setup_reference.h"
#include "rigtool/text_encoding.h"
#include "strings/name_text.h"
#include "tracks/path_text.h"

namespace rigtool {

namespace {

// The initial values are what a run without flags uses. CLI11 writes parsed values straight into
// the fields, so the object has to outlive the parse.
struct DiffOptions {
  bool all = false;
  Format format = Format::Text;
  ColorChoice color = ColorChoice::Auto;
  host::Argument a;
  host::Argument b;
};

// A setup the command line named, found and read.
struct ReadSetup {
  // Kept beside the decoded fields because the heads need the track, name and path, which the
  // comparison does not carry.
  SetupLocation location;
  report::DecodedSetup decoded;
};

// The setup `reference` names, read and decoded; empty, with the fault
// reported, when it names none or it cannot be read.
std::optional<ReadSetup> read_reference(const host::Argument& reference) {
  // Filled by the lambda during the visit. The dereferences below rely on visit_setups either
  // returning a fault or having called the lambda.
  std::optional<SetupLocation> found;
  const Fault fault = visit_setups(
      reference, false, [&](const SetupLocation& setup) { found = setup; });
  if (fault) {
    report_fault(fault);
    return std::nullopt;
  }
  std::string head;
  if (!read_setup_head(*found, head)) {
    report_fault(found->path + ": cannot be read as a setup");
    return std::nullopt;
  }
  return ReadSetup{*found, report::decode_setup(head)};
}

// How the text's head names `setup`: TRACK/SETUP, or the path of a file
// outside the tree, and the track's long name `track_name` (UTF-8); control
// bytes masked on a terminal.
SetupHeading heading_of(const SetupLocation& setup,
                        const std::string& track_name, bool terminal) {
  // An empty track marks a file outside the tree; it is named by its path and gets no long name.
  if (setup.track.empty()) return {shown(setup.path, terminal), ""};
  return {
      shown(tracks::join_shown(strings::utf8_text(setup.track), setup.setup),
            terminal),
      shown(track_name, terminal)};
}

// The head of `setup` as a JSON object: its columns' names and texts.
nlohmann::ordered_json head_json(const SetupLocation& setup,
                                 report::SimKind sim,
                                 const std::string& track_name) {
  // Names and values are paired by index, so setup_head_values must return at least as many values
  // as there are columns, in the same order.
  const std::vector<Column>& columns = setup_head_columns();
  const std::vector<Value> values = setup_head_values(setup, sim, track_name);
  // ordered_json keeps the keys in insertion order, here the column order; the plain json type
  // would sort them by name.
  nlohmann::ordered_json head = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    head[columns[i].name] = values[i].text;  // every value is a text
  }
  return head;
}

// Both references are read before either is checked, so when both are bad one run reports both
// faults. Output is opened only after that, and a setup that cannot be read leaves standard output
// without a partial result.
int run_diff(const DiffOptions& options) {
  const std::optional<ReadSetup> a = read_reference(options.a);
  const std::optional<ReadSetup> b = read_reference(options.b);
  if (!a || !b) return kDiffTrouble;
  const SetupComparison comparison = compare_setups(a->decoded, b->decoded);

  LongNames long_names;
  const std::string a_track_name = long_names.of(a->location);
  const std::string b_track_name = long_names.of(b->location);

  Output out;
  if (!out.open("")) return kDiffTrouble;
  if (options.format == Format::Json) {
    out.stream() << comparison_json(
                        comparison,
                        head_json(a->location, a->decoded.sim, a_track_name),
                        head_json(b->location, b->decoded.sim, b_track_name),
                        options.all)
                        .dump(2)
                 << '\n';
  } else {
    // The answer serves twice: it decides whether control bytes in the names are masked, and
    // whether Auto may colour.
    const bool terminal = out.to_terminal();
    write_comparison_text(
        out.stream(), comparison,
        heading_of(a->location, a_track_name, terminal),
        heading_of(b->location, b_track_name, terminal), options.all,
        colour_wanted(options.color, terminal, std::getenv("NO_COLOR")));
  }
  // Commit comes before the verdict, so that a failed write ends with 2 and a script does not take
  // it for "equal" or "differ".
  if (!out.commit()) return kDiffTrouble;
  // The count does not depend on --all, which changes only what is listed: equal setups give 0
  // either way.
  return comparison.differing == 0 ? kDiffEqual : kDiffDiffer;
}

}  // namespace

// The options live in a shared_ptr because the flags bind to its fields and both lambdas run after
// this function has returned; each lambda's copy of the pointer keeps the object alive.
Command add_diff_command(CLI::App& app) {
  auto options = std::make_shared<DiffOptions>();
  CLI::App* sub = app.add_subcommand(
      "diff",
      "Compare two setups field by field: what differs, and by how much");
  sub->add_flag("--all", options->all, "List every field, the equal ones too");
  add_format_option(*sub, options->format, {Format::Text, Format::Json});
  add_choice_option(*sub, "--color", "WHEN", "colour choice",
                    Choices<ColorChoice>{{"auto", ColorChoice::Auto},
                                         {"always", ColorChoice::Always},
                                         {"never", ColorChoice::Never}},
                    options->color, "When to colour the text",
                    "auto: on a terminal, unless NO_COLOR is set");
  // The order of these two calls is the order on the command line. It fixes the sign of a change,
  // B minus A: Fuel 35.75 against 36.00 shows +0.25.
  add_argument(*sub, "REF_A", options->a, "The first setup, A");
  add_argument(*sub, "REF_B", options->b,
               "The second setup, B, compared with A");
  // CLI11 runs this once the subcommand is parsed, so both references are filled in and TRACK/ALL
  // is refused before any setup is read.
  sub->callback([options] {
    refuse_every_setup(options->a, "diff compares one setup with one");
    refuse_every_setup(options->b, "diff compares one setup with one");
  });
  sub->footer(reference_footer(
      false,
      "Exit status as diff and cmp have it: 0 the two setups are equal in "
      "every field, 1 they differ, 2 trouble (a setup not found or not read, "
      "a usage error, a write error)."));
  return {sub, [options] { return run_diff(*options); }};
}

}  // namespace rigtool

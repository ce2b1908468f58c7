#include "rigtool/comparison_text.h"

#include <utility>
#include <variant>
#include <vector>

#include "rigtool/text_table.h"

namespace rigtool {

namespace {

const char* sim_name(report::SimKind sim) {
  return sim == report::SimKind::IndyCar ? "IndyCar" : "NASCAR";
}

// A value as the table shows it: at its field's decimals, "-" when absent.
std::string cell_text(const std::optional<report::FieldValue>& value) {
  if (!value) return "-";
  if (const auto* number = std::get_if<report::Decimal>(&*value)) {
    return report::fixed_text(*number);
  }
  return std::get<std::string>(*value);
}

// A change with its sign at its field's decimals; empty for an equal row
// and where no number applies.
std::string change_text(const FieldComparison& row) {
  if (!row.differs || !row.change) return "";
  return (row.change->units > 0 ? "+" : "") + report::fixed_text(*row.change);
}

const char* row_colour(const FieldComparison& row) {
  if (!row.differs) return nullptr;
  if (!row.change) return kNoNumberColour;
  return row.change->units > 0 ? kIncreaseColour : kDecreaseColour;
}

// A row of the fields' table: the label to the left, the values and the
// change to the right.
std::vector<TextTable::Cell> field_row(std::string label, std::string a,
                                       std::string b, std::string change) {
  return {{std::move(label), false},
          {std::move(a), true},
          {std::move(b), true},
          {std::move(change), true}};
}

}  // namespace

bool colour_wanted(ColorChoice choice, bool output_is_terminal,
                   const char* no_color) {
  switch (choice) {
    case ColorChoice::Always: return true;
    case ColorChoice::Never: return false;
    case ColorChoice::Auto: break;
  }
  return output_is_terminal && (no_color == nullptr || *no_color == '\0');
}

void write_comparison_text(std::ostream& out, const SetupComparison& comparison,
                           const SetupHeading& a, const SetupHeading& b,
                           bool all, bool colour) {
  TextTable head;
  head.add({{"A"}, {sim_name(comparison.a_sim)}, {a.name}, {a.track_name}});
  head.add({{"B"}, {sim_name(comparison.b_sim)}, {b.name}, {b.track_name}});
  head.write(out, false);
  if (comparison.a_sim != comparison.b_sim) {
    out << "The simulations differ: a field only one of them has is shown "
           "with - on the other side.\n";
  }
  out << '\n';

  TextTable fields;
  fields.add(field_row("FIELD", "A", "B", "CHANGE"));
  bool any = false;
  for (const FieldComparison& row : comparison.fields) {
    if (!all && !row.differs) continue;
    fields.add(field_row(row.field->label, cell_text(row.a), cell_text(row.b),
                         change_text(row)),
               row_colour(row));
    any = true;
  }
  if (any) {
    fields.write(out, colour);
    out << '\n';
  }

  out << comparison.differing << " of " << comparison.fields.size()
      << (comparison.differing == 1 ? " fields differs\n" : " fields differ\n");
}

}  // namespace rigtool

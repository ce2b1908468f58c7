#include "rigtool/comparison_text.h"

#include <algorithm>
#include <cstddef>
#include <variant>
#include <vector>

#include "rigtool/text_encoding.h"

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

// Lines of cells in aligned columns, two spaces apart; a column is aligned
// left or right, and a line loses the spaces it would end in.
class Table {
 public:
  explicit Table(std::vector<bool> right) : right_(std::move(right)) {}

  void add(std::vector<std::string> cells, const char* colour = nullptr) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (widths_.size() <= i) widths_.push_back(0);
      widths_[i] = std::max(widths_[i], display_width(cells[i]));
    }
    rows_.push_back(Row{std::move(cells), colour});
  }

  void write(std::ostream& out, bool colour) const {
    for (const Row& row : rows_) {
      std::string line;
      for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const std::string& cell = row.cells[i];
        const std::string pad(widths_[i] - display_width(cell), ' ');
        if (i != 0) line += "  ";
        line += right_[i] ? pad + cell : cell + pad;
      }
      line.erase(line.find_last_not_of(' ') + 1);
      if (colour && row.colour) {
        out << row.colour << line << kColourEnd << '\n';
      } else {
        out << line << '\n';
      }
    }
  }

 private:
  struct Row {
    std::vector<std::string> cells;
    const char* colour;
  };

  std::vector<bool> right_;
  std::vector<std::size_t> widths_;
  std::vector<Row> rows_;
};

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
  Table head({false, false, false, false});
  head.add({"A", sim_name(comparison.a_sim), a.name, a.track_name});
  head.add({"B", sim_name(comparison.b_sim), b.name, b.track_name});
  head.write(out, false);
  if (comparison.a_sim != comparison.b_sim) {
    out << "The simulations differ: a field only one of them has is shown "
           "with - on the other side.\n";
  }
  out << '\n';

  Table fields({false, true, true, true});
  fields.add({"FIELD", "A", "B", "CHANGE"});
  bool any = false;
  for (const FieldComparison& row : comparison.fields) {
    if (!all && !row.differs) continue;
    fields.add({row.field->label, cell_text(row.a), cell_text(row.b),
                change_text(row)},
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

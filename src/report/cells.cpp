#include "report/cells.h"

#include <ios>

namespace report {

std::ostream& reset_format(std::ostream& out) {
  out.setf(std::ios::dec, std::ios::basefield);
  out.fill(' ');
  out.setf(std::ios::left, std::ios::adjustfield);
  out.width(0);
  return out;
}

std::ostream& operator<<(std::ostream& out, const FieldManip& field) {
  reset_format(out);
  if (field.right) out.setf(std::ios::right, std::ios::adjustfield);
  out.width(field.width);
  return out;
}

FieldManip left_field(int n) { return FieldManip{n, false}; }

FieldManip right_field(int n) { return FieldManip{n, true}; }

std::ostream& operator<<(std::ostream& out, const FixedManip& fixed) {
  // With no adjustment flag set, the fill goes before the value.
  std::ios::fmtflags flags = out.flags(
      fixed.force_sign ? std::ios::fixed | std::ios::showpos : std::ios::fixed);
  std::streamsize precision = out.precision(fixed.decimals);
  out << fixed.value;
  out.precision(precision);
  out.flags(flags);
  return out;
}

FixedManip fixed_value(double x, int decimals, int force_sign) {
  return FixedManip{x, decimals, force_sign != 0};
}

void print_gear_cell(std::ostream& out, int gear, std::int32_t ratio) {
  if (gear < 1 || gear > static_cast<int>(kGearLabels.size())) return;
  out << left_field(5) << kGearLabels[gear - 1] << right_field(5)
      << fixed_value(ratio / 100.0, 2, false);
}

void print_stagger_cells(std::ostream& out, std::int32_t stagger) {
  out << ' ' << left_field(15) << "Stagger:" << reset_format
      << fixed_value(stagger / 1000.0, 3, true) << left_field(6) << ' ';
}

void print_steering_lock_cells(std::ostream& out, std::int16_t steering_lock) {
  out << ' ' << left_field(16) << "Steering Lock:" << left_field(2)
      << steering_lock << left_field(9) << ' ';
}

void print_tire_cells(std::ostream& out, std::int32_t pressure,
                      std::int32_t camber, std::int32_t shocks) {
  out << left_field(6) << pressure << fixed_value(camber / 100.0, 2, true)
      << ' ' << right_field(6) << shocks << '%';
}

void finish_tire_line(std::ostream& out, int gear, std::int32_t ratio) {
  out << left_field(6) << ' ';
  print_gear_cell(out, gear, ratio);
  out << std::endl;
}

}  // namespace report

#include "report/nascar.h"

#include <ios>
#include <string>

#include "report/cells.h"

namespace report {

namespace {

// Half of the car's 3500 pounds: a cross weight counts from this even split.
constexpr std::int64_t kEvenSplit = 1750;

const std::string kDashes22(22, '-');

// Ends a line of the GENERAL block: tire row t, then, after six blanks, the
// gear cell of gear t + 1.
void finish_tire_line(std::ostream& out, const SetupBuffer& record, int t) {
  print_nascar_tire_row(out, record, t);
  out << left_field(6) << ' ';
  print_gear_cell(out, record, t + 1);
  out << std::endl;
}

}  // namespace

double weight_percent(std::int64_t pounds) {
  // pounds / 3500 * 1000 tenths is 2 * pounds / 7, done in integers so that
  // no rounding of a double can drop a tenth (7007 pounds is 200.2 %).
  std::int64_t doubled = 2 * pounds;
  std::int64_t tenths = doubled / 7;
  if (doubled % 7 != 0 && doubled < 0) --tenths;
  return tenths / 10.0;
}

void print_signed_cell(std::ostream& out, std::int32_t value, int width) {
  // Zero is written without a sign.
  std::ios::fmtflags flags = out.flags();
  if (value != 0) out.setf(std::ios::showpos);
  out << left_field(width) << value;
  out.flags(flags);
}

void print_nascar_tire_row(std::ostream& out, const SetupBuffer& record,
                           int t) {
  const NascarSetup setup = decode_nascar_setup(record);
  out << left_field(7) << kTireLabels[t] << left_field(6)
      << setup.tire[t].pressure << fixed_value(setup.camber[t] / 100.0, 2, true)
      << ' ' << right_field(6) << setup.shocks[t] << '%';
}

void print_nascar_report(std::ostream& out, const SetupBuffer& record) {
  const NascarSetup setup = decode_nascar_setup(record);

  out << left_field(28) << " GENERAL" << left_field(32)
      << "TIRE   PSI   CAMBER  SHOCKS" << reset_format << "GEARS" << std::endl;
  out << ' ' << left_field(27) << kDashes22 << left_field(32)
      << std::string(27, '-') << reset_format << std::string(10, '-')
      << std::endl;

  out << ' ' << left_field(16) << "Fuel:" << reset_format << setup.fuel / 100
      << " gal" << left_field(5) << ' ';
  finish_tire_line(out, record, 0);

  out << ' ' << left_field(15) << "Stagger:" << reset_format
      << fixed_value(setup.stagger / 1000.0, 3, true) << left_field(6) << ' ';
  finish_tire_line(out, record, 1);

  out << ' ' << left_field(16) << "Steering Lock:" << left_field(2)
      << setup.steering_lock << left_field(9) << ' ';
  finish_tire_line(out, record, 2);

  out << left_field(28) << ' ';
  finish_tire_line(out, record, 3);

  out << std::endl;

  out << left_field(28) << " SPOILERS" << left_field(28)
      << "WEIGHT BIAS    POUNDS   PCT" << std::endl;
  out << ' ' << left_field(27) << kDashes22 << reset_format
      << std::string(28, '-') << std::endl;

  out << left_field(20)
      << " Air Dam:" << fixed_value(setup.air_dam / 10.0, 1, false)
      << left_field(5) << ' ' << left_field(16) << "Left Bias:" << left_field(5)
      << setup.left_bias << right_field(6)
      << fixed_value(weight_percent(setup.left_bias), 1, false) << reset_format
      << '%' << std::endl;
  out << left_field(21)
      << " Rear Spoiler:" << fixed_value(setup.rear_spoiler / 100.0, 0, false)
      << left_field(5) << ' ' << left_field(16) << "Rear Bias:" << left_field(5)
      << setup.rear_bias << right_field(6)
      << fixed_value(weight_percent(setup.rear_bias), 1, false) << reset_format
      << '%' << std::endl;

  out << left_field(28) << ' ' << left_field(15) << "Cross Weight:";
  if (setup.cross_weight == 0) {
    out << left_field(6) << " 0";
  } else {
    print_signed_cell(out, setup.cross_weight, 6);
  }
  out << right_field(6)
      << fixed_value(weight_percent(setup.cross_weight + kEvenSplit), 1, false)
      << '%' << std::endl;
}

}  // namespace report

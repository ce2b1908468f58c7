#include "report/nascar.h"

#include <ios>
#include <string>

#include "report/cells.h"

namespace report {

double weight_percent(std::int64_t pounds) {
  return static_cast<double>(weight_share_tenths(pounds)) / 10.0;
}

void print_signed_cell(std::ostream& out, std::int32_t value, int width) {
  // Zero is written without a sign.
  std::ios::fmtflags flags = out.flags();
  if (value != 0) out.setf(std::ios::showpos);
  out << left_field(width) << value;
  out.flags(flags);
}

void print_nascar_tire_row(std::ostream& out, const NascarSetup& setup,
                           std::size_t t) {
  const NascarTire& tire = setup.tire[t];
  out << left_field(7) << kTireNames[t];
  print_tire_cells(out, tire.pressure, tire.camber, tire.shocks);
}

void print_nascar_report(std::ostream& out, const SetupBuffer& record) {
  const NascarSetup setup = decode_nascar_setup(record);
  const auto& gear = setup.gear_ratio;

  out << left_field(28) << " GENERAL" << left_field(32)
      << "TIRE   PSI   CAMBER  SHOCKS" << reset_format << "GEARS" << std::endl;
  out << ' ' << left_field(27) << kBlockRule << left_field(32)
      << std::string(27, '-') << reset_format << std::string(10, '-')
      << std::endl;

  out << ' ' << left_field(16) << "Fuel:" << reset_format << setup.fuel / 100
      << " gal" << left_field(5) << ' ';
  print_nascar_tire_row(out, setup, 0);
  finish_tire_line(out, 1, gear[0]);

  print_stagger_cells(out, setup.stagger);
  print_nascar_tire_row(out, setup, 1);
  finish_tire_line(out, 2, gear[1]);

  print_steering_lock_cells(out, setup.steering_lock);
  print_nascar_tire_row(out, setup, 2);
  finish_tire_line(out, 3, gear[2]);

  out << left_field(28) << ' ';
  print_nascar_tire_row(out, setup, 3);
  finish_tire_line(out, 4, gear[3]);

  out << std::endl;

  out << left_field(28) << " SPOILERS" << left_field(28)
      << "WEIGHT BIAS    POUNDS   PCT" << std::endl;
  out << ' ' << left_field(27) << kBlockRule << reset_format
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

#include "report/indycar.h"

#include <string>

#include "report/cells.h"

namespace report {

void print_indycar_tire_row(std::ostream& out, const IndyCarSetup& setup,
                            std::size_t t) {
  const IndyCarTire& tire = setup.tire[t];
  out << left_field(6) << kTireNames[t] << left_field(7)
      << compound_text(tire.compound);
  print_tire_cells(out, tire.pressure, tire.camber, tire.shocks);
}

void print_indycar_report(std::ostream& out, const SetupBuffer& record) {
  const IndyCarSetup setup = decode_indycar_setup(record);
  const auto& gear = setup.gear_ratio;

  out << left_field(28) << " GENERAL" << left_field(38)
      << "TIRE  COMP   PSI   CAMBER  SHOCKS" << reset_format << "GEARS"
      << std::endl;
  out << ' ' << left_field(27) << kBlockRule << left_field(38)
      << std::string(33, '-') << reset_format << std::string(10, '-')
      << std::endl;

  out << ' ' << left_field(16) << "Fuel:" << left_field(2) << setup.fuel / 100
      << left_field(9) << " gal";
  print_indycar_tire_row(out, setup, 0);
  finish_tire_line(out, 1, gear[0]);

  print_stagger_cells(out, setup.stagger);
  print_indycar_tire_row(out, setup, 1);
  finish_tire_line(out, 2, gear[1]);

  print_steering_lock_cells(out, setup.steering_lock);
  print_indycar_tire_row(out, setup, 2);
  finish_tire_line(out, 3, gear[2]);

  out << left_field(28) << ' ';
  print_indycar_tire_row(out, setup, 3);
  finish_tire_line(out, 4, gear[3]);

  out << left_field(66) << ' ';
  print_gear_cell(out, 5, gear[4]);
  out << std::endl;

  out << left_field(28) << " WINGS" << left_field(38) << "IN-CAR SETTINGS";
  print_gear_cell(out, 6, gear[5]);
  out << std::endl;

  out << ' ' << left_field(27) << kBlockRule << reset_format << kBlockRule
      << std::endl;
  out << ' ' << left_field(17) << "Front:" << right_field(5)
      << fixed_value(setup.front_wing / 100.0, 2, false) << "     "
      << left_field(19) << "Boost Level:" << reset_format << setup.boost_level
      << std::endl;
  out << ' ' << left_field(17) << "Rear:" << right_field(5)
      << fixed_value(setup.rear_wing / 100.0, 2, false) << "     "
      << left_field(19) << "Anti-Roll (F/R):" << reset_format
      << setup.anti_roll_front << '/' << setup.anti_roll_rear << std::endl;
  out << left_field(28) << ' ' << left_field(19)
      << "Brake Bias:" << left_field(2) << setup.brake_bias << std::endl;
}

}  // namespace report

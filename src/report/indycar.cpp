#include "report/indycar.h"

#include <array>
#include <string>

#include "report/cells.h"

namespace report {

namespace {

constexpr std::array<const char*, 4> kCompoundNames = {"Soft", "Med", "Hard",
                                                       "Rain"};

const std::string kDashes22(22, '-');

// Ends a line of the GENERAL block: tire row t, then, after six blanks, the
// gear cell of gear t + 1.
void finish_tire_line(std::ostream& out, const SetupBuffer& record, int t) {
  print_indycar_tire_row(out, record, t);
  out << left_field(6) << ' ';
  print_gear_cell(out, record, t + 1);
  out << std::endl;
}

}  // namespace

void print_indycar_tire_row(std::ostream& out, const SetupBuffer& record,
                            int t) {
  const IndyCarSetup setup = decode_indycar_setup(record);
  const IndyCarTire& tire = setup.tire[t];
  out << left_field(6) << kTireLabels[t] << left_field(7);
  if (tire.compound < kCompoundNames.size()) {
    out << kCompoundNames[tire.compound];
  } else {
    out << tire.compound;
  }
  out << left_field(6) << tire.pressure
      << fixed_value(setup.camber[t] / 100.0, 2, true) << ' ' << right_field(6)
      << setup.shocks[t] << '%';
}

void print_indycar_report(std::ostream& out, const SetupBuffer& record) {
  const IndyCarSetup setup = decode_indycar_setup(record);

  out << left_field(28) << " GENERAL" << left_field(38)
      << "TIRE  COMP   PSI   CAMBER  SHOCKS" << reset_format << "GEARS"
      << std::endl;
  out << ' ' << left_field(27) << kDashes22 << left_field(38)
      << std::string(33, '-') << reset_format << std::string(10, '-')
      << std::endl;

  out << ' ' << left_field(16) << "Fuel:" << left_field(2) << setup.fuel / 100
      << left_field(9) << " gal";
  finish_tire_line(out, record, 0);

  out << ' ' << left_field(15) << "Stagger:" << reset_format
      << fixed_value(setup.stagger / 1000.0, 3, true) << left_field(6) << ' ';
  finish_tire_line(out, record, 1);

  out << ' ' << left_field(16) << "Steering Lock:" << left_field(2)
      << setup.steering_lock << left_field(9) << ' ';
  finish_tire_line(out, record, 2);

  out << left_field(28) << ' ';
  finish_tire_line(out, record, 3);

  out << left_field(66) << ' ';
  print_gear_cell(out, record, 5);
  out << std::endl;

  out << left_field(28) << " WINGS" << left_field(38) << "IN-CAR SETTINGS";
  print_gear_cell(out, record, 6);
  out << std::endl;

  out << ' ' << left_field(27) << kDashes22 << reset_format << kDashes22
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

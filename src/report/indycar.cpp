#include "report/indycar.h"

#include <string_view>

#include "report/cells.h"

namespace report {

namespace {

// Enough dashes for the longest rule of the report.
constexpr char kDashes[] = "---------------------------------";

}  // namespace

void print_indycar_tire_row(Line& line, const IndyCarSetup& setup,
                            std::size_t t) {
  const IndyCarTire& tire = setup.tire[t];
  line.left(6, kTireNames[t]).left(7, compound_text(tire.compound));
  print_tire_cells(line, tire.pressure, tire.camber, tire.shocks);
}

void print_indycar_report(std::ostream& out, const SetupBuffer& record) {
  const IndyCarSetup setup = decode_indycar_setup(record);
  const auto& gear = setup.gear_ratio;
  const std::string_view dashes(kDashes);
  Line line;

  line.left(28, " GENERAL").left(38, "TIRE  COMP   PSI   CAMBER  SHOCKS");
  line.put("GEARS").end(out);
  line.put(' ').left(27, kBlockRule).left(38, dashes.substr(0, 33));
  line.put(dashes.substr(0, 10)).end(out);

  line.put(' ').left(16, "Fuel:").left(2, integer_text(setup.fuel / 100));
  line.left(9, " gal");
  print_indycar_tire_row(line, setup, 0);
  finish_tire_line(line, out, 1, gear[0]);

  print_stagger_cells(line, setup.stagger);
  print_indycar_tire_row(line, setup, 1);
  finish_tire_line(line, out, 2, gear[1]);

  print_steering_lock_cells(line, setup.steering_lock);
  print_indycar_tire_row(line, setup, 2);
  finish_tire_line(line, out, 3, gear[2]);

  line.left(28, " ");
  print_indycar_tire_row(line, setup, 3);
  finish_tire_line(line, out, 4, gear[3]);

  line.left(66, " ");
  print_gear_cell(line, 5, gear[4]);
  line.end(out);

  line.left(28, " WINGS").left(38, "IN-CAR SETTINGS");
  print_gear_cell(line, 6, gear[5]);
  line.end(out);

  line.put(' ').left(27, kBlockRule).put(kBlockRule).end(out);
  line.put(' ').left(17, "Front:");
  line.right(5, fixed_text(setup.front_wing, 2, false)).put("     ");
  line.left(19, "Boost Level:").put(integer_text(setup.boost_level)).end(out);
  line.put(' ').left(17, "Rear:");
  line.right(5, fixed_text(setup.rear_wing, 2, false)).put("     ");
  line.left(19, "Anti-Roll (F/R):").put(integer_text(setup.anti_roll_front));
  line.put('/').put(integer_text(setup.anti_roll_rear)).end(out);
  line.left(28, " ").left(19, "Brake Bias:");
  line.left(2, integer_text(setup.brake_bias)).end(out);
}

}  // namespace report

#include "report/nascar.h"

#include <string_view>

#include "report/cells.h"

namespace report {

namespace {

// Enough dashes for the longest rule of the report.
constexpr char kDashes[] = "----------------------------";

}  // namespace

void print_signed_cell(Line& line, std::int32_t value, int width) {
  line.left(width, signed_text(value));
}

void print_nascar_tire_row(Line& line, const NascarSetup& setup,
                           std::size_t t) {
  const NascarTire& tire = setup.tire[t];
  line.left(7, kTireNames[t]);
  print_tire_cells(line, tire.pressure, tire.camber, tire.shocks);
}

void print_nascar_report(std::ostream& out, const SetupBuffer& record) {
  const NascarSetup setup = decode_nascar_setup(record);
  const auto& gear = setup.gear_ratio;
  const std::string_view dashes(kDashes);
  Line line;

  line.left(28, " GENERAL").left(32, "TIRE   PSI   CAMBER  SHOCKS");
  line.put("GEARS").end(out);
  line.put(' ').left(27, kBlockRule).left(32, dashes.substr(0, 27));
  line.put(dashes.substr(0, 10)).end(out);

  line.put(' ').left(16, "Fuel:").put(integer_text(setup.fuel / 100));
  line.put(" gal").left(5, " ");
  print_nascar_tire_row(line, setup, 0);
  finish_tire_line(line, out, 1, gear[0]);

  print_stagger_cells(line, setup.stagger);
  print_nascar_tire_row(line, setup, 1);
  finish_tire_line(line, out, 2, gear[1]);

  print_steering_lock_cells(line, setup.steering_lock);
  print_nascar_tire_row(line, setup, 2);
  finish_tire_line(line, out, 3, gear[2]);

  line.left(28, " ");
  print_nascar_tire_row(line, setup, 3);
  finish_tire_line(line, out, 4, gear[3]);

  line.end(out);

  line.left(28, " SPOILERS").left(28, "WEIGHT BIAS    POUNDS   PCT").end(out);
  line.put(' ').left(27, kBlockRule).put(dashes.substr(0, 28)).end(out);

  line.left(20, " Air Dam:").put(fixed_text(setup.air_dam, 1, false));
  line.left(5, " ")
      .left(16, "Left Bias:")
      .left(5, integer_text(setup.left_bias));
  line.right(6, fixed_text(weight_share_tenths(setup.left_bias), 1, false));
  line.put('%').end(out);

  line.left(21, " Rear Spoiler:").put(whole_text(setup.rear_spoiler, 2));
  line.left(5, " ")
      .left(16, "Rear Bias:")
      .left(5, integer_text(setup.rear_bias));
  line.right(6, fixed_text(weight_share_tenths(setup.rear_bias), 1, false));
  line.put('%').end(out);

  line.left(28, " ").left(15, "Cross Weight:");
  if (setup.cross_weight == 0) {
    line.left(6, " 0");
  } else {
    print_signed_cell(line, setup.cross_weight, 6);
  }
  line.right(6, fixed_text(weight_share_tenths(setup.cross_weight + kEvenSplit),
                           1, false));
  line.put('%').end(out);
}

}  // namespace report

#include "report/nascar_record.h"

namespace report {

std::int64_t weight_share_tenths(std::int64_t pounds) {
  // pounds / 3500 * 1000 tenths is 2 * pounds / 7, done in integers so that
  // no rounding of a double can drop a tenth (7007 pounds is 200.2 %).
  std::int64_t doubled = 2 * pounds;
  std::int64_t tenths = doubled / 7;
  if (doubled % 7 != 0 && doubled < 0) --tenths;
  return tenths;
}

std::int64_t cross_weight_share_tenths(std::int64_t cross_weight) {
  return weight_share_tenths(cross_weight + kEvenSplit);
}

bool nascar_tells(const SetupBuffer& buffer) {
  return !slot_holds_fill(buffer);
}

}  // namespace report

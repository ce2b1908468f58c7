/*
 * Recognises an IndyCar buffer by an untouched detection slot, the exact negation of nascar_tells.
 */
#include "report/indycar_record.h"

namespace report {

bool indycar_tells(const SetupBuffer& buffer) {
  return slot_holds_fill(buffer);
}

}  // namespace report

/*
 * Answers two questions from one fixed list of descriptors: which descriptor belongs to a kind,
 * and which kind a buffer's bytes belong to. In both searches the first match wins.
 */
#include "report/record_layout.h"

#include <cassert>

#include "report/indycar_record.h"
#include "report/nascar_record.h"

namespace report {

const std::array<const SimDescriptor*, kSimCount>& simulations() {
  static constexpr std::array<const SimDescriptor*, kSimCount> kAll = {
      &kIndyCar, &kNascar};
  return kAll;
}

const SimDescriptor& simulation(SimKind sim) {
  for (const SimDescriptor* descriptor : simulations()) {
    if (descriptor->kind == sim) return *descriptor;
  }
  assert(false && "every simulation has a descriptor");
  return *simulations().front();
}

const char* sim_key(SimKind sim) { return simulation(sim).key; }

SimKind detect_sim(const SetupBuffer& buffer) {
  for (const SimDescriptor* descriptor : simulations()) {
    if (descriptor->tells(buffer)) return descriptor->kind;
  }
  // With NDEBUG the assert is gone, and a buffer no descriptor tells gets the kind of the list's
  // last entry.
  assert(false && "some simulation tells every file");
  return simulations().back()->kind;
}

}  // namespace report

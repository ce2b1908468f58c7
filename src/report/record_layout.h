// The simulations whose setup files the programs read, each described by
// its record table (record_table.h: IndyCar in indycar_record.h, NASCAR in
// nascar_record.h), and how the bytes of a file tell which one wrote it.
#ifndef RIGPRINT_REPORT_RECORD_LAYOUT_H_
#define RIGPRINT_REPORT_RECORD_LAYOUT_H_

#include <array>
#include <cstddef>

#include "report/record_table.h"
#include "report/setup_buffer.h"

namespace report {

constexpr std::size_t kSimCount = 2;

// Every simulation, in the order of the field model's keys: IndyCar, then
// NASCAR.
const std::array<const SimDescriptor*, kSimCount>& simulations();

// The descriptor of `sim`.
const SimDescriptor& simulation(SimKind sim);

// The simulation's name in data formats: "indycar" or "nascar".
const char* sim_key(SimKind sim);

// The simulation whose file was read into `buffer`, a buffer that started as
// unread_setup_buffer(): IndyCar when the detection slot still holds its
// fill, else NASCAR. So a file of at most 124 bytes is IndyCar; one of 128
// bytes or more is NASCAR unless its bytes 124 to 127 all are 0xAA; one of
// 125 to 127 bytes is NASCAR unless each of its bytes from 124 on is 0xAA.
SimKind detect_sim(const SetupBuffer& buffer);

}  // namespace report

#endif  // RIGPRINT_REPORT_RECORD_LAYOUT_H_

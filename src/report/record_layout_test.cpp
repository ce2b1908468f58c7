#include "report/record_layout.h"

#include <cstddef>
#include <random>
#include <string>

#include "gtest/gtest.h"
#include "report/record_table.h"
#include "report/setup_buffer.h"

namespace report {
namespace {

std::string bytes_with_slot(std::size_t size, const std::string& slot) {
  std::string file(size, '\x01');
  file.replace(124, slot.size(), slot);
  return file;
}

// A file's length and its bytes from 124 on tell the simulation; only the
// first 128 bytes are read.
TEST(SimDetection, TellsTheSimulationFromTheSlot) {
  const struct {
    const char* name;
    std::string file;
    SimKind expected;
  } cases[] = {
      {"empty", "", SimKind::IndyCar},
      {"124 bytes", std::string(124, '\x01'), SimKind::IndyCar},
      {"125 bytes ending in 0xAA", bytes_with_slot(125, "\xAA"),
       SimKind::IndyCar},
      {"125 bytes ending otherwise", bytes_with_slot(125, "\xAB"),
       SimKind::Nascar},
      {"127 bytes ending in 0xAA", bytes_with_slot(127, "\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"127 bytes, one not 0xAA", bytes_with_slot(127, "\xAA\xAA\xAB"),
       SimKind::Nascar},
      {"128 bytes", std::string(128, '\0'), SimKind::Nascar},
      {"128 bytes ending in 0xAA", bytes_with_slot(128, "\xAA\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"200 bytes, slot filled", bytes_with_slot(200, "\xAA\xAA\xAA\xAA"),
       SimKind::IndyCar},
      {"200 bytes, 0xAA only after 128",
       bytes_with_slot(200, std::string(4, '\0') + std::string(4, '\xAA')),
       SimKind::Nascar},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detect_sim(setup_buffer_of(c.file)), c.expected) << c.name;
  }
}

// Exactly one simulation tells each buffer, whatever its slot holds.
TEST(SimDetection, OneSimulationTellsEachBuffer) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 200; ++round) {
    SetupBuffer buffer;
    for (std::size_t i = kDetectionSlot; i < SetupBuffer::kSize; ++i) {
      // Mostly the fill, so that every mix of fill and other bytes comes up.
      buffer.data()[i] = static_cast<unsigned char>(
          byte(random) < 160 ? kDetectionFill : byte(random));
    }
    int telling = 0;
    for (const SimDescriptor* sim : simulations())
      telling += sim->tells(buffer);
    EXPECT_EQ(telling, 1) << round;
  }
}

// What each simulation is called and how long its files are; a file of
// zeros of that length reads as that simulation.
TEST(Simulations, Descriptors) {
  const struct {
    SimKind kind;
    const char* key;
    const char* name;
    std::size_t frame_width;
    std::size_t layout_length;
  } cases[] = {
      {SimKind::IndyCar, "indycar", "IndyCar", 75, 124},
      {SimKind::Nascar, "nascar", "NASCAR", 69, 128},
  };
  ASSERT_EQ(simulations().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const SimDescriptor& sim = simulation(c.kind);
    EXPECT_EQ(simulations()[i], &sim) << c.key;
    EXPECT_EQ(sim.kind, c.kind) << c.key;
    EXPECT_STREQ(sim.key, c.key);
    EXPECT_STREQ(sim_key(c.kind), c.key);
    EXPECT_STREQ(sim.name, c.name) << c.key;
    EXPECT_EQ(sim.frame_width, c.frame_width) << c.key;
    EXPECT_EQ(sim.layout_length, c.layout_length) << c.key;
    EXPECT_EQ(detect_sim(setup_buffer_of(std::string(c.layout_length, '\0'))),
              c.kind)
        << c.key;
  }
}

}  // namespace
}  // namespace report

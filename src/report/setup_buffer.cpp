#include "report/setup_buffer.h"

#include <cassert>

namespace report {

SetupBuffer::SetupBuffer() { bytes_.fill(0); }

std::uint16_t SetupBuffer::read_uint16(std::size_t offset) const {
  assert(offset + 2 <= kSize);
  return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

std::int16_t SetupBuffer::read_int16(std::size_t offset) const {
  return static_cast<std::int16_t>(read_uint16(offset));
}

std::int32_t SetupBuffer::read_int32(std::size_t offset) const {
  assert(offset + 4 <= kSize);
  std::uint32_t value = static_cast<std::uint32_t>(bytes_[offset]) |
                        (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
                        (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
                        (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
  return static_cast<std::int32_t>(value);
}

void SetupBuffer::write_int16(std::size_t offset, std::int16_t value) {
  assert(offset + 2 <= kSize);
  std::uint16_t bits = static_cast<std::uint16_t>(value);
  bytes_[offset] = static_cast<unsigned char>(bits & 0xff);
  bytes_[offset + 1] = static_cast<unsigned char>(bits >> 8);
}

void SetupBuffer::write_int32(std::size_t offset, std::int32_t value) {
  assert(offset + 4 <= kSize);
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes_[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xff);
  }
}

}  // namespace report

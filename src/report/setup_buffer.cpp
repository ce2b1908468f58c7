/*
 * Keeps a record as raw bytes and moves integers in and out one byte at a time, low byte first, so
 * neither the machine's byte order nor alignment matters. The signed calls go through the unsigned
 * ones. Loading a file starts from zeros, fills the detection slot, then lays the file over both,
 * and slot_holds_fill() later asks whether the fill is still there.
 */
#include "report/setup_buffer.h"

#include <algorithm>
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

std::uint32_t SetupBuffer::read_uint32(std::size_t offset) const {
  assert(offset + 4 <= kSize);
  // Each byte is widened to unsigned before its shift: as an int, 0x80 or more shifted by 24 would
  // run into the sign bit.
  return static_cast<std::uint32_t>(bytes_[offset]) |
         (static_cast<std::uint32_t>(bytes_[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes_[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes_[offset + 3]) << 24);
}

std::int32_t SetupBuffer::read_int32(std::size_t offset) const {
  return static_cast<std::int32_t>(read_uint32(offset));
}

void SetupBuffer::write_uint16(std::size_t offset, std::uint16_t bits) {
  assert(offset + 2 <= kSize);
  bytes_[offset] = static_cast<unsigned char>(bits & 0xff);
  bytes_[offset + 1] = static_cast<unsigned char>(bits >> 8);
}

void SetupBuffer::write_uint32(std::size_t offset, std::uint32_t bits) {
  assert(offset + 4 <= kSize);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes_[offset + i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xff);
  }
}

void SetupBuffer::write_int16(std::size_t offset, std::int16_t value) {
  write_uint16(offset, static_cast<std::uint16_t>(value));
}

void SetupBuffer::write_int32(std::size_t offset, std::int32_t value) {
  write_uint32(offset, static_cast<std::uint32_t>(value));
}

SetupBuffer unread_setup_buffer() {
  SetupBuffer buffer;
  std::fill_n(buffer.data() + kDetectionSlot, kDetectionSize, kDetectionFill);
  return buffer;
}

SetupBuffer setup_buffer_of(std::string_view file) {
  SetupBuffer buffer = unread_setup_buffer();
  std::size_t size = std::min(file.size(), SetupBuffer::kSize);
  // Must follow the fill, so that a file reaching the slot replaces it. A 126-byte file overwrites
  // bytes 124 and 125 and leaves the fill in 126 and 127; bytes beyond kSize are dropped.
  std::copy_n(file.data(), size, buffer.data());
  return buffer;
}

bool slot_holds_fill(const SetupBuffer& buffer) {
  const unsigned char* slot = buffer.data() + kDetectionSlot;
  return std::all_of(slot, slot + kDetectionSize,
                     [](unsigned char b) { return b == kDetectionFill; });
}

}  // namespace report

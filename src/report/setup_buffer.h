// SetupBuffer holds the first 128 bytes of a car setup file, byte 0 being the
// file's first byte. Multi-byte fields are little-endian and signed fields are
// two's complement; they are read byte by byte, so the host's own byte order
// and struct packing never matter. The simulations' record tables over these
// bytes are in indycar_record.h and nascar_record.h.
//
// A file is read into a buffer that starts as zeros with bytes 124 to 127,
// the detection slot, holding 0xAA each: a file that reaches the slot
// overwrites it, one that ends before it leaves the fill in place, and that
// tells the simulations apart (record_layout.h). The bytes a short file lacks
// read as the buffer had them.
#ifndef RIGPRINT_REPORT_SETUP_BUFFER_H_
#define RIGPRINT_REPORT_SETUP_BUFFER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace report {

class SetupBuffer {
 public:
  static constexpr std::size_t kSize = 128;

  // A buffer of 128 zero bytes.
  SetupBuffer();

  // The raw bytes, for filling the buffer from a file.
  unsigned char* data() { return bytes_.data(); }
  const unsigned char* data() const { return bytes_.data(); }

  // Fixed-width little-endian fields at byte `offset`; the field must lie
  // wholly inside the buffer.
  std::int16_t read_int16(std::size_t offset) const;
  std::uint16_t read_uint16(std::size_t offset) const;
  std::int32_t read_int32(std::size_t offset) const;
  std::uint32_t read_uint32(std::size_t offset) const;

  // The inverse of the readers: the low 2 or 4 bytes of `bits`.
  void write_uint16(std::size_t offset, std::uint16_t bits);
  void write_uint32(std::size_t offset, std::uint32_t bits);
  void write_int16(std::size_t offset, std::int16_t value);
  void write_int32(std::size_t offset, std::int32_t value);

 private:
  std::array<unsigned char, kSize> bytes_;
};

// The detection slot and the byte that fills it before a read.
constexpr std::size_t kDetectionSlot = 124;
constexpr std::size_t kDetectionSize = 4;
constexpr unsigned char kDetectionFill = 0xAA;

// A buffer to read a setup file into: zeros, with the detection slot filled.
SetupBuffer unread_setup_buffer();

// unread_setup_buffer() with the first 128 bytes of `file` over it (all of
// them when the file is shorter): the buffer that reading the file gives.
SetupBuffer setup_buffer_of(std::string_view file);

// True when each byte of the detection slot of `buffer` is the fill.
bool slot_holds_fill(const SetupBuffer& buffer);

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_BUFFER_H_

// SetupBuffer holds the first 128 bytes of a car setup file, byte 0 being the
// file's first byte. Multi-byte fields are little-endian and signed fields are
// two's complement; they are read byte by byte, so the host's own byte order
// and struct packing never matter. The two simulations' record layouts over
// these bytes are in record_layout.h.
#ifndef RIGPRINT_REPORT_SETUP_BUFFER_H_
#define RIGPRINT_REPORT_SETUP_BUFFER_H_

#include <array>
#include <cstddef>
#include <cstdint>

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

  // The inverse of the readers, for building records.
  void write_int16(std::size_t offset, std::int16_t value);
  void write_int32(std::size_t offset, std::int32_t value);

 private:
  std::array<unsigned char, kSize> bytes_;
};

}  // namespace report

#endif  // RIGPRINT_REPORT_SETUP_BUFFER_H_

#include "strings/display_width.h"

#include <algorithm>

#include "strings/display_width_table.h"
#include "strings/utf8.h"

namespace strings {

int code_point_width(char32_t code_point) {
  const WidthRange* const end = kWidthRanges + kWidthRangeCount;
  // The last range that starts at or before the code point.
  const WidthRange* const after = std::upper_bound(
      kWidthRanges, end, code_point,
      [](char32_t c, const WidthRange& r) { return c < r.first; });
  if (after == kWidthRanges) return 1;
  const WidthRange& range = *(after - 1);
  return code_point <= range.last ? range.width : 1;
}

std::size_t display_width(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = utf8_sequence_at(text, i);
    width += sequence.valid ? code_point_width(sequence.code_point) : 1;
    i += sequence.length;
  }
  return width;
}

}  // namespace strings

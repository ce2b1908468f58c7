#include "strings/display_width.h"

#include <algorithm>

#include "strings/display_width_table.h"
#include "strings/utf8.h"

namespace strings {
namespace {

// The columns one sequence takes: a byte that starts none takes 1, as the
// replacement character that stands for it.
std::size_t sequence_width(const Utf8Sequence& sequence) {
  return sequence.valid
             ? static_cast<std::size_t>(code_point_width(sequence.code_point))
             : 1;
}

}  // namespace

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
    width += sequence_width(sequence);
    i += sequence.length;
  }
  return width;
}

std::string fitted_text(const std::string& text, std::size_t columns) {
  if (display_width(text) <= columns) return text;
  if (columns == 0) return "";
  const std::size_t room = columns - 1;  // one column for the ellipsis
  std::size_t width = 0;
  std::size_t end = 0;
  // Takes code points while they fit; a zero-width one fits whenever the one
  // before it did, so it stays with it, and the first that does not fit
  // ends the start, the zero-width ones after it with it.
  while (end < text.size()) {
    const Utf8Sequence sequence = utf8_sequence_at(text, end);
    const std::size_t w = sequence_width(sequence);
    if (width + w > room) break;
    width += w;
    end += sequence.length;
  }
  return text.substr(0, end) + "\xe2\x80\xa6";  // U+2026
}

}  // namespace strings

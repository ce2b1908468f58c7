// Test support: a text cut into its lines and lines joined into a text,
// for tests that check output line by line.
#ifndef RIGPRINT_TESTING_TEXT_LINES_H_
#define RIGPRINT_TESTING_TEXT_LINES_H_

#include <string>
#include <vector>

namespace test_support {

// The lines of `text`, each without its newline; text after the last
// newline, if any, is a last line.
inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The lines, each followed by a newline.
inline std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_TEXT_LINES_H_

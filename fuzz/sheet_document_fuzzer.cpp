// Fuzz target: a pit sheet of any setup bytes, named by any heading and path
// bytes, as rigtool sheet writes it. The input is a byte of options (the
// units, the paper), then the heading, the path and the setup's bytes, each
// ended by a NUL byte but the last. Checked: the document is valid UTF-8; it
// holds one page; outside its style sheet, every '<' and '>' belongs to a
// tag the sheet writes (an element it knows, with only attributes it knows,
// each quoted), so no text from the tree becomes markup, an attribute or a
// way to fetch anything; and the page's heading, shown, is the heading given
// or a start of it followed by an ellipsis.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "report/setup_fields.h"
#include "rigtool/sheet_document.h"
#include "rigtool/sheet_units.h"
#include "strings/html_text.h"
#include "strings/name_text.h"
#include "strings/utf8.h"

namespace {

void check(bool property) {
  if (!property) std::abort();
}

// The next part of `input` from `at`: up to its next NUL byte, or the rest.
std::string next_part(const std::string& input, std::size_t& at) {
  const std::size_t end = std::min(input.find('\0', at), input.size());
  std::string part = input.substr(at, end - at);
  at = std::min(end + 1, input.size());
  return part;
}

// `html` with its one style sheet taken out, the only place where '>' is
// no tag's (a CSS selector).
std::string without_style(const std::string& html) {
  const std::size_t start = html.find("<style>");
  const std::size_t end = html.find("</style>");
  check(start != std::string::npos && end != std::string::npos && start < end &&
        html.find("<style>", end) == std::string::npos);
  return html.substr(0, start) + html.substr(end + 8);
}

// Every tag the sheet writes, with the attributes it gives them.
const std::regex& known_tag() {
  static const std::regex tag(
      "</?(html|head|meta|title|body|section|h1|p|span|time|div|svg|rect|"
      "polygon|ellipse|line|text|table|caption|tr|th|td)"
      "( (class|title|lang|charset|name|content|x|y|width|height|rx|ry|cx|"
      "cy|x1|y1|x2|y2|points|viewBox|role|aria-label|text-anchor|textLength|"
      "lengthAdjust)=\"[^\"<>]*\")*/?>|<!DOCTYPE html>");
  return tag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto options = static_cast<unsigned char>(input[0]);
  std::size_t at = 1;
  rigtool::SheetPage page;
  page.heading = strings::utf8_text(next_part(input, at));
  page.path = strings::utf8_text(next_part(input, at));
  page.modified = "2024-05-01T08:30:00Z";
  page.setup = report::decode_setup(input.substr(at));

  std::ostringstream out;
  rigtool::SheetWriter writer(
      out, (options & 1) != 0 ? rigtool::Paper::kA4 : rigtool::Paper::kLetter,
      (options & 2) != 0 ? rigtool::Units::kMetric : rigtool::Units::kUs);
  writer.write(page);
  writer.finish();
  const std::string html = out.str();

  check(strings::is_valid_utf8(html));
  const std::string body = without_style(html);
  const std::string markup_free =
      std::regex_replace(body, known_tag(), std::string());
  check(markup_free.find('<') == std::string::npos &&
        markup_free.find('>') == std::string::npos);
  const std::string open = "<section class=\"sheet\">";
  const std::size_t section = html.find(open);
  check(section != std::string::npos &&
        html.find(open, section + 1) == std::string::npos);

  // The heading as shown: all of it, or a start of it and an ellipsis.
  const std::size_t h1 = html.find("<h1");
  const std::size_t start = html.find('>', h1) + 1;
  const std::string shown = html.substr(start, html.find("</h1>") - start);
  const std::string whole = strings::html_text(page.heading);
  const std::string ellipsis = "\xE2\x80\xA6";
  if (shown != whole) {
    const std::size_t kept = shown.size() - ellipsis.size();
    check(shown.size() >= ellipsis.size() &&
          shown.compare(kept, ellipsis.size(), ellipsis) == 0 &&
          whole.compare(0, kept, shown, 0, kept) == 0);
  }
  return 0;
}

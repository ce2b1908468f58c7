// Fuzz target: two setup files of any bytes compared, as rigtool diff
// compares them. The first byte tells where the second file begins in the
// rest. Checked: the count of differing fields is the number of rows that
// differ; a setup equals itself; B against A differs in the same fields,
// each change the negative of A against B's; the text ends with the count
// line and has colour only when asked; the JSON parses back and lists
// exactly the differing fields, every field either setup has with all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "rigtool/comparison_json.h"
#include "rigtool/comparison_text.h"
#include "rigtool/setup_comparison.h"

namespace {

void check(bool property) {
  if (!property) std::abort();
}

std::string text_of(const rigtool::SetupComparison& comparison, bool all,
                    bool colour) {
  std::ostringstream out;
  rigtool::write_comparison_text(out, comparison, {"A/X", "A"}, {"B/Y", ""},
                                 all, colour);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1,
                              size - 1);
  const std::size_t split = data[0] % (rest.size() + 1);
  const report::DecodedSetup a = report::decode_setup(rest.substr(0, split));
  const report::DecodedSetup b = report::decode_setup(rest.substr(split));

  const rigtool::SetupComparison ab = rigtool::compare_setups(a, b);
  const rigtool::SetupComparison ba = rigtool::compare_setups(b, a);
  std::size_t differing = 0;
  check(ab.fields.size() == ba.fields.size());
  for (std::size_t i = 0; i < ab.fields.size(); ++i) {
    const rigtool::FieldComparison& row = ab.fields[i];
    const rigtool::FieldComparison& back = ba.fields[i];
    if (row.differs) ++differing;
    check(row.field == back.field && row.differs == back.differs);
    check(row.change.has_value() == back.change.has_value());
    if (row.change) {
      check(report::compare(*row.change, report::Decimal{0, 0}) ==
            -report::compare(*back.change, report::Decimal{0, 0}));
      check(report::difference(*row.change, report::Decimal{0, 0}).units ==
            back.change->units);
      check(row.differs == (row.change->units != 0));
    }
  }
  check(ab.differing == differing && ba.differing == differing);
  check(rigtool::compare_setups(a, a).differing == 0);

  for (bool all : {false, true}) {
    const std::string plain = text_of(ab, all, false);
    const std::string count = std::to_string(differing) + " of " +
                              std::to_string(ab.fields.size()) + " fields " +
                              (differing == 1 ? "differs\n" : "differ\n");
    check(plain.size() >= count.size() &&
          plain.compare(plain.size() - count.size(), count.size(), count) == 0);
    check(plain.find('\x1b') == std::string::npos);
    const std::string coloured = text_of(ab, all, true);
    check((coloured.find('\x1b') != std::string::npos) == (differing != 0));

    const nlohmann::ordered_json json =
        rigtool::comparison_json(ab, {{"setup", "A"}}, {{"setup", "B"}}, all);
    const nlohmann::ordered_json back =
        nlohmann::ordered_json::parse(json.dump());
    check(back == json);
    check(back["fields"].size() == (all ? ab.fields.size() : differing));
  }
  return 0;
}

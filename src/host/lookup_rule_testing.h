// Test support for the host layer's case-ignoring lookup: the rule stated
// plainly, and names and lookups that try it hard. Both the directory
// cache's names and the POSIX host on real folders are held to it.
#ifndef RIGPRINT_HOST_LOOKUP_RULE_TESTING_H_
#define RIGPRINT_HOST_LOOKUP_RULE_TESTING_H_

#include <string>
#include <vector>

#include "strings/string_utils.h"

namespace test_support {

// The lookup rule: the exact name, else the first in `names` (in the order
// read) that matches with a to z compared without case; empty when none
// does.
inline std::string first_match(const std::vector<std::string>& names,
                               const std::string& name) {
  for (const std::string& entry : names) {
    if (entry == name) return entry;
  }
  const std::string upper = strings::upper_case(name);
  for (const std::string& entry : names) {
    if (strings::upper_case(entry) == upper) return entry;
  }
  return std::string();
}

// Several spellings of the same names in an order that is not sorted
// (about a third of them left out, so that each name has some spellings
// but not always the same), and names around the letters: '[' '_' '`' lie
// between Z and a, and bytes above 0x7f are not folded. All of them can be
// file names.
inline std::vector<std::string> many_spellings() {
  std::vector<std::string> names;
  for (int i = 0; i < 60; ++i) {
    std::string n = std::to_string(i);
    for (const std::string& spelling : {"s" + n + ".stg", "S" + n + ".STG",
                                        "s" + n + ".STG", "S" + n + ".stg"}) {
      if ((i + spelling[0] + spelling.back()) % 3 != 0) {
        names.push_back(spelling);
      }
    }
  }
  for (const char* name : {"a_b", "A[B", "a`b", "A@B", "Z{", "z{", "\xe4x",
                           "\xc4X", "ab", "AB", "aB.", "a", "b.txt"}) {
    names.push_back(name);
  }
  return names;
}

// The names to look up among `names`: each of them, other spellings of
// those of many_spellings(), and names that differ from every one.
inline std::vector<std::string> spelling_queries(
    const std::vector<std::string>& names) {
  std::vector<std::string> queries = names;
  for (int i = 0; i < 60; ++i) {
    std::string n = std::to_string(i);
    queries.insert(queries.end(), {"S" + n + ".STG", "s" + n + ".stg",
                                   "s" + n + ".Stg", "S" + n + ".sTG"});
  }
  queries.insert(queries.end(),
                 {"A_B", "a[b", "A`B", "a@b", "\xe4X", "\xc4x", "Ab", "A",
                  "B.TXT", "S60.STG", "missing", "a_", "s1.stg.", "Ab."});
  return queries;
}

}  // namespace test_support

#endif  // RIGPRINT_HOST_LOOKUP_RULE_TESTING_H_

#include "tracks/dos_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DosName, ValidNamesAreShortPlainAndNoDevice) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      // Lengths: 1 to 8 of base, none or 1 to 3 of extension.
      {"A", true},
      {"ACE.STG", true},
      {"ABCDEFGH.STG", true},
      {"ABCDEFGHI.STG", false},
      {"ACE.ST", true},
      {"ACE.STGX", false},
      {"ACE", true},
      {"ACE.", false},
      {".STG", false},
      {"", false},
      {"A.B.C", false},
      // Either case; the punctuation DOS takes; code page bytes.
      {"ace.stg", true},
      {"FAST-1_!.#$%", true},
      {"~1'(){}@.^&`", true},
      {"\x82T\xE9.STG", true},
      // What DOS refuses.
      {"MY SETUP.STG", false},
      {"TAB\t.STG", false},
      {std::string("NUL\0X.STG", 9), false},
      {"A\x7F.STG", true},
      {"A\"B.STG", false},
      {"A*.STG", false},
      {"A+B.STG", false},
      {"A,B.STG", false},
      {"A/B.STG", false},
      {"C:ACE.STG", false},
      {"A;B.STG", false},
      {"A<B.STG", false},
      {"A=B.STG", false},
      {"A>B.STG", false},
      {"ACE?.STG", false},
      {"[ACE].STG", false},
      {"A\\B.STG", false},
      {"A|B.STG", false},
      {"ACE.S|G", false},
      // Devices, with or without an extension, in any case.
      {"NUL", false},
      {"nul.stg", false},
      {"CON.STG", false},
      {"Aux", false},
      {"PRN.TXT", false},
      {"CLOCK$.STG", false},
      {"COM1", false},
      {"com9.stg", false},
      {"LPT1.STG", false},
      {"LPT9", false},
      // Names that merely begin like one.
      {"COM0.STG", true},
      {"COM10.STG", true},
      {"LPT.STG", true},
      {"CONSOLE.STG", true},
      {"NULL.STG", true},
      {"STG.NUL", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tracks::is_valid_dos_name(c.name), c.valid)
        << "[" << c.name << "]";
  }
}

}  // namespace

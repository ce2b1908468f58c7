/*
 * Each check returns the text of a refusal, or an empty string when the name passes; neither
 * changes the name or reports anything itself.
 */
#include "rigtool/new_setup_name.h"

#include "strings/string_utils.h"
#include "tracks/dos_name.h"

namespace rigtool {

std::string dos_name_fault(const std::string& name, const std::string& shown) {
  if (tracks::is_valid_dos_name(name)) return std::string();
  return "\"" + shown +
         "\" is not a valid DOS name (at most 8 characters, a dot and 3, "
         "none that DOS refuses, no device name)";
}

std::string all_name_fault(const std::string& name) {
  // The whole name is compared: all.stg is refused, ALL1.STG passes.
  if (strings::upper_case(name) != "ALL.STG") return std::string();
  return "ALL cannot name a setup, TRACK/ALL names every setup of a track";
}

}  // namespace rigtool

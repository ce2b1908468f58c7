/*
 * Tells by name alone whether an entry is a setup's file, and cuts that name for display.
 * kRigprint searches the upper-cased name and then cuts by length without looking at what it
 * removes; kRigtool goes through has_setup_extension, on which adding and removing the extension
 * both rest.
 */
#include "tracks/setup_names.h"

#include <cstring>

#include "strings/string_utils.h"
#include "tracks/installation_paths.h"

namespace tracks {

namespace {

// The length of ".STG".
std::size_t extension_length() { return std::strlen(kSetupExtension); }

}  // namespace

bool is_setup_entry(SetupRule rule, const std::string& entry) {
  switch (rule) {
    case SetupRule::kRigprint:
      return holds_setup_extension(strings::upper_case(entry));
    case SetupRule::kRigtool: return has_setup_extension(entry);
  }
  return false;
}

std::string setup_name(SetupRule rule, const std::string& entry) {
  std::string upper = strings::upper_case(entry);
  switch (rule) {
    case SetupRule::kRigprint:
      // OLD.STG.BAK has 11 characters and keeps 7. An entry shorter than the extension gives an
      // empty name, as the unsigned subtraction would wrap.
      return upper.substr(0, upper.size() < extension_length()
                                 ? 0
                                 : upper.size() - extension_length());
    case SetupRule::kRigtool: return without_setup_extension(upper);
  }
  return upper;
}

bool holds_setup_extension(const std::string& upper) {
  return upper.find(kSetupExtension) != std::string::npos;
}

bool has_setup_extension(const std::string& name) {
  // The size is tested first, so the subtraction below cannot wrap.
  return name.size() >= extension_length() &&
         strings::upper_case(name.substr(name.size() - extension_length())) ==
             kSetupExtension;
}

std::string with_setup_extension(const std::string& name) {
  return has_setup_extension(name) ? name : name + kSetupExtension;
}

std::string without_setup_extension(const std::string& name) {
  return has_setup_extension(name)
             ? name.substr(0, name.size() - extension_length())
             : name;
}

}  // namespace tracks

// Test support: the values of a setup file read straight from its bytes,
// and where each stored value lies, for tests that check what a program
// writes about setups (an export, a comparison, a changed file) against the
// file itself. It is a reader of its own, written
// from the record layouts as the file format states them: it shares no code
// with the decoders or the field model under test, so a fault there cannot
// hide in both. Standard library only.
#ifndef RIGPRINT_TESTING_SETUP_VALUES_H_
#define RIGPRINT_TESTING_SETUP_VALUES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// One value: a number, `units` / 10^`decimals`, or a compound's name.
struct StoredValue {
  bool is_name = false;
  std::string name;
  std::int64_t units = 0;
  int decimals = 0;
};

// The shortest decimal text that is exactly units / 10^decimals: "35.5",
// "35", "-0.25", "0.001".
inline std::string exact_text(std::int64_t units, int decimals) {
  const bool negative = units < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units)
                                     : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) {
    digits.insert(0, places + 1 - digits.size(), '0');
  }
  std::string whole = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = negative ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

// The value as the data formats write it: a name as it is, a number in its
// shortest exact form.
inline std::string stored_text(const StoredValue& value) {
  return value.is_name ? value.name : exact_text(value.units, value.decimals);
}

// A key of either simulation, in the order of the keys, and which
// simulations have it.
struct StoredKey {
  std::string key;
  bool indycar;
  bool nascar;
};

// Every key, in order: fuel, stagger, steering_lock, then tire by tire (rf,
// rr, lr, lf) its compound, pressure, camber and shocks, gear1 to gear6,
// the IndyCar settings, the NASCAR aero, weights and weight shares.
inline const std::vector<StoredKey>& stored_keys() {
  static const std::vector<StoredKey> keys = [] {
    std::vector<StoredKey> list = {
        {"fuel", true, true},
        {"stagger", true, true},
        {"steering_lock", true, true},
    };
    for (const char* tire : {"rf", "rr", "lr", "lf"}) {
      const std::string t = tire;
      list.push_back({t + "_compound", true, false});
      list.push_back({t + "_pressure", true, true});
      list.push_back({t + "_camber", true, true});
      list.push_back({t + "_shocks", true, true});
    }
    for (int g = 1; g <= 6; ++g) {
      list.push_back({"gear" + std::to_string(g), true, g <= 4});
    }
    for (const char* key :
         {"front_wing", "rear_wing", "boost_level", "anti_roll_front",
          "anti_roll_rear", "brake_bias"}) {
      list.push_back({key, true, false});
    }
    for (const char* key :
         {"air_dam", "rear_spoiler", "left_bias", "rear_bias", "cross_weight",
          "left_bias_pct", "rear_bias_pct", "cross_weight_pct"}) {
      list.push_back({key, false, true});
    }
    return list;
  }();
  return keys;
}

// A setup file's simulation ("indycar" or "nascar") and its values by key.
struct StoredSetup {
  std::string sim;
  std::vector<std::pair<std::string, StoredValue>> values;  // in key order

  // The value of `key`; empty when the simulation has no such key.
  std::optional<StoredValue> find(const std::string& key) const {
    for (const auto& entry : values) {
      if (entry.first == key) return entry.second;
    }
    return std::nullopt;
  }
};

// Where a stored key's integer lies: `bytes` (2 or 4) bytes from `offset`,
// little-endian. Keys of both simulations; the weight shares (*_pct) are not
// stored, nor is any key that is unknown: for them, nothing.
struct StoredPlace {
  std::size_t offset;
  std::size_t bytes;
};

inline std::optional<StoredPlace> stored_place(const std::string& key) {
  static const std::vector<std::pair<std::string, StoredPlace>> places = [] {
    std::vector<std::pair<std::string, StoredPlace>> list = {
        {"fuel", {32, 4}},
        {"front_wing", {36, 4}},
        {"air_dam", {36, 4}},
        {"rear_wing", {40, 4}},
        {"rear_spoiler", {40, 4}},
        {"stagger", {44, 4}},
        {"anti_roll_front", {104, 2}},
        {"steering_lock", {106, 2}},
        {"anti_roll_rear", {108, 2}},
        {"brake_bias", {112, 2}},
        {"boost_level", {114, 2}},
        {"left_bias", {116, 4}},
        {"cross_weight", {120, 4}},
        {"rear_bias", {124, 4}},
    };
    const char* tires[] = {"rf", "rr", "lr", "lf"};
    for (std::size_t t = 0; t < 4; ++t) {
      const std::string tire = tires[t];
      list.push_back({tire + "_compound", {8 * t, 2}});
      list.push_back({tire + "_pressure", {8 * t + 4, 4}});
      list.push_back({tire + "_camber", {48 + 4 * t, 4}});
      list.push_back({tire + "_shocks", {64 + 4 * t, 4}});
    }
    for (std::size_t g = 0; g < 6; ++g) {
      list.push_back({"gear" + std::to_string(g + 1), {80 + 4 * g, 4}});
    }
    return list;
  }();
  for (const auto& entry : places) {
    if (entry.first == key) return entry.second;
  }
  return std::nullopt;
}

// Reads the setup file whose bytes are `file`. Only the first 128 bytes
// count; a shorter file leaves the rest as a fresh read buffer has it: zero,
// but 0xAA in bytes 124 to 127. Those four bytes tell the simulation: all
// still 0xAA is IndyCar, anything else NASCAR (whose rear bias lies there).
// Each stored value is read where stored_place puts it: unsigned for a
// compound, else signed.
inline StoredSetup read_stored_setup(const std::string& file) {
  unsigned char bytes[128] = {};
  for (std::size_t i = 124; i < 128; ++i) bytes[i] = 0xAA;
  for (std::size_t i = 0; i < file.size() && i < 128; ++i) {
    bytes[i] = static_cast<unsigned char>(file[i]);
  }
  const auto u16 = [&](std::size_t at) -> std::int64_t {
    return bytes[at] | (bytes[at + 1] << 8);
  };
  const auto s16 = [&](std::size_t at) -> std::int64_t {
    const std::int64_t v = u16(at);
    return v >= 0x8000 ? v - 0x10000 : v;
  };
  const auto s32 = [&](std::size_t at) -> std::int64_t {
    const std::int64_t v = static_cast<std::int64_t>(bytes[at]) |
                           (static_cast<std::int64_t>(bytes[at + 1]) << 8) |
                           (static_cast<std::int64_t>(bytes[at + 2]) << 16) |
                           (static_cast<std::int64_t>(bytes[at + 3]) << 24);
    return v >= 0x80000000LL ? v - 0x100000000LL : v;
  };
  const auto integer = [&](const std::string& key) -> std::int64_t {
    const StoredPlace place = *stored_place(key);
    return place.bytes == 2 ? s16(place.offset) : s32(place.offset);
  };
  // Tenths of a percent of the 3500-pound car, rounded down.
  const auto share = [](std::int64_t pounds) {
    const std::int64_t twice = 2 * pounds;
    return twice / 7 - (twice % 7 < 0 ? 1 : 0);
  };

  const bool indycar = bytes[124] == 0xAA && bytes[125] == 0xAA &&
                       bytes[126] == 0xAA && bytes[127] == 0xAA;
  StoredSetup setup;
  setup.sim = indycar ? "indycar" : "nascar";
  const auto add = [&](const std::string& key, std::int64_t units,
                       int decimals) {
    StoredValue value;
    value.units = units;
    value.decimals = decimals;
    setup.values.emplace_back(key, value);
  };
  const auto number = [&](const std::string& key, int decimals) {
    add(key, integer(key), decimals);
  };
  const char* tires[] = {"rf", "rr", "lr", "lf"};
  const auto tire_key = [&](std::size_t t, const char* what) {
    return std::string(tires[t]) + "_" + what;
  };

  number("fuel", 2);
  number("stagger", 3);
  number("steering_lock", 0);
  for (std::size_t t = 0; t < 4; ++t) {
    if (indycar) {
      const char* names[] = {"Soft", "Med", "Hard", "Rain"};
      const std::int64_t compound =
          u16(stored_place(tire_key(t, "compound"))->offset);
      StoredValue value;
      if (compound < 4) {
        value.is_name = true;
        value.name = names[compound];
      } else {
        value.units = compound;
      }
      setup.values.emplace_back(tire_key(t, "compound"), value);
    }
    number(tire_key(t, "pressure"), 0);
    number(tire_key(t, "camber"), 2);
    number(tire_key(t, "shocks"), 0);
  }
  for (std::size_t g = 0; g < (indycar ? 6u : 4u); ++g) {
    number("gear" + std::to_string(g + 1), 2);
  }
  if (indycar) {
    number("front_wing", 2);
    number("rear_wing", 2);
    number("boost_level", 0);
    number("anti_roll_front", 0);
    number("anti_roll_rear", 0);
    number("brake_bias", 0);
  } else {
    number("air_dam", 1);
    number("rear_spoiler", 2);
    number("left_bias", 0);
    number("rear_bias", 0);
    number("cross_weight", 0);
    add("left_bias_pct", share(integer("left_bias")), 1);
    add("rear_bias_pct", share(integer("rear_bias")), 1);
    add("cross_weight_pct", share(integer("cross_weight") + 1750), 1);
  }
  return setup;
}

// The value of `key` in the setup file `file`, as stored_text writes it;
// "(none)" when its simulation has no such key.
inline std::string value_in(const std::string& file, const std::string& key) {
  const std::optional<StoredValue> value = read_stored_setup(file).find(key);
  return value ? stored_text(*value) : "(none)";
}

// The positions at which the files `a` and `b` differ, a byte beyond the
// end of the shorter one counting as differing: which bytes a change
// touched, to hold against stored_place.
inline std::vector<std::size_t> differing_bytes(const std::string& a,
                                                const std::string& b) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) positions.push_back(i);
  }
  return positions;
}

// The positions at which `a` and `b` differ (differing_bytes) that lie in
// the stored place of none of `keys`: none, when a change touched those
// keys' bytes alone.
inline std::vector<std::size_t> bytes_outside_keys(
    const std::string& a, const std::string& b,
    const std::vector<std::string>& keys) {
  std::vector<std::size_t> outside;
  for (const std::size_t i : differing_bytes(a, b)) {
    bool in_a_key = false;
    for (const std::string& key : keys) {
      const std::optional<StoredPlace> place = stored_place(key);
      in_a_key |=
          place && i >= place->offset && i < place->offset + place->bytes;
    }
    if (!in_a_key) outside.push_back(i);
  }
  return outside;
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_SETUP_VALUES_H_

#include "rigtool/car_picture.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "report/setup_fields.h"
#include "rigtool/sheet_units.h"

namespace rigtool {
namespace {

// A text of the picture, where it stands.
struct Placed {
  int x;
  int y;
  std::string text;
  bool squeezed;  // drawn to a given length
};

// The elements `name` of `svg`, each its opening tag and what follows it up
// to the next '<' (a text's text).
std::vector<std::pair<std::string, std::string>> elements_of(
    const std::string& svg, const std::string& name) {
  std::vector<std::pair<std::string, std::string>> elements;
  const std::string open = "<" + name + " ";
  for (std::size_t at = svg.find(open); at != std::string::npos;
       at = svg.find(open, at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::size_t next = svg.find('<', end);
    elements.emplace_back(svg.substr(at, end + 1 - at),
                          svg.substr(end + 1, next - end - 1));
  }
  return elements;
}

// The whole number the tag's attribute `name` holds; -1000 when it has none.
int attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return -1000;
  return std::stoi(tag.substr(at + name.size() + 3));
}

std::vector<Placed> texts_of(const std::string& svg) {
  std::vector<Placed> placed;
  for (const auto& [tag, text] : elements_of(svg, "text")) {
    placed.push_back({attribute(tag, "x"), attribute(tag, "y"), text,
                      tag.find(" textLength=") != std::string::npos});
  }
  return placed;
}

// The bytes of a setup file with the 4-byte little-endian `values` at their
// offsets, `length` bytes long (124 for IndyCar, 128 for NASCAR).
std::string setup_bytes(std::size_t length,
                        const std::map<std::size_t, std::int32_t>& values) {
  std::string bytes(length, '\0');
  for (const auto& [offset, value] : values) {
    const auto u = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
      bytes[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

// Each tire at its offsets (record layout: RF, RR, LR, LF), with values that
// differ from corner to corner: compound t, pressure 31 + t, camber
// -(t + 1).11, shocks 41 + t.
std::map<std::size_t, std::int32_t> corner_values() {
  std::map<std::size_t, std::int32_t> values;
  for (std::size_t t = 0; t < 4; ++t) {
    const auto n = static_cast<std::int32_t>(t);
    values[8 * t] = n;  // the compound's two bytes, the next two zero
    values[8 * t + 4] = 31 + n;
    values[48 + 4 * t] = -(111 * (n + 1));
    values[64 + 4 * t] = 41 + n;
  }
  return values;
}

// Where each corner's values must stand: left or right of the car's middle,
// ahead of it or behind it.
struct CornerCase {
  const char* tire;
  std::vector<std::string> values;
  bool left;
  bool front;
};

TEST(CarPictureTest, EachCornersValuesStandInItsQuadrant) {
  const std::vector<CornerCase> indycar = {
      {"RF", {"Soft", "31 psi", "-1.11", "41 %"}, false, true},
      {"RR", {"Med", "32 psi", "-2.22", "42 %"}, false, false},
      {"LR", {"Hard", "33 psi", "-3.33", "43 %"}, true, false},
      {"LF", {"Rain", "34 psi", "-4.44", "44 %"}, true, true},
  };
  std::map<std::size_t, std::int32_t> nascar_values = corner_values();
  for (std::size_t t = 0; t < 4; ++t) nascar_values.erase(8 * t);
  const struct {
    const char* name;
    std::string bytes;
    bool compounds;
  } setups[] = {
      {"IndyCar", setup_bytes(124, corner_values()), true},
      {"NASCAR", setup_bytes(128, nascar_values), false},
  };
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    const std::vector<Placed> texts =
        texts_of(car_picture(report::decode_setup(setup.bytes), Units::kUs));
    for (const CornerCase& corner : indycar) {
      SCOPED_TRACE(corner.tire);
      std::vector<std::string> wanted = {corner.tire};
      for (std::size_t i = setup.compounds ? 0 : 1; i < corner.values.size();
           ++i) {
        wanted.push_back(corner.values[i]);
      }
      for (const std::string& value : wanted) {
        std::size_t found = 0;
        for (const Placed& text : texts) {
          if (text.text != value) continue;
          ++found;
          EXPECT_EQ(text.x < kCarPictureWidth / 2, corner.left) << value;
          EXPECT_EQ(text.y < kCarPictureHeight / 2, corner.front) << value;
        }
        EXPECT_EQ(found, 1u) << value;
      }
    }
  }
}

TEST(CarPictureTest, AeroStandsAtItsEndOfTheCar) {
  // IndyCar front wing 12.50, rear wing 8.75; NASCAR air dam 3.5, rear
  // spoiler 45.00.
  const struct {
    std::string bytes;
    const char* front;
    const char* rear;
  } cases[] = {
      {setup_bytes(124, {{36, 1250}, {40, 875}}), "Front wing 12.50",
       "Rear wing 8.75"},
      {setup_bytes(128, {{36, 35}, {40, 4500}}), "Air dam 3.5",
       "Rear spoiler 45.00"},
  };
  for (const auto& c : cases) {
    const std::vector<Placed> texts =
        texts_of(car_picture(report::decode_setup(c.bytes), Units::kUs));
    bool front = false;
    bool rear = false;
    for (const Placed& text : texts) {
      if (text.text == c.front) front = text.y < kCarPictureHeight / 4;
      if (text.text == c.rear) rear = text.y > 3 * kCarPictureHeight / 4;
    }
    EXPECT_TRUE(front) << c.front;
    EXPECT_TRUE(rear) << c.rear;
  }
}

// Any bytes draw: extreme values still show, every shape stays inside the
// picture, and a value longer than its place holds is squeezed to it.
TEST(CarPictureTest, ExtremeValuesShowAndShapesStayInThePicture) {
  std::map<std::size_t, std::int32_t> values;
  for (std::size_t offset = 0; offset < 124; offset += 4) {
    values[offset] = offset % 8 == 0 ? -1 : INT32_MIN;
  }
  std::map<std::size_t, std::int32_t> largest;
  for (std::size_t offset = 0; offset < 124; offset += 4) {
    largest[offset] = INT32_MAX;
  }
  for (const auto& bytes :
       {setup_bytes(124, values), setup_bytes(128, values),
        setup_bytes(124, largest), setup_bytes(128, largest)}) {
    for (const Units units : {Units::kUs, Units::kMetric}) {
      const std::string svg = car_picture(report::decode_setup(bytes), units);
      const auto rects = elements_of(svg, "rect");
      EXPECT_GE(rects.size(), 6u);  // four wheels and two aero parts at least
      for (const auto& element : rects) {
        const std::string& tag = element.first;
        SCOPED_TRACE(tag);
        EXPECT_GE(attribute(tag, "x"), 0);
        EXPECT_GE(attribute(tag, "y"), 0);
        EXPECT_LE(attribute(tag, "x") + attribute(tag, "width"),
                  kCarPictureWidth);
        EXPECT_LE(attribute(tag, "y") + attribute(tag, "height"),
                  kCarPictureHeight);
      }
      for (const Placed& text : texts_of(svg)) {
        // A value beside a wheel: no more than 11 characters at their
        // natural width.
        const bool aero = text.y < 50 || text.y > 450;
        if (text.text.size() > 11 && !aero) {
          EXPECT_TRUE(text.squeezed) << text.text;
        }
      }
    }
  }
  const std::string svg =
      car_picture(report::decode_setup(setup_bytes(124, values)), Units::kUs);
  EXPECT_NE(svg.find(">-2147483648 psi<"), std::string::npos);
  EXPECT_NE(svg.find(">-21474836.48<"), std::string::npos);
  EXPECT_NE(svg.find(">65535<"), std::string::npos);  // a compound unnamed
}

TEST(CarPictureTest, ShowsTheTiresAndAeroAndNothingElse) {
  const std::vector<std::string> aero = {"front_wing", "rear_wing", "air_dam",
                                         "rear_spoiler"};
  const std::vector<std::string> tires = {"rf_", "rr_", "lr_", "lf_"};
  for (const report::SetupField& field : report::all_setup_fields()) {
    bool expected =
        std::find(aero.begin(), aero.end(), field.key) != aero.end();
    for (const std::string& tire : tires) {
      expected = expected || field.key.compare(0, 3, tire) == 0;
    }
    EXPECT_EQ(in_car_picture(field), expected) << field.key;
  }
}

}  // namespace
}  // namespace rigtool

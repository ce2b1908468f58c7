#include "rigtool/car_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/decimal.h"
#include "report/record_table.h"
#include "strings/html_text.h"

namespace rigtool {

namespace {

constexpr int kMiddleX = kCarPictureWidth / 2;

// A text's place: its width, and the most characters drawn at their
// natural width there. A longer text (an extreme value in metric units) is
// drawn squeezed to the place's width, so that it never runs into the
// wheel or past the picture's edge.
struct Place {
  int width;
  std::size_t characters;
};

// Beside a wheel: 11 characters of a value in bold always fit.
constexpr Place kCornerPlace = {100, 11};
// Across an end of the car: its aero's label and value.
constexpr Place kAeroPlace = {300, 30};
constexpr Place kAnyWidth = {0, 0};

// Where a corner's values stand: their edge nearest the picture's side and
// the line of the corner's name, with the wheel it belongs to.
struct Corner {
  std::string_view tire;  // "RF", as record_table.h names the tires
  int text_x;             // the left edge (left corners) or right edge
  bool left;
  int top;      // the baseline of the corner's name
  int wheel_x;  // the wheel's left edge
  int wheel_y;  // the wheel's top
  int wheel_height;
};

constexpr int kWheelWidth = 28;
constexpr Corner kCorners[] = {
    {"LF", 8, true, 96, 114, 100, 62},
    {"RF", kCarPictureWidth - 8, false, 96, 258, 100, 62},
    {"LR", 8, true, 306, 112, 322, 72},
    {"RR", kCarPictureWidth - 8, false, 306, 258, 322, 72},
};

// The element of the aero at one end of the car.
struct AeroPart {
  std::string_view key;  // its field
  int label_y;           // the baseline of its label and value
  int edge_y;            // the car's edge it stands at
  bool ahead;            // drawn ahead of that edge (else behind it)
  int half_width;        // half its width
  std::int64_t most;     // the stored units at which it is drawn deepest
  int deepest;           // its depth there; a value of 0 or less is 2
};

constexpr AeroPart kIndyCarAero[] = {
    {"front_wing", 20, 52, true, 84, 2500, 18},
    {"rear_wing", 490, 446, false, 64, 2500, 18},
};
constexpr AeroPart kNascarAero[] = {
    {"air_dam", 20, 56, true, 56, 80, 14},
    {"rear_spoiler", 490, 444, false, 56, 9000, 18},
};

const report::SetupValue* value_of(const report::DecodedSetup& setup,
                                   std::string_view key) {
  for (const report::SetupValue& value : setup.values) {
    if (value.field->key == key) return &value;
  }
  return nullptr;
}

// The field's label without the tire that begins it: "pressure" of
// "RF pressure", capitalised.
std::string corner_label(const report::SetupField& field) {
  std::string label = field.label.substr(field.label.find(' ') + 1);
  if (!label.empty() && label[0] >= 'a' && label[0] <= 'z') {
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
  }
  return label;
}

std::string number(int n) { return std::to_string(n); }

// A <text> at (x, y) of `css_class`, anchored at its start, middle or end,
// squeezed to `place` when it is longer than the place holds.
std::string text_element(int x, int y, const std::string& css_class,
                         const char* anchor, const std::string& text,
                         Place place) {
  std::string element = "<text x=\"" + number(x) + "\" y=\"" + number(y) +
                        "\" class=\"" + css_class + "\" text-anchor=\"" +
                        anchor + "\"";
  if (place.width > 0 && text.size() > place.characters) {
    element += " textLength=\"" + number(place.width) +
               "\" lengthAdjust=\"spacingAndGlyphs\"";
  }
  return element + ">" + strings::html_text(text) + "</text>\n";
}

std::string rect(int x, int y, int width, int height,
                 const std::string& css_class, int radius = 0) {
  std::string element = "<rect x=\"" + number(x) + "\" y=\"" + number(y) +
                        "\" width=\"" + number(width) + "\" height=\"" +
                        number(height) + "\" class=\"" + css_class + "\"";
  if (radius > 0) element += " rx=\"" + number(radius) + "\"";
  return element + "/>\n";
}

// The body of the car, without its wheels and aero.
std::string body(report::SimKind sim) {
  if (sim == report::SimKind::IndyCar) {
    return "<polygon points=\"190,52 210,52 224,186 176,186\" "
           "class=\"body\"/>\n" +
           rect(158, 180, 84, 168, "body", 20) +
           "<ellipse cx=\"200\" cy=\"236\" rx=\"14\" ry=\"28\" "
           "class=\"cockpit\"/>\n"
           "<polygon points=\"176,344 224,344 214,446 186,446\" "
           "class=\"body\"/>\n"
           "<line x1=\"142\" y1=\"131\" x2=\"258\" y2=\"131\" "
           "class=\"arm\"/>\n"
           "<line x1=\"140\" y1=\"358\" x2=\"260\" y2=\"358\" "
           "class=\"arm\"/>\n";
  }
  return rect(142, 56, 116, 388, "body", 34) +
         rect(156, 168, 88, 42, "glass", 8) +
         rect(158, 212, 84, 96, "roof", 6) + rect(160, 310, 80, 30, "glass", 6);
}

// A wheel and the values of its tire beside it.
std::string corner(const report::DecodedSetup& setup, const Corner& corner,
                   Units units) {
  std::string out = rect(corner.wheel_x, corner.wheel_y, kWheelWidth,
                         corner.wheel_height, "wheel", 5);
  const char* anchor = corner.left ? "start" : "end";
  out += text_element(corner.text_x, corner.top, "corner", anchor,
                      std::string(corner.tire), kAnyWidth);
  // The start of the tire's keys ("lf_"), beside its name in the record
  // table's order.
  std::string_view prefix;
  for (std::size_t t = 0; t < report::kTireCount; ++t) {
    if (corner.tire == report::kTireNames[t]) prefix = report::kTireKeys[t];
  }
  int y = corner.top;
  for (const report::SetupValue& value : setup.values) {
    if (value.field->key.compare(0, prefix.size(), prefix) != 0) continue;
    out += text_element(corner.text_x, y + 16, "label", anchor,
                        corner_label(*value.field), kAnyWidth);
    out += text_element(corner.text_x, y + 32, "value", anchor,
                        shown_text(*value.field, value.value, units),
                        kCornerPlace);
    y += 32;
  }
  return out;
}

// The depth of an aero part for its value: in proportion up to `most`,
// clamped, and never thinner than a line.
int aero_depth(const AeroPart& part, const report::FieldValue& value) {
  const report::Decimal* amount = std::get_if<report::Decimal>(&value);
  if (amount == nullptr || amount->units <= 0) return 2;
  const std::int64_t clamped = std::min(amount->units, part.most);
  return std::max<int>(2, static_cast<int>(clamped * part.deepest / part.most));
}

std::string aero(const report::DecodedSetup& setup, const AeroPart& part,
                 Units units) {
  const report::SetupValue* value = value_of(setup, part.key);
  if (value == nullptr) return std::string();
  const int depth = aero_depth(part, value->value);
  const int top = part.ahead ? part.edge_y - depth : part.edge_y;
  std::string out = rect(kMiddleX - part.half_width, top, 2 * part.half_width,
                         depth, "aero", 2);
  out += text_element(kMiddleX, part.label_y, "aero-value", "middle",
                      value->field->label + " " +
                          shown_text(*value->field, value->value, units),
                      kAeroPlace);
  return out;
}

}  // namespace

bool in_car_picture(const report::SetupField& field) {
  for (std::string_view tire : report::kTireKeys) {
    if (field.key.compare(0, tire.size(), tire) == 0) return true;
  }
  for (const AeroPart* parts : {kIndyCarAero, kNascarAero}) {
    for (std::size_t i = 0; i < 2; ++i) {
      if (field.key == parts[i].key) return true;
    }
  }
  return false;
}

std::string car_picture(const report::DecodedSetup& setup, Units units) {
  std::string out = "<svg class=\"car\" viewBox=\"0 0 " +
                    number(kCarPictureWidth) + " " + number(kCarPictureHeight) +
                    "\" role=\"img\" aria-label=\"The car from above, its "
                    "front at the top\">\n";
  out += body(setup.sim);
  for (const Corner& c : kCorners) out += corner(setup, c, units);
  const AeroPart* parts =
      setup.sim == report::SimKind::IndyCar ? kIndyCarAero : kNascarAero;
  for (std::size_t i = 0; i < 2; ++i) out += aero(setup, parts[i], units);
  return out + "</svg>\n";
}

}  // namespace rigtool

// The picture of a car seen from above, as inline SVG, for a pit sheet
// (sheet_document.h): the front at the top, each corner's tire where it is
// on the car (LF top left, RF top right, LR bottom left, RR bottom right)
// with that tire's values beside it, and the aero at the car's ends: the
// front and rear wing of an IndyCar, the air dam and rear spoiler of a
// NASCAR, each with its value. Values are shown as shown_value
// (sheet_units.h) gives them; the shapes that follow a value (the depth of
// a wing, a dam or a spoiler) are clamped to the picture, so that any bytes
// draw. Every text is placed by its own x and y in the picture's
// coordinates (kCarPictureWidth by kCarPictureHeight, no transform), so
// where a value stands can be read off the markup.
#ifndef RIGPRINT_RIGTOOL_CAR_PICTURE_H_
#define RIGPRINT_RIGTOOL_CAR_PICTURE_H_

#include <string>

#include "report/setup_fields.h"
#include "rigtool/sheet_units.h"

namespace rigtool {

// The picture's coordinates: x from 0 at the left to the width, y from 0 at
// the front to the height. The car's middle is at half of each.
constexpr int kCarPictureWidth = 400;
constexpr int kCarPictureHeight = 500;

// True when the picture shows the value of `field`: each tire's values and
// the aero. A sheet lists every other field in its tables.
bool in_car_picture(const report::SetupField& field);

// The <svg> element of the car of `setup` with its values in `units`: one
// line of markup per element, its texts escaped for HTML.
std::string car_picture(const report::DecodedSetup& setup, Units units);

}  // namespace rigtool

#endif  // RIGPRINT_RIGTOOL_CAR_PICTURE_H_

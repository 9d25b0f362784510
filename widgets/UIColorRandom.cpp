/*
 * Draws an opaque colour from the shared random source.
 */
#include "widgets/UIColorRandom.h"

#include "platform/foundation/Random.h"

UIColor UIColorRandom::randomColor() {
    Random& random = Random::shared();
    // Each draw is divided by 2^32 − 1, so the range's two ends map to exactly 0 and 1.
    const auto channel = [&random] { return random.next32() / 4294967295.0; };
    // Separate statements fix the draw order red, green, blue, which function arguments would
    // leave unspecified.
    const double red = channel();
    const double green = channel();
    const double blue = channel();
    return UIColor::colorWithRed(red, green, blue, 1);
}

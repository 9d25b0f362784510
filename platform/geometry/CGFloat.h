#pragma once

// Geometry in points, unrounded: hairlines of 0.25 pt and rows of 167.3 pt
// keep their exact values.
using CGFloat = double;

/*
 * Turns linear progress into eased progress along cubic Bézier timing curves from (0,0) to (1,1):
 * solve finds the curve parameter whose x is the progress and returns that point's y.
 */
#include "platform/ui/CAMediaTiming.h"

#include <algorithm>
#include <cmath>

namespace {
struct Bezier {
    double x1, y1, x2, y2;

    static double coord(double t, double p1, double p2) {
        const double u = 1 - t;
        // One coordinate of that cubic, with end values 0 and 1 and control values p1, p2.
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    }
    static double slope(double t, double p1, double p2) {
        const double u = 1 - t;
        // The derivative of coord in t, for Newton's steps.
        return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
    }
    double solve(double x) const {
        // Newton first, bisection when the slope is flat.
        double t = x;
        for (int i = 0; i < 8; ++i) {
            const double err = coord(t, x1, x2) - x;
            if (std::abs(err) < 1e-7) return coord(t, y1, y2);
            const double d = slope(t, x1, x2);
            // A near-flat slope would throw a Newton step far off, so bisection takes over.
            if (std::abs(d) < 1e-6) break;
            t -= err / d;
        }
        double lo = 0;
        double hi = 1;
        t = x;
        // Bisection relies on x rising with t, which holds when both x controls lie in 0...1 as in
        // each curve below; it restarts from t = x.
        for (int i = 0; i < 40; ++i) {
            const double v = coord(t, x1, x2);
            if (std::abs(v - x) < 1e-7) break;
            if (v < x) {
                lo = t;
            } else {
                hi = t;
            }
            t = (lo + hi) / 2;
        }
        return coord(t, y1, y2);
    }
};
}  // namespace

double media_timing::apply(CAMediaTimingFunction curve, double p) {
    p = std::clamp(p, 0.0, 1.0);
    // Every curve passes through 0 and 1, so the ends return unchanged; values outside are clamped
    // first.
    if (p == 0 || p == 1) return p;
    switch (curve) {
        case CAMediaTimingFunction::linear:
            return p;
        case CAMediaTimingFunction::easeIn:
            return Bezier{0.42, 0, 1, 1}.solve(p);
        case CAMediaTimingFunction::easeOut:
            return Bezier{0, 0, 0.58, 1}.solve(p);
        case CAMediaTimingFunction::easeInEaseOut:
            return Bezier{0.42, 0, 0.58, 1}.solve(p);
        case CAMediaTimingFunction::defaultTiming:
            return Bezier{0.25, 0.1, 0.25, 1}.solve(p);
        case CAMediaTimingFunction::keyboard:
            return Bezier{0.38, 0.7, 0.125, 1}.solve(p);
    }
    return p;
}

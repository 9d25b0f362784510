/*
 * Prints a point for debugging with shortest round-trip numbers, leaving the stream's formatting
 * unchanged.
 */
#include "platform/geometry/CGPoint.h"

#include "platform/geometry/DebugNumber.h"

#include <QtCore/QDebug>

QDebug operator<<(QDebug dbg, const CGPoint& p) {
    QDebugStateSaver saver(dbg);
    dbg.nospace().noquote() << "CGPoint(" << debugNumber(p.x) << ", " << debugNumber(p.y) << ")";
    return dbg;
}

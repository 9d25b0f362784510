/*
 * Prints a size for debugging with shortest round-trip numbers, leaving the stream's formatting
 * unchanged.
 */
#include "platform/geometry/CGSize.h"

#include "platform/geometry/DebugNumber.h"

#include <QtCore/QDebug>

QDebug operator<<(QDebug dbg, const CGSize& s) {
    QDebugStateSaver saver(dbg);
    dbg.nospace().noquote() << "CGSize(" << debugNumber(s.width) << ", " << debugNumber(s.height) << ")";
    return dbg;
}

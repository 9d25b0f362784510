/*
 * Prints insets for debugging, naming each edge in the constructor's order (top, left, bottom,
 * right) rather than QMarginsF's.
 */
#include "platform/geometry/UIEdgeInsets.h"

#include "platform/geometry/DebugNumber.h"

#include <QtCore/QDebug>

QDebug operator<<(QDebug dbg, const UIEdgeInsets& i) {
    QDebugStateSaver saver(dbg);
    dbg.nospace().noquote() << "UIEdgeInsets(top " << debugNumber(i.top) << ", left " << debugNumber(i.left)
                            << ", bottom " << debugNumber(i.bottom) << ", right " << debugNumber(i.right)
                            << ")";
    return dbg;
}

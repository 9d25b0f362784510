/*
 * Prints the three fields with Qt's auto spacing off, and the saver restores the stream
 * afterwards.
 */
#include "platform/foundation/Error.h"

#include <QtCore/QDebug>

QDebug operator<<(QDebug dbg, const Error& e) {
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "Error(" << e.domain << ", " << e.code << ", " << e.message << ")";
    return dbg;
}

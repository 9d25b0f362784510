/*
 * Prints section and row with auto spacing off, and the saver restores the stream afterwards.
 */
#include "platform/foundation/IndexPath.h"

#include <QtCore/QDebug>

QDebug operator<<(QDebug dbg, const IndexPath& p) {
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "IndexPath(" << p.section() << ", " << p.row() << ")";
    return dbg;
}

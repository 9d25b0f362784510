/*
 * Returns the short version defined at build time; building without that definition fails.
 */
#include "platform/foundation/AppVersion.h"

#ifndef ZEPH_SHORT_VERSION
#error "ZEPH_SHORT_VERSION must be defined by the build"
#endif

QString AppVersion::shortVersion() {
    return QStringLiteral(ZEPH_SHORT_VERSION);
}

/*
 * Builds fixture paths under the folder named by ZEPH_FIXTURES_DIR.
 */
#include "tests/support/Fixtures.h"

QString fixturesDir() {
    return QStringLiteral(ZEPH_FIXTURES_DIR);
}

// Joins with one '/'; relative is expected without a leading slash.
QString fixturePath(const QString& relative) {
    return fixturesDir() + QLatin1Char('/') + relative;
}

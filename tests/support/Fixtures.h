#pragma once

#include <QtCore/QString>

// The folder of the tests' fixture files (tests/fixtures), and a path in it.
// Kept out of the compile flags so that builds of two checkouts share cached
// objects.
QString fixturesDir();
QString fixturePath(const QString& relative);

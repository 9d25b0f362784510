#pragma once

#include <QtCore/QString>

class QImage;

// One output folder per test run, for the PNGs and other artifacts a test
// leaves to be looked at: $ZEPH_TEST_OUTPUT (made when missing) or a fresh
// folder under the build's test-output folder named after the program, the
// time and the process, so two runs never write into one folder.
QString testOutputDir();
// A path inside that folder; subfolders in `name` are made as needed.
QString testOutputPath(const QString& name);
// Saves the image there and returns its path, or an empty string on failure.
QString saveTestImage(const QImage& image, const QString& name);

/*
 * Picks one output folder per process, creating it and printing its path on first use, and builds
 * file paths and saved images inside it. testOutputPath and saveTestImage both go through
 * testOutputDir.
 */
#include "tests/support/TestOutput.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>

#include <cstdio>

#ifndef ZEPH_TEST_OUTPUT_DIR
#define ZEPH_TEST_OUTPUT_DIR ""
#endif

QString testOutputDir() {
    // The static is set up once, so every later call returns the same folder and prints nothing
    // more.
    static const QString dir = [] {
        QString base = qEnvironmentVariable("ZEPH_TEST_OUTPUT");
        if (base.isEmpty()) {
            QString root = QStringLiteral(ZEPH_TEST_OUTPUT_DIR);
            if (root.isEmpty()) root = QDir::tempPath() + QStringLiteral("/zeph-test-output");
            const QString program = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
            // The folder name joins the program name, the UTC time to the second and the process
            // id, so two runs started within the same second still get different folders.
            base = QStringLiteral("%1/%2-%3-%4")
                       .arg(root, program.isEmpty() ? QStringLiteral("tests") : program,
                            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")))
                       .arg(QCoreApplication::applicationPid());
        }
        QDir().mkpath(base);
        std::fprintf(stderr, "test output: %s\n", qPrintable(base));
        return base;
    }();
    return dir;
}

QString testOutputPath(const QString& name) {
    const QString path = testOutputDir() + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString saveTestImage(const QImage& image, const QString& name) {
    const QString path = testOutputPath(name);
    return image.save(path) ? path : QString();
}

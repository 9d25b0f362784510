/*
 * Shared helpers for the fuzzers: a headless application created once, a log handler that drops
 * everything except fatal messages, a scratch folder made on first use, and fail(), which prints a
 * finding and then aborts.
 */
#include "fuzz/FuzzSupport.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz_support {

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // A qFatal is printed and then aborts, so the fuzzer sees it as a crash. Every other message
    // is dropped.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qFatal: %s\n", qPrintable(text));
        std::abort();
    }
}

}  // namespace

void startApplication() {
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QGuiApplication* app = nullptr;
    if (app) return;
    // This is set before the application is created, because the platform plugin is chosen when
    // the application is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    // These are static because QGuiApplication requires argc and argv to stay valid for as long as
    // it lives.
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
}

QString scratchFolder() {
    // Removed at exit, unless the run stopped on a finding.
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/zeph-fuzz-XXXXXX"));
        // fail() aborts here, so the folder is not removed.
        if (!dir->isValid()) fail("no scratch folder");
    }
    return dir->path();
}

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void fail(const char* what, const QByteArray& detail) {
    std::fprintf(stderr, "FINDING: %s\n%s\n", what, detail.constData());
    std::abort();
}

QList<QByteArray> fieldsOf(const QByteArray& input, int maxFields) {
    QList<QByteArray> out = input.split('\xff');
    while (out.size() > maxFields) out.removeLast();
    return out;
}

}  // namespace fuzz_support

/*
 * Command-line entry point. It parses the options into SampleServer::Options, rejects bad values
 * with exit code 2, starts the server and can write the bound port to a file. It then prints the
 * base URL and runs the Qt event loop until SIGINT or SIGTERM ends the process. Only --fault-seed
 * turns fault mode on, and only then are the rate and delay options read and checked.
 */
#include "sample/server/SampleServer.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <csignal>
#include <cstdlib>

namespace {

// Returns 2 so that main can end with `return failWith(...)` and every usage or start failure
// shares one exit code.
int failWith(const QString& message) {
    QTextStream(stderr) << "zeph-sample-server: " << message << Qt::endl;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the sample fixtures to the app on 127.0.0.1."));
    parser.addHelpOption();
    // Its default comes from the ZEPH_SAMPLE_FIXTURES_DIR macro, which must be defined at build
    // time.
    const QCommandLineOption fixtures(QStringLiteral("fixtures"), QStringLiteral("Fixtures folder."),
                                      QStringLiteral("folder"), QStringLiteral(ZEPH_SAMPLE_FIXTURES_DIR));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port (0: a free one)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    // Lets a launcher learn which port was chosen when --port is 0.
    const QCommandLineOption portFile(QStringLiteral("port-file"),
                                      QStringLiteral("Write the port to this file."), QStringLiteral("file"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Request log, one JSON line a request."),
                                 QStringLiteral("file"));
    // Has no default value on purpose: whether it is set is what turns fault mode on.
    const QCommandLineOption faultSeed(QStringLiteral("fault-seed"),
                                       QStringLiteral("Fault mode: replies fail at random from this seed."),
                                       QStringLiteral("seed"));
    const QCommandLineOption faultRate(QStringLiteral("fault-rate"),
                                       QStringLiteral("Share of faulty replies."), QStringLiteral("rate"),
                                       QStringLiteral("0.2"));
    const QCommandLineOption faultDelay(QStringLiteral("fault-delay-ms"),
                                        QStringLiteral("Stall of a delayed reply, in milliseconds."),
                                        QStringLiteral("ms"), QStringLiteral("35000"));
    parser.addOptions({fixtures, port, portFile, log, faultSeed, faultRate, faultDelay});
    // process handles --help and unknown options itself and exits in those cases before any of the
    // code below runs.
    parser.process(app);

    SampleServer::Options options;
    options.fixturesDir = parser.value(fixtures);
    bool ok = false;
    // toUInt rejects text and negative numbers. The bound check is needed because uint is wider
    // than quint16: 70000 would otherwise be cut down to 4464.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) return failWith(QStringLiteral("bad port ") + parser.value(port));
    options.port = quint16(portNumber);
    options.logFile = parser.value(log);
    if (parser.isSet(faultSeed)) {
        options.faults = true;
        options.faultSeed = parser.value(faultSeed).toULongLong(&ok);
        if (!ok) return failWith(QStringLiteral("bad seed ") + parser.value(faultSeed));
        options.faultRate = parser.value(faultRate).toDouble(&ok);
        // The rate must lie between 0 and 1 inclusive; 0 passes the check.
        if (!ok || options.faultRate < 0 || options.faultRate > 1)
            return failWith(QStringLiteral("bad rate ") + parser.value(faultRate));
        options.faultDelayMs = parser.value(faultDelay).toInt(&ok);
        // A delay of 0 is accepted; only negative values and non-numbers are rejected.
        if (!ok || options.faultDelayMs < 0)
            return failWith(QStringLiteral("bad delay ") + parser.value(faultDelay));
    }

    SampleServer server(options);
    QString error;
    // start's own message, such as a port already in use, is passed on unchanged.
    if (!server.start(&error)) return failWith(error);
    // Written after start, so the file holds the port actually bound, including a free one picked
    // for port 0. The QFile closes when it goes out of scope.
    if (parser.isSet(portFile)) {
        QFile file(parser.value(portFile));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return failWith(QStringLiteral("cannot write ") + parser.value(portFile));
        file.write(QByteArray::number(server.port()) + '\n');
    }
    QTextStream out(stdout);
    out << "zeph-sample-server listening on " << server.baseUrl() << Qt::endl;
    // The fault line is printed only in fault mode, with the values already validated above.
    if (options.faults)
        out << "fault mode: seed " << options.faultSeed << ", rate " << options.faultRate << ", stall "
            << options.faultDelayMs << " ms" << Qt::endl;
    // The log is flushed line by line, so a terminating signal may end the
    // process at once (only async-signal-safe calls in the handler).
    for (int sig : {SIGINT, SIGTERM}) std::signal(sig, [](int) { std::_Exit(0); });
    // Runs until a signal ends the process through the handler above; destructors do not run on
    // that path, which is why the log flushes after every line.
    return app.exec();
}

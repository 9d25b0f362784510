/*
 * Serves the fixtures' router through a loopback HTTP server, can inject faults into its replies,
 * and can write one compact JSON line per request to a log. start loads the fixtures, opens the
 * log and seeds the fault plan before it creates the LoopbackServer and installs Impl::handle as
 * its fallback, so the handler never sees a half-built Impl. handle gets the router's answer,
 * draws a fault in arrival order or from the path and its per-path count, counts that fault,
 * applies it and passes the result to record. Fault counts are kept under countsMutex so that
 * faultCounts can read them; the other fields are marked server-thread only.
 */
#include "sample/server/SampleServer.h"

#include "sample/server/FaultPlan.h"
#include "sample/server/SampleRouter.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutex>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <optional>

namespace {

// Form fields that may carry secrets are never written to the log.
bool isSecretField(const QString& name) {
    // Compiled once and matched anywhere in the name, ignoring case, so "userPassword" and
    // "API_TOKEN" are both hidden.
    static const QRegularExpression pattern(QStringLiteral("password|passwd|pwd|token|secret"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

}  // namespace

// Holds all of the server's state behind the header, so users of SampleServer never include the
// router or the fault plan.
struct SampleServer::Impl {
    Options options;
    SampleRouter router;
    // Engaged only in fault mode; each engaged check below stands for "fault mode is on".
    std::optional<FaultPlan> faults;  // server thread only, once started
    QFile log;                        // server thread only, once started
    qint64 served = 0;
    // Counts the requests seen for each path; used only to build per-request fault keys.
    QHash<QByteArray, int> pathCounts;  // server thread only
    // Mutable so that the const faultCounts() can lock it.
    mutable QMutex countsMutex;
    QMap<QString, int> faultCounts;  // under countsMutex
    // Last, so it goes first: its thread stops before what the handler uses.
    std::unique_ptr<LoopbackServer> server;

    explicit Impl(const Options& o) : options(o), router(o.fixturesDir) {}
    LoopbackServer::Reply handle(const LoopbackServer::Request& request);
    void record(const LoopbackServer::Request& request, const LoopbackServer::Reply& reply,
                const QString& note, FaultPlan::Fault fault);
};

LoopbackServer::Reply SampleServer::Impl::handle(const LoopbackServer::Request& request) {
    // server is created before the fallback is installed, so it is set whenever the loopback calls
    // in here.
    const SampleRouter::Answer answer = router.answer(request, server->baseUrl());
    FaultPlan::Fault fault = FaultPlan::Fault::None;
    if (faults && options.faultsPerRequest) {
        // The counter is post-incremented, so the first request for /a is keyed "/a#0" and the
        // next is "/a#1". The draw then depends only on seed, rate and key, not on the order in
        // which concurrent requests arrive.
        const QByteArray key = request.path + '#' + QByteArray::number(pathCounts[request.path]++);
        fault = FaultPlan::forRequest(options.faultSeed, options.faultRate, key);
    } else if (faults) {
        // Arrival-order mode: the seeded plan's next draw, whichever request comes next.
        fault = faults->next();
    }
    // Clean replies are not counted, so faultCounts holds only the faults actually injected.
    if (fault != FaultPlan::Fault::None) {
        QMutexLocker lock(&countsMutex);
        ++faultCounts[FaultPlan::name(fault)];
    }
    // Everything after this point sees the faulted reply, so the log records the status the client
    // actually got.
    const LoopbackServer::Reply reply = FaultPlan::apply(fault, answer.reply, options.faultDelayMs);
    record(request, reply, answer.note, fault);
    return reply;
}

void SampleServer::Impl::record(const LoopbackServer::Request& request, const LoopbackServer::Reply& reply,
                                const QString& note, FaultPlan::Fault fault) {
    // Counts every request even when no log is open; this number becomes the log line's "n".
    ++served;
    if (!note.isEmpty())
        QTextStream(stderr) << "sample server: " << QString::fromUtf8(request.path) << ": " << note
                            << Qt::endl;
    // The note is still printed to stderr when there is no log file.
    if (!log.isOpen()) return;
    QJsonObject form;
    const auto params = SampleRouter::parameters(request);
    for (auto it = params.begin(); it != params.end(); ++it)
        form.insert(it.key(), isSecretField(it.key()) ? QStringLiteral("(hidden)") : it.value());
    QJsonObject line{{QStringLiteral("n"), served},
                     {QStringLiteral("method"), QString::fromUtf8(request.method)},
                     {QStringLiteral("path"), QString::fromUtf8(request.path)},
                     {QStringLiteral("form"), form},
                     {QStringLiteral("status"), reply.status}};
    if (!note.isEmpty()) line.insert(QStringLiteral("note"), note);
    // In fault mode every line carries a fault name, including the one for no fault.
    if (faults) line.insert(QStringLiteral("fault"), FaultPlan::name(fault));
    log.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    // Flushed line by line, so the file is complete even when a signal ends the process without
    // cleanup.
    log.flush();
}

SampleServer::SampleServer(const Options& options) : d(std::make_unique<Impl>(options)) {}

SampleServer::~SampleServer() = default;

// The order of these steps matters: on any failure the function returns false before the fallback
// is installed, and it fills *error only when error is non-null.
bool SampleServer::start(QString* error) {
    if (!d->router.load(error)) return false;
    if (!d->options.logFile.isEmpty()) {
        d->log.setFileName(d->options.logFile);
        // Truncate gives each run a fresh log.
        if (!d->log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (error) *error = QStringLiteral("cannot write the request log %1").arg(d->options.logFile);
            return false;
        }
    }
    if (d->options.faults) d->faults.emplace(d->options.faultSeed, d->options.faultRate);
    // A port of 0 after construction means the listen failed.
    d->server = std::make_unique<LoopbackServer>(d->options.port);
    if (d->server->port() == 0) {
        if (error)
            *error = d->options.port
                         ? QStringLiteral("cannot listen on 127.0.0.1:%1 (in use?)").arg(d->options.port)
                         : QStringLiteral("cannot listen on 127.0.0.1");
        return false;
    }
    // The raw Impl pointer stays valid because Impl owns server and destroys it first, which stops
    // its thread before the handler's members go away.
    d->server->setFallback([impl = d.get()](const LoopbackServer::Request& r) { return impl->handle(r); });
    return true;
}

quint16 SampleServer::port() const {
    // Returns 0 before start has created the server, or when start failed before that step.
    return d->server ? d->server->port() : 0;
}

QString SampleServer::baseUrl() const {
    return d->server ? d->server->baseUrl() : QString();
}

LoopbackServer& SampleServer::loopback() {
    // Valid only once start has created the server.
    return *d->server;
}

LoopbackServer::Reply SampleServer::answer(const LoopbackServer::Request& request) {
    // Takes the same path as an unasked request, so served, the per-path counts, the fault draw
    // and the log all advance.
    return d->handle(request);
}

QMap<QString, int> SampleServer::faultCounts() const {
    // Returns a copy made under the lock, so the caller holds no reference into shared state.
    QMutexLocker lock(&d->countsMutex);
    return d->faultCounts;
}

#include "api/client/ApiConfig.h"
#include "api/client/FileTransferTools.h"
#include "api/client/ReplyGuard.h"
#include "api/client/SystemNetWorkTools.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/Settings.h"
#include "tests/api/ServerCall.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/PeakMemory.h"

#include <benchmark/benchmark.h>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

// An endless reply sent as fast as the loopback takes it, every way the app
// meets a server, beside a sound reply of exactly the limit: the time to the
// refusal and the memory it takes, against what the largest reply the client
// accepts takes, and the same flood behind a redirect. The limits are the
// defaults (8 MiB, 64 MiB for the download).
// Run one repetition per process for clean peaks:
//   ReplyFloodBench --benchmark_filter=Flood/Form --benchmark_repetitions=5

namespace {

QByteArray chunk() {
    static const QByteArray piece = "10000\r\n" + QByteArray(0x10000, 'y') + "\r\n";
    return piece;
}

// Chunked, never ending; or exactly `total` bytes, then the last chunk.
LoopbackServer::Reply chunkedReply(qint64 total) {
    LoopbackServer::Reply reply;
    reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    reply.stream = [total](qint64 sent) {
        if (total < 0 || sent + 0x10000 <= total) return chunk();
        if (sent < total) {
            const qint64 rest = total - sent;
            return QByteArray::number(rest, 16) + "\r\n" + QByteArray(rest, 'y') + "\r\n0\r\n\r\n";
        }
        return QByteArray();
    };
    return reply;
}

void runUntil(const std::function<bool()>& done) {
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// `redirected`: each call is sent on once (302) to the same server first.
void BM_Reply(benchmark::State& state, ServerWay way, bool flood, bool redirected = false) {
    QTemporaryDir sandbox;
    Sandbox::setRoot(sandbox.path());
    LoopbackServer server;
    Settings::set(QStringLiteral("api.baseUrl"), server.baseUrl());
    Settings::set(QStringLiteral("api.downloadHost"), server.baseUrl());
    const qint64 limit =
        way == ServerWay::Download ? ApiConfig::maxDownloadBytes() : ApiConfig::maxReplyBytes();
    LoopbackServer::Reply reply = chunkedReply(flood ? -1 : limit);
    if (redirected) {
        server.setReply(QStringLiteral("answer"), reply);
        reply = LoopbackServer::Reply::json("{}", 302);
        reply.headers.append(
            qMakePair(QByteArray("Location"), server.url(QStringLiteral("answer")).toUtf8()));
    }
    server.setReply(QStringLiteral("call.htm"), reply);
    server.setReply(FileTransferTools::questionSavePath(), reply);
    server.setReply(FileTransferTools::roleFilePath(), reply);
    double peakMb = 0;
    double growthMb = 0;
    bool refused = true;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakResident();
        const qint64 base = peakResidentKb();
        state.ResumeTiming();
        bool answered = false;
        ServerOutcome outcome;
        startServerCall(way, server.url(QStringLiteral("call.htm")), [&](const ServerOutcome& o) {
            answered = true;
            outcome = o;
        });
        runUntil([&] { return answered; });
        state.PauseTiming();
        const qint64 peak = peakResidentKb();
        peakMb = double(peak) / 1024.0;
        growthMb = double(peak - base) / 1024.0;
        refused = outcome.error && outcome.error->code == ReplyGuard::TooLarge;
        runUntil([&] { return server.allHandled() && SystemNetWorkTools::requestsInFlight() == 0; });
        state.ResumeTiming();
    }
    if (flood && !refused) state.SkipWithError("the flood was not refused at the limit");
    state.counters["limit_MiB"] = double(limit >> 20);
    state.counters["peak_MB"] = peakMb;
    state.counters["growth_MB"] = growthMb;
}

void BM_Flood(benchmark::State& state, ServerWay way) {
    BM_Reply(state, way, true);
}
void BM_AtLimit(benchmark::State& state, ServerWay way) {
    BM_Reply(state, way, false);
}
void BM_FloodRedirected(benchmark::State& state, ServerWay way) {
    BM_Reply(state, way, true, true);
}

#define ZEPH_FLOOD_BENCH(kind, way) \
    BENCHMARK_CAPTURE(kind, way, ServerWay::way)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)

ZEPH_FLOOD_BENCH(BM_Flood, Form);
ZEPH_FLOOD_BENCH(BM_AtLimit, Form);
ZEPH_FLOOD_BENCH(BM_Flood, Upload);
ZEPH_FLOOD_BENCH(BM_AtLimit, Upload);
ZEPH_FLOOD_BENCH(BM_Flood, Download);
ZEPH_FLOOD_BENCH(BM_AtLimit, Download);
ZEPH_FLOOD_BENCH(BM_FloodRedirected, Form);
ZEPH_FLOOD_BENCH(BM_FloodRedirected, Upload);
ZEPH_FLOOD_BENCH(BM_FloodRedirected, Download);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

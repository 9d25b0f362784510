#pragma once

#include "tests/support/LoopbackServer.h"

#include <QtCore/QString>
#include <random>

// The server's fault mode: each reply in turn is, with probability `rate`,
// replaced by one of the faults below; the same seed gives the same faults
// in the same order. The draw is made per request, in arrival order.
class FaultPlan {
public:
    enum class Fault { None, Status500, NotJson, WrongTypes, CutHalf, Delay, Reset };
    static constexpr int kFaultKinds = 6;

    FaultPlan(quint64 seed, double rate);

    // The next request's fault.
    Fault next();
    // The fault of one request told apart by `key` (its path and how many
    // requests of that path came before): the same for a seed whatever order
    // concurrent requests arrive in.
    static Fault forRequest(quint64 seed, double rate, const QByteArray& key);
    static QString name(Fault fault);
    // `reply` as the fault would have it; delayMs is the stall of Fault::Delay.
    static LoopbackServer::Reply apply(Fault fault, const LoopbackServer::Reply& reply, int delayMs);
    // A JSON body with wrong types: numbers and booleans as strings, nested
    // objects as arrays, arrays as null; "sysResp" stays, so the reply still
    // claims success. A body that is not a JSON object comes back as junk.
    static QByteArray wrongTypes(const QByteArray& body);

private:
    // A real number in [0, 1), the same on every standard library.
    double uniform();
    std::mt19937_64 random_;
    double rate_;
};

/*
 * Decides and applies the faults of a test server's replies. A FaultPlan seeds a 64-bit Mersenne
 * Twister and, for each request, takes one draw for whether to fault and one for which kind.
 * forRequest instead seeds a fresh plan from a hash of the request's key, so its answer depends
 * only on seed, rate and key. apply then reshapes a reply for the chosen fault, and wrongTypes
 * rewrites a JSON body through faultyValue.
 */
#include "sample/server/FaultPlan.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// Retypes one JSON value, where depth counts the objects above it. Only the top object is walked,
// so {"sysResp":{..},"n":3,"ok":true,"l":[1],"u":{"a":1}} becomes
// {"sysResp":{..},"n":"3","ok":"yes","l":null,"u":[{"a":1}]}.
QJsonValue faultyValue(const QJsonValue& value, int depth) {
    switch (value.type()) {
        case QJsonValue::Double:
            return QString::number(value.toDouble());
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
        case QJsonValue::String:
            return depth > 1 ? QJsonValue(QJsonValue::Null) : value;
        case QJsonValue::Array:
            return QJsonValue(QJsonValue::Null);
        case QJsonValue::Object: {
            if (depth > 0) return QJsonArray{value};
            QJsonObject out;
            const QJsonObject in = value.toObject();
            for (auto it = in.begin(); it != in.end(); ++it)
                out.insert(it.key(), it.key() == QLatin1String("sysResp")
                                         ? it.value()
                                         : faultyValue(it.value(), depth + 1));
            return out;
        }
        default:
            return value;
    }
}

}  // namespace

// The rate is clamped to [0, 1], so 1.5 behaves as 1 (every request faulted) and -0.2 behaves as 0
// (none).
FaultPlan::FaultPlan(quint64 seed, double rate) : random_(seed), rate_(qBound(0.0, rate, 1.0)) {}

double FaultPlan::uniform() {
    // Keeps the top 53 bits of one 64-bit draw and scales them by 2^-53, so the result stays below
    // 1.
    return double(random_() >> 11) * 0x1.0p-53;
}

FaultPlan::Fault FaultPlan::next() {
    // Two draws for every request, fault or not, so one request's outcome
    // never shifts the draws of the next.
    const double roll = uniform();
    const quint64 kind = random_() % kFaultKinds;
    if (rate_ <= 0 || roll >= rate_) return Fault::None;
    // kind runs from 0 to 5, so the +1 skips None and lands on Status500 through Reset. For
    // example, rate 0.25, a roll of 0.1 and kind 2 give WrongTypes.
    return Fault(int(kind) + 1);
}

FaultPlan::Fault FaultPlan::forRequest(quint64 seed, double rate, const QByteArray& key) {
    // FNV-1a over the key, then mixed with the seed (splitmix64's finaliser).
    quint64 h = 14695981039346656037ull;
    for (const char c : key) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    quint64 z = h ^ (seed + 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // Only the first draw of a plan seeded this way is ever used.
    return FaultPlan(z, rate).next();
}

QString FaultPlan::name(Fault fault) {
    switch (fault) {
        case Fault::None:
            return QStringLiteral("none");
        case Fault::Status500:
            return QStringLiteral("status500");
        case Fault::NotJson:
            return QStringLiteral("notJson");
        case Fault::WrongTypes:
            return QStringLiteral("wrongTypes");
        case Fault::CutHalf:
            return QStringLiteral("cutHalf");
        case Fault::Delay:
            return QStringLiteral("delay");
        case Fault::Reset:
            return QStringLiteral("reset");
    }
    // Reached only for a value outside the enum, and gives an empty name.
    return {};
}

QByteArray FaultPlan::wrongTypes(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // A top-level array or an unparsable body also lands here.
    if (!doc.isObject()) return QByteArrayLiteral("\x01\x02{[not json");
    return QJsonDocument(faultyValue(doc.object(), 0).toObject()).toJson(QJsonDocument::Compact);
}

LoopbackServer::Reply FaultPlan::apply(Fault fault, const LoopbackServer::Reply& reply, int delayMs) {
    LoopbackServer::Reply out = reply;
    switch (fault) {
        case Fault::None:
            break;
        case Fault::Status500:
            out = LoopbackServer::Reply::text(QByteArrayLiteral("Internal Server Error"), 500, "text/plain");
            break;
        case Fault::NotJson:
            // Status 200 with an HTML page, so only a client that checks the body's format notices
            // the fault.
            out =
                LoopbackServer::Reply::text(QByteArrayLiteral("<html><body>服务器维护中</body></html>"), 200);
            break;
        case Fault::WrongTypes:
            out.body = wrongTypes(reply.body);
            break;
        case Fault::CutHalf:
            // Integer halving, so a 101-byte body is cut after 50 bytes; every other field of the
            // reply is kept.
            out.cutAfter = reply.body.size() / 2;
            break;
        case Fault::Delay:
            out.delayMs = delayMs;
            break;
        case Fault::Reset:
            out = LoopbackServer::Reply::reset();
            break;
    }
    return out;
}

/*
 * Keeps one process-wide Push behind a mutex, created as a LocalPush on first use or replaced by
 * setShared, and formats push tokens as hex text.
 */
#include "platform/kits/Push.h"

#include "platform/kits/LocalPush.h"

#include <mutex>

namespace {

std::mutex& sharedMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Push>& sharedKit() {
    static std::shared_ptr<Push> kit;
    return kit;
}

}  // namespace

Push::~Push() = default;

QString Push::tokenDescription(const QByteArray& token) {
    // The hex digits in groups of eight inside angle brackets: bytes 01 02 03 04 05 give
    // "<01020304 05>", and an empty token "<>".
    QString out = QStringLiteral("<");
    const QByteArray hex = token.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 8) {
        if (i > 0) out += u' ';
        out += QString::fromLatin1(hex.mid(i, 8));
    }
    out += u'>';
    return out;
}

QString Push::tokenHex(const QByteArray& token) {
    return QString::fromLatin1(token.toHex());
}

std::shared_ptr<Push> Push::shared() {
    std::lock_guard lock(sharedMutex());
    auto& kit = sharedKit();
    if (!kit) kit = std::make_shared<LocalPush>();
    return kit;
}

void Push::setShared(std::shared_ptr<Push> kit) {
    std::lock_guard lock(sharedMutex());
    sharedKit() = std::move(kit);
}

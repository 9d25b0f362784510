#include "api/client/SendOnceBody.h"

#include <cstring>

SendOnceBody::SendOnceBody(const QByteArray& bytes, QObject* parent) : QIODevice(parent), bytes_(bytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SendOnceBody::seek(qint64 pos) {
    // Once reading has begun the body may be on the wire: no way back. An
    // empty body is on the wire as soon as its request is.
    if (bytes_.isEmpty() || (started_ && pos != this->pos())) return false;
    if (pos < 0 || pos > bytes_.size()) return false;
    return QIODevice::seek(pos);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize) {
    started_ = true;
    const qint64 n = qMin(maxSize, qint64(bytes_.size()) - pos());
    if (n <= 0) return 0;
    std::memcpy(data, bytes_.constData() + pos(), size_t(n));
    return n;
}

#include "api/client/SendOnceBody.h"

#include <cstring>

SendOnceBody::SendOnceBody(const QByteArray& bytes, QObject* parent) : QIODevice(parent), m_bytes(bytes) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SendOnceBody::seek(qint64 pos) {
    // Once reading has begun the body may be on the wire: no way back. An
    // empty body is on the wire as soon as its request is.
    if (m_bytes.isEmpty() || (m_started && pos != this->pos())) return false;
    if (pos < 0 || pos > m_bytes.size()) return false;
    return QIODevice::seek(pos);
}

qint64 SendOnceBody::readData(char* data, qint64 maxSize) {
    m_started = true;
    const qint64 n = qMin(maxSize, qint64(m_bytes.size()) - pos());
    if (n <= 0) return 0;
    std::memcpy(data, m_bytes.constData() + pos(), size_t(n));
    return n;
}

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

// A request body that can be rewound only until its first byte is read.
// Qt's HTTP layer silently sends a request again on a new connection when the
// server drops the first one unanswered; it rewinds the body to do so, and a
// body that refuses makes it give up with one ContentReSendError instead. So a
// POST built on this body reaches the server at most once. An empty body is
// never read, so it refuses every rewind: a POST without fields needs one
// too, or Qt resends it freely.
class SendOnceBody : public QIODevice {
public:
    // Opened read-only.
    explicit SendOnceBody(const QByteArray& bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }
    bool seek(qint64 pos) override;
    bool reset() override { return seek(0); }
    // Some of the body has been handed out.
    bool started() const { return started_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    bool started_ = false;
};

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>

// Unpacks a reply body sent gzip- or deflate-encoded, piece by piece as it
// arrives, and tells whether the packed stream came to its end. The client
// unpacks bodies itself rather than leave it to Qt, which hands on whatever
// it unpacked from a stream cut short and reports no error.
class BodyDecoder {
public:
    enum class Outcome {
        Ok,
        Corrupt,   // not a stream of its encoding, or bytes after its end
        TooLarge,  // would pass the size limit, packed or unpacked
        Bomb,      // past 10 MiB unpacked, more than 40 times its packed size
    };

    // The decoder for a Content-Encoding header; null when the body is sent
    // as it is (no header, "identity"), and then also when the encoding is
    // one the client does not unpack: *unsupported tells the two apart.
    static std::unique_ptr<BodyDecoder> forEncoding(const QByteArray& contentEncoding, bool* unsupported);
    // What the client asks for in Accept-Encoding.
    static QByteArray acceptedEncodings();

    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // Unpacks `size` packed bytes onto the end of `out`, which never grows
    // past `maxSize`; nor may the packed bytes taken in all pass it. After
    // anything but Ok the decoder takes nothing more.
    Outcome feed(const char* data, qint64 size, QByteArray& out, qint64 maxSize);
    // The packed stream is complete: a body that stops before is cut short.
    // An empty body (no byte at all) counts as complete.
    bool complete() const;
    // What went wrong, once feed() failed or the body is incomplete.
    QString problem() const;

private:
    enum class Kind { Gzip, Deflate };
    explicit BodyDecoder(Kind kind);
    bool start(const char* data, qint64 size);
    Outcome fail(Outcome outcome, const QString& problem);

    struct Stream;
    std::unique_ptr<Stream> stream_;
    Kind kind_;
    QByteArray head_;  // the first bytes of a deflate body, until its wrapping is known
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    qint64 packed_ = 0;
    qint64 unpacked_ = 0;
    QString problem_;
};

/*
 * Turns a Content-Encoding header into at most one inflate layer and unpacks the body through zlib
 * as chunks arrive. feed() holds back the first byte of a deflate body until two are known, opens
 * the zlib stream on the first real data, then drains output in 64 KiB steps while checking the
 * packed and unpacked sizes. The first failure latches, so every later feed returns Corrupt.
 * complete() and problem() are asked after the last chunk to tell a finished stream from a cut
 * one.
 */
#include "api/client/BodyDecoder.h"

#include <zlib.h>

namespace {
// Qt's own guard against a small body that unpacks to a huge one, kept as
// the client took it over: past this much unpacked, at most 40 times the
// packed size.
constexpr qint64 kBombCheckFrom = 10 << 20;
constexpr qint64 kBombRatio = 40;
constexpr int kOutStep = 64 * 1024;
}  // namespace

// Owns the z_stream; open records that inflateInit2 succeeded, so inflateEnd runs only on an
// initialised stream.
struct BodyDecoder::Stream {
    z_stream z{};
    bool open = false;
    ~Stream() {
        if (open) inflateEnd(&z);
    }
};

// Empty parts and identity are skipped, and any unknown name fails at once. Each gzip, x-gzip or
// deflate counts as one layer: "identity, gzip" gives a gzip decoder, "gzip, deflate" sets
// *unsupported, and an empty header gives null with *unsupported false.
std::unique_ptr<BodyDecoder> BodyDecoder::forEncoding(const QByteArray& contentEncoding, bool* unsupported) {
    *unsupported = false;
    int count = 0;
    Kind kind = Kind::Gzip;
    for (const QByteArray& part : contentEncoding.split(',')) {
        const QByteArray name = part.trimmed().toLower();
        if (name.isEmpty() || name == "identity") continue;
        if (name == "gzip" || name == "x-gzip") {
            kind = Kind::Gzip;
        } else if (name == "deflate") {
            kind = Kind::Deflate;
        } else {
            *unsupported = true;
            return nullptr;
        }
        ++count;
    }
    if (count == 0) return nullptr;
    // Never asked for, so never unpacked: one layer only.
    if (count > 1) {
        *unsupported = true;
        return nullptr;
    }
    return std::unique_ptr<BodyDecoder>(new BodyDecoder(kind));
}

QByteArray BodyDecoder::acceptedEncodings() {
    return QByteArrayLiteral("gzip, deflate");
}

BodyDecoder::BodyDecoder(Kind kind) : stream_(std::make_unique<Stream>()), kind_(kind) {}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::start(const char* data, qint64 size) {
    int windowBits = 15 + 32;  // gzip, or a zlib stream sent as gzip
    if (kind_ == Kind::Deflate) {
        // "deflate" is a zlib stream, but some servers send the bare data:
        // the first two bytes tell.
        const quint8 b0 = quint8(data[0]);
        const quint8 b1 = size > 1 ? quint8(data[1]) : 0;
        // The zlib header test: the low four bits of the first byte name deflate method 8, and the
        // two bytes read as a big-endian number are a multiple of 31. For example 0x78 0x9C gives
        // 30876 = 31 × 996, so the body counts as wrapped.
        const bool wrapped = (b0 & 0x0f) == 8 && ((b0 << 8) | b1) % 31 == 0;
        // Negative window bits tell zlib to expect raw deflate data with no header.
        windowBits = wrapped ? 15 : -15;
    }
    if (inflateInit2(&stream_->z, windowBits) != Z_OK) return false;
    stream_->open = true;
    started_ = true;
    return true;
}

BodyDecoder::Outcome BodyDecoder::fail(Outcome outcome, const QString& problem) {
    failed_ = true;
    problem_ = problem;
    return outcome;
}

BodyDecoder::Outcome BodyDecoder::feed(const char* data, qint64 size, QByteArray& out, qint64 maxSize) {
    if (failed_) return Outcome::Corrupt;
    if (size <= 0) return Outcome::Ok;
    // Counted before anything else, so the packed limit also covers bytes held back in head_.
    packed_ += size;
    if (packed_ > maxSize) return fail(Outcome::TooLarge, QStringLiteral("packed body past the limit"));
    if (!started_) {
        // A deflate body that has shown only one byte so far waits in head_, since start() needs
        // two bytes to tell the wrapping.
        if (kind_ == Kind::Deflate && head_.size() + size < 2) {
            head_.append(data, size);
            return Outcome::Ok;
        }
        if (!head_.isEmpty()) {
            const QByteArray joined = head_ + QByteArray(data, size);
            head_.clear();
            // The held bytes were counted when they arrived, and the recursive call counts the
            // joined buffer again, so they are taken off first. For example, a 1-byte head plus 3
            // new bytes gives packed_ 4, back to 0 here, then 4 after the recursion.
            packed_ -= joined.size();
            return feed(joined.constData(), joined.size(), out, maxSize);
        }
        if (!start(data, size)) return fail(Outcome::Corrupt, QStringLiteral("no memory to unpack"));
    }
    z_stream& z = stream_->z;
    char buffer[kOutStep];
    for (qint64 at = 0; at < size;) {
        // avail_in is a zlib uInt, so input is handed over in slices of at most 1 GiB.
        const qint64 slice = qMin<qint64>(size - at, 1 << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + at));
        z.avail_in = uInt(slice);
        at += slice;
        for (;;) {
            // Once a stream has ended, leftover input either starts another gzip member after
            // inflateReset or is an error for deflate. With no input left, the loop waits for the
            // next feed.
            if (ended_) {
                if (z.avail_in == 0) break;
                // A gzip body may hold several members one after the other.
                if (kind_ != Kind::Gzip)
                    return fail(Outcome::Corrupt, QStringLiteral("bytes after the end of the packed body"));
                if (inflateReset(&z) != Z_OK)
                    return fail(Outcome::Corrupt, QStringLiteral("no memory to unpack"));
                ended_ = false;
            }
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = kOutStep;
            const int rc = inflate(&z, Z_NO_FLUSH);
            const qint64 got = kOutStep - qint64(z.avail_out);
            if (got > 0) {
                unpacked_ += got;
                // The limit applies to out as a whole, including anything the caller already held
                // in it.
                if (out.size() + got > maxSize)
                    return fail(Outcome::TooLarge, QStringLiteral("past the limit"));
                out.append(buffer, got);
                // Example: 11 MiB unpacked from 200 KiB packed is past 10 MiB and more than 40 ×
                // 200 KiB (about 7.8 MiB), so it stops as Bomb.
                if (unpacked_ > kBombCheckFrom && unpacked_ > kBombRatio * packed_)
                    return fail(Outcome::Bomb,
                                QStringLiteral("it unpacks to more than %1 times its size").arg(kBombRatio));
            }
            if (rc == Z_STREAM_END) {
                ended_ = true;
                // Goes back to the ended_ check, which decides what any remaining input means.
                continue;
            }
            if (rc == Z_BUF_ERROR) break;  // all taken in, nothing more to give out yet
            if (rc != Z_OK) {
                const QString name = kind_ == Kind::Gzip ? QStringLiteral("gzip") : QStringLiteral("deflate");
                return fail(Outcome::Corrupt,
                            z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("not a %1 stream").arg(name));
            }
            // All input taken with room left in the buffer means zlib has nothing more to give
            // yet. A full buffer goes round again to drain more output.
            if (z.avail_in == 0 && z.avail_out != 0) break;
        }
    }
    return Outcome::Ok;
}

bool BodyDecoder::complete() const {
    // Complete when nothing failed and either no byte ever arrived or the last stream reached its
    // end. A gzip member that was reset after its end stays incomplete until that member ends too.
    return !failed_ && ((!started_ && head_.isEmpty()) || ended_);
}

QString BodyDecoder::problem() const {
    if (failed_) return problem_;
    if (!complete()) return QStringLiteral("the packed body stops before its end");
    return {};
}

// Multipart encoding: a request record whose fields are the fuzzer's text,
// plus a file name and file bytes, built into the upload body exactly as the
// client sends it and read back by a small reference multipart/form-data
// reader. Every field, the file name (less the characters the header cannot
// carry) and the file's bytes must read back exactly.

#include "api/client/MultipartTool.h"
#include "api/client/SystemNetWorkTools.h"
#include "api/records/RecordMapper.h"
#include "api/requests/QuestionSaveParam.h"
#include "fuzz/FuzzSupport.h"

#include <QtCore/QIODevice>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <cstring>
#include <memory>

namespace {

// A reply with no content: every read returns -1 and abort does nothing, so the capture can hand
// one back without any network.
class MultipartFuzzReply : public QNetworkReply {
public:
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

// Keeps what would go on the wire instead of sending it.
class MultipartFuzzCapture : public QNetworkAccessManager {
public:
    QByteArray contentType;
    QByteArray body;

protected:
    // QNetworkAccessManager::post routes here, so the Content-Type header and the whole outgoing
    // body are copied out before post returns; the caller owns the returned reply.
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override {
        contentType = request.header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // A request without a body device records an empty body.
        body = outgoingData ? outgoingData->readAll() : QByteArray();
        return new MultipartFuzzReply;
    }
};

// One part as the reader sees it; headers other than Content-Disposition and Content-Type are
// dropped.
struct MultipartFuzzPart {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray body;
};

// The quoted parameter `name` of a Content-Disposition value, as browsers
// write it (no escapes inside the quotes); null when absent.
QByteArray multipartFuzzParameter(const QByteArray& disposition, const QByteArray& name) {
    // The parameter must follow "; ", so in form-data; name="file"; filename="a.png" the marker
    // for name matches the first parameter and the marker for filename is not confused with it.
    const QByteArray marker = "; " + name + "=\"";
    const qsizetype at = disposition.indexOf(marker);
    if (at < 0) return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = disposition.indexOf('"', start);
    if (end < 0) fuzz_support::fail("an unterminated header parameter", disposition);
    // The closing quote must end the header or be followed by "; " and another parameter; for name
    // in the example above, end lands on the quote just before "; filename".
    if (end != disposition.size() - 1 && disposition.mid(end, 3) != "\"; ")
        fuzz_support::fail("text after a header parameter", disposition);
    return disposition.mid(start, end - start).append("", 0);
}

// Reads the body strictly: it must open with --boundary and CRLF, each part runs from its headers
// to a blank line and then its bytes to CRLF--boundary, and after the last part only "--" and at
// most one CRLF may follow. Any other shape fails the run instead of returning.
QList<MultipartFuzzPart> multipartFuzzRead(const QByteArray& body, const QByteArray& boundary) {
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter + "\r\n"))
        fuzz_support::fail("a body that does not open with the boundary", body);
    QList<MultipartFuzzPart> parts;
    qsizetype pos = delimiter.size() + 2;
    for (;;) {
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0) fuzz_support::fail("a part without the end of its headers", body);
        MultipartFuzzPart part;
        // Header lines end in CRLF; the last one's went with the blank line.
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray header = line.endsWith('\r') ? line.chopped(1) : line;
            // Every header line needs a ": " separator, so an empty header line fails too.
            const qsizetype colon = header.indexOf(": ");
            if (colon < 0) fuzz_support::fail("a header line without a name", header);
            const QByteArray name = header.left(colon).toLower();
            if (name == "content-disposition")
                part.disposition = header.mid(colon + 2);
            else if (name == "content-type")
                part.contentType = header.mid(colon + 2);
        }
        const qsizetype start = headerEnd + 4;
        // The first CRLF--boundary after the headers ends the part; everything before it, CRLFs
        // included, is the body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        if (next < 0) fuzz_support::fail("a part without a closing boundary", body);
        part.body = body.mid(start, next - start);
        parts.append(part);
        // Skips the CRLF and the delimiter: a match at 100 with a 20-byte delimiter puts pos at
        // 122, on what follows the boundary.
        pos = next + 2 + delimiter.size();
        if (body.mid(pos, 2) == "--") {
            const QByteArray rest = body.mid(pos + 2);
            if (!rest.isEmpty() && rest != "\r\n")
                fuzz_support::fail("bytes after the closing boundary", rest);
            return parts;
        }
        if (body.mid(pos, 2) != "\r\n")
            fuzz_support::fail("a boundary followed by neither CRLF nor --", body);
        pos += 2;
    }
}

// The form in which a name is expected to read back: its UTF-8 with every double quote, CR and LF
// removed, since the reader takes no escapes, so a"b CRLF c reads back as abc.
QByteArray multipartFuzzHeaderSafe(const QString& text) {
    QByteArray out = text.toUtf8();
    out.removeIf([](char c) { return c == '"' || c == '\r' || c == '\n'; });
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Fields 0 to 7 fill the eight strings, 8 the invitation flag, 9 the file name and 10 the file
    // bytes.
    const QList<QByteArray> parts = fuzz_support::fieldsOf(fuzz_support::bytesOf(data, size), 11);
    // A field beyond the input reads as a null string.
    auto text = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };

    QuestionSaveParam param;
    QString* strings[] = {&param.title,    &param.question, &param.userid,  &param.inviteIds,
                          &param.property, &param.newsid,   &param.webLink, &param.version};
    for (int i = 0; i < 8; ++i) *strings[i] = text(i);
    // The lowest bit of field 8's first byte; an absent or empty field gives false.
    param.invitation = parts.size() > 8 && !parts[8].isEmpty() && (parts[8][0] & 1);
    const QString fileName = text(9);
    const QByteArray fileBytes = parts.size() > 10 ? parts[10] : QByteArray("", 0);
    // The suffix test is case-sensitive: a.png gives image/png, a.PNG gives
    // application/octet-stream.
    const QByteArray fileType =
        fileName.endsWith(QStringLiteral(".png")) ? "image/png" : "application/octet-stream";

    // QVariantMap iterates in key order, and the parts read back are matched against fields in
    // that same order.
    const QVariantMap fields = RecordMapper::formFields(param);
    QHttpMultiPart* multipart = MultipartTool::body(fields, fileName, fileType, fileBytes);
    MultipartFuzzCapture capture;
    // post reaches createRequest before it returns, so the body is already copied when the
    // multipart is deleted below.
    std::unique_ptr<QNetworkReply> reply(
        capture.post(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1/"))), multipart));
    delete multipart;

    const QByteArray boundaryMarker = "boundary=";
    const qsizetype at = capture.contentType.indexOf(boundaryMarker);
    if (!capture.contentType.startsWith("multipart/form-data") || at < 0)
        fuzz_support::fail("no multipart content type", capture.contentType);
    // The boundary is everything after boundary= up to the end of the header value.
    QByteArray boundary = capture.contentType.mid(at + boundaryMarker.size());
    // The size check keeps a lone quote, which both starts and ends with a quote, from being cut.
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QList<MultipartFuzzPart> read = multipartFuzzRead(capture.body, boundary);

    // The text parts in the order of the fields, then the file.
    if (read.size() != fields.size() + 1) fuzz_support::fail("another number of parts", capture.body);
    qsizetype i = 0;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it, ++i) {
        const MultipartFuzzPart& part = read[i];
        if (multipartFuzzParameter(part.disposition, "name") != multipartFuzzHeaderSafe(it.key()))
            fuzz_support::fail("a part under another name", part.disposition);
        // Each text part's bytes must equal the UTF-8 of fieldText for the field's value.
        if (part.body != SystemNetWorkTools::fieldText(it.value()).toUtf8())
            fuzz_support::fail("a text part read back changed", part.body);
    }
    const char* names[] = {"title",    "question", "userid",  "inviteIds",
                           "property", "newsid",   "webLink", "version"};
    for (int k = 0; k < 8; ++k) {
        // An empty string is not looked for; every non-empty one must be present under its name.
        if (strings[k]->isEmpty()) continue;
        // A key's distance from the map's start is its part index, since the parts follow key
        // order; a key not found gives fields.size(), which fails just below.
        const qsizetype index =
            std::distance(fields.constBegin(), fields.constFind(QString::fromLatin1(names[k])));
        if (index >= fields.size()) fuzz_support::fail("a text field went missing", names[k]);
        if (QString::fromUtf8(read[index].body) != *strings[k])
            fuzz_support::fail("a text field read back changed", names[k]);
    }
    const MultipartFuzzPart& file = read.last();
    if (!file.disposition.startsWith("form-data; name=\"file\"; filename=\""))
        fuzz_support::fail("a file part of another form", file.disposition);
    if (multipartFuzzParameter(file.disposition, "filename") != multipartFuzzHeaderSafe(fileName))
        fuzz_support::fail("a file name read back changed", file.disposition);
    if (file.contentType != fileType) fuzz_support::fail("a file part of another type", file.contentType);
    if (file.body != fileBytes) fuzz_support::fail("file bytes read back changed");
    return 0;
}

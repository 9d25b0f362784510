// Form encoding: a request record whose fields are the fuzzer's text, encoded
// as the form body and read back by a small reference parser of
// application/x-www-form-urlencoded. Every field must read back exactly.

#include "api/client/SystemNetWorkTools.h"
#include "api/records/RecordMapper.h"
#include "api/requests/QuestionSaveParam.h"
#include "fuzz/FuzzSupport.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QVariantMap>
#include <cctype>
#include <cstring>

namespace {

// Gives the value of a hex digit in either case, for example 'b' gives 11, and gives -1 for
// anything else.
int formFuzzHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One side of a pair: "+" is a space, "%XX" a byte; anything but the
// unreserved characters must have been escaped.
QByteArray formFuzzUnescape(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist after '%'. "%41" becomes 4 * 16 + 1 = 65. A trailing "%4"
            // yields -1 and fails.
            const int hi = i + 2 < text.size() ? formFuzzHex(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? formFuzzHex(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) fuzz_support::fail("a broken escape in the form body", text);
            out += char(hi * 16 + lo);
            // The extra 2, together with the loop's ++i, steps past all three characters of the
            // escape.
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("-._~", c)) {
            out += c;
        } else {
            fuzz_support::fail("an unescaped character in the form body", text);
        }
    }
    return out;
}

QList<QPair<QString, QString>> formFuzzParse(const QByteArray& body) {
    QList<QPair<QString, QString>> out;
    // Splitting an empty body would give one empty pair with no '=', which would fail. So an empty
    // body returns no pairs instead.
    if (body.isEmpty()) return out;
    for (const QByteArray& pair : body.split('&')) {
        // Only the first '=' splits the pair. Any later '=' is left in the value, where it then
        // fails as unescaped.
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0) fuzz_support::fail("a form pair without '='", body);
        out.append({QString::fromUtf8(formFuzzUnescape(pair.left(eq))),
                    QString::fromUtf8(formFuzzUnescape(pair.mid(eq + 1)))});
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input gives at most nine fields: eight text fields plus one tail of flags and a count.
    const QList<QByteArray> parts = fuzz_support::fieldsOf(fuzz_support::bytesOf(data, size), 9);
    // A field the input leaves out stays a null QString, which the final check skips.
    auto text = [&](int i) { return i < parts.size() ? QString::fromUtf8(parts[i]) : QString(); };

    QuestionSaveParam param;
    QString* strings[] = {&param.title,    &param.question, &param.userid,  &param.inviteIds,
                          &param.property, &param.newsid,   &param.webLink, &param.version};
    for (int i = 0; i < 8; ++i) *strings[i] = text(i);
    if (parts.size() > 8) {
        const QByteArray& tail = parts[8];
        // Bit 0 of the tail's first byte sets invitation and bit 1 sets IOS. Up to 8 further bytes
        // fill the count. A 3-byte tail copies 2 bytes from offset 1, and an empty tail copies
        // none.
        param.invitation = !tail.isEmpty() && (tail[0] & 1);
        param.IOS = !tail.isEmpty() && (tail[0] & 2);
        qint64 count = 0;
        std::memcpy(&count, tail.constData() + qMin<qsizetype>(tail.size(), 1),
                    size_t(qBound(qsizetype(0), tail.size() - 1, qsizetype(8))));
        param.scoreCount = count;
    }

    const QVariantMap fields = RecordMapper::formFields(param);
    const QString body = SystemNetWorkTools::paramsWithDict(fields);
    // The body is checked for ASCII before toLatin1(), so that conversion cannot lose characters.
    // The bound of 0x7e also rejects DEL.
    for (QChar c : body)
        if (c.unicode() > 0x7e) fuzz_support::fail("a form body that is not ASCII", body.toUtf8());
    const auto read = formFuzzParse(body.toLatin1());

    // Pairs are compared in the key order of QVariantMap, so the body must list the fields in that
    // same order.
    if (read.size() != fields.size())
        fuzz_support::fail("a form body with another number of fields", body.toUtf8());
    qsizetype i = 0;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it, ++i) {
        if (read[i].first != it.key()) fuzz_support::fail("a form field under another name", body.toUtf8());
        if (read[i].second != SystemNetWorkTools::fieldText(it.value()))
            fuzz_support::fail("a form field read back changed", body.toUtf8());
    }
    // The record's text fields travel exactly, whatever they hold.
    const char* names[] = {"title",    "question", "userid",  "inviteIds",
                           "property", "newsid",   "webLink", "version"};
    for (int k = 0; k < 8; ++k) {
        // A field that was never set may be written or left out. A field that was set but empty
        // may be missing, but if it is present it must be empty.
        if (strings[k]->isNull()) continue;
        const QString name = QString::fromLatin1(names[k]);
        bool found = false;
        // Every pair under the name is checked, so any duplicate pair must also match.
        for (const auto& [key, value] : read)
            if (key == name) {
                found = true;
                if (value != *strings[k]) fuzz_support::fail("a text field read back changed", body.toUtf8());
            }
        if (!found && !strings[k]->isEmpty()) fuzz_support::fail("a text field went missing", body.toUtf8());
    }
    return 0;
}

// Reply decoding: the bytes of a server reply read into the envelope and two
// rich reply classes, straight from the bytes and through QJsonDocument. The
// two routes must give the same record, or both refuse the bytes.

#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/replies/MessageResult.h"
#include "api/replies/QuestionDetailResult.h"
#include "api/replies/QuestionListResult.h"
#include "fuzz/FuzzSupport.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

QByteArray replyFuzzText(const Record& record) {
    return QJsonDocument(RecordMapper::toJson(record)).toJson(QJsonDocument::Compact);
}

void replyFuzzCompare(const RecordSchema& schema, const QByteArray& bytes) {
    bool fromBytesIsObject = false;
    const auto fromBytes = RecordMapper::decodeBytes(schema, bytes, &fromBytesIsObject);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    const bool documentIsObject = error.error == QJsonParseError::NoError && doc.isObject();
    const auto fromDocument =
        RecordMapper::decode(schema, documentIsObject ? QJsonValue(doc.object()) : QJsonValue());

    if (!fromBytes || !fromDocument)
        fuzz_support::fail("a decoder gave no record", QByteArray(schema.className()));
    if (fromBytesIsObject != documentIsObject)
        fuzz_support::fail("the routes disagree on whether the reply is an object",
                           QByteArray(schema.className()));
    const QByteArray a = replyFuzzText(*fromBytes);
    const QByteArray b = replyFuzzText(*fromDocument);
    if (a != b)
        fuzz_support::fail("the routes read different records",
                           QByteArray(schema.className()) + "\nbytes:    " + a + "\ndocument: " + b);
    const bool successA = static_cast<const MessageResult&>(*fromBytes).success();
    const bool successB = static_cast<const MessageResult&>(*fromDocument).success();
    if (successA != successB)
        fuzz_support::fail("the routes disagree on success", QByteArray(schema.className()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz_support::bytesOf(data, size);
    replyFuzzCompare(MessageResult::staticSchema(), bytes);
    replyFuzzCompare(QuestionListResult::staticSchema(), bytes);
    replyFuzzCompare(QuestionDetailResult::staticSchema(), bytes);
    return 0;
}

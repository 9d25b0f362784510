// Reply decoding: the bytes of a server reply read into the envelope and two
// rich reply classes, straight from the bytes and through QJsonDocument. The
// two routes must give the same record and the same verdict on whether its
// values fit their fields, or both refuse the bytes.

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

// The compact JSON text of a record, the form in which the two routes' records are compared.
QByteArray replyFuzzText(const Record& record) {
    return QJsonDocument(RecordMapper::toJson(record)).toJson(QJsonDocument::Compact);
}

void replyFuzzCompare(const RecordSchema& schema, const QByteArray& bytes) {
    bool fromBytesIsObject = false;
    bool fromBytesFits = false;
    // The byte route reports through its two flags whether the bytes were an object and whether
    // the values fit their fields.
    const auto fromBytes = RecordMapper::decodeBytes(schema, bytes, &fromBytesIsObject, &fromBytesFits);

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a document that is no object sends a null QJsonValue to decode, so both
    // routes face the same non-object case.
    const bool documentIsObject = error.error == QJsonParseError::NoError && doc.isObject();
    bool documentFits = false;
    const auto fromDocument = RecordMapper::decode(
        schema, documentIsObject ? QJsonValue(doc.object()) : QJsonValue(), &documentFits);

    // Each route must yield a record even for bytes that are no object.
    if (!fromBytes || !fromDocument)
        fuzz_support::fail("a decoder gave no record", QByteArray(schema.className()));
    if (fromBytesIsObject != documentIsObject)
        fuzz_support::fail("the routes disagree on whether the reply is an object",
                           QByteArray(schema.className()));
    if (fromBytesFits != documentFits)
        fuzz_support::fail("the routes disagree on whether the values fit their fields",
                           QByteArray(schema.className()));
    const QByteArray a = replyFuzzText(*fromBytes);
    const QByteArray b = replyFuzzText(*fromDocument);
    // On a mismatch both texts are logged, each on its own line, under the schema's class name.
    if (a != b)
        fuzz_support::fail("the routes read different records",
                           QByteArray(schema.className()) + "\nbytes:    " + a + "\ndocument: " + b);
    // Both records are read as MessageResult to compare their success verdicts.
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
    // The same bytes go through all three schemas, one after another.
    replyFuzzCompare(MessageResult::staticSchema(), bytes);
    replyFuzzCompare(QuestionListResult::staticSchema(), bytes);
    replyFuzzCompare(QuestionDetailResult::staticSchema(), bytes);
    return 0;
}

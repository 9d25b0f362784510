/*
 * Decodes the result block's code, message and series, while successCode() supplies the code that
 * means success.
 */
#include "api/replies/SysResponse.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SysResponse, Record, ZF(code), ZF(msg), ZF(series), )

QString SysResponse::successCode() {
    return QStringLiteral("000000");
}

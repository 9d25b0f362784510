#pragma once

#include "api/records/Record.h"

#include <QtCore/QString>

class SysResponse;

// Root of every reply record. `success()` answers from the result block when
// the reply has one (code "000000"), else from the reply's own "success".
class MessageResult : public Record {
    ZEPH_RECORD(MessageResult)
public:
    const std::shared_ptr<SysResponse>& sysResp() const { return sysResp_; }
    // Also records success when the block's code is the success code; never
    // clears it.
    void setSysResp(std::shared_ptr<SysResponse> sysResp);

    bool success() const;
    void setSuccess(bool success) { success_ = success; }

    // Whether the client could read the reply as this record: false for an
    // HTTP error status, a body that is not a JSON object, or one holding a
    // value of a shape its field cannot take (an array where a record or a
    // string belongs, an object where a list belongs; see
    // RecordMapper::decodeBytes). Such a reply is a failed call, whatever
    // success() reads from what was left. Set by the request frame; a record
    // made in code is readable. Not a wire field.
    bool readable() const { return readable_; }
    void setReadable(bool readable) { readable_ = readable; }

    qint64 scoreCount = 0;
    QString msg;

protected:
    // Protected so that a reply class can redeclare them under another key.
    std::shared_ptr<SysResponse> sysResp_;
    bool success_ = false;

private:
    bool readable_ = true;
};

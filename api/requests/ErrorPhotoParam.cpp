/*
 * Builds the wrong-picture report, declaring answerId, virtualroleid and rolename as its fields
 * over BaseParam's.
 */
#include "api/requests/ErrorPhotoParam.h"

#include "api/records/RecordSchema.h"

#include <tuple>

ZEPH_RECORD_FIELDS(ErrorPhotoParam, BaseParam, ZF(answerId), ZF(virtualroleid), ZF(rolename))

std::shared_ptr<ErrorPhotoParam> ErrorPhotoParam::paramWithAnswerId(const QString& answerId,
                                                                    const QString& virtualroleid,
                                                                    const QString& rolename) {
    auto p = std::make_shared<ErrorPhotoParam>();
    // Arguments map by position onto fields of the same names, sending both the role id and its
    // name.
    std::tie(p->answerId, p->virtualroleid, p->rolename) = std::tie(answerId, virtualroleid, rolename);
    return p;
}

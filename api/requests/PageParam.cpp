/*
 * Registers PageParam's five paging keys under explicit names, each bound to a backing member and
 * a getter; only str_num and strNum also bind setters, setStr_num and setStrNum.
 */
#include "api/requests/PageParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PageParam, BaseParam,
                   ZF_AS("str_num", str_num_).get<&Self::str_num>().set<&Self::setStr_num>(),
                   ZF_AS("str_size", str_size_).get<&Self::str_size>(),
                   ZF_AS("str_roleSize", str_roleSize_).get<&Self::str_roleSize>(),
                   ZF_AS("strNum", strNum_).get<&Self::strNum>().set<&Self::setStrNum>(),
                   ZF_AS("strSize", strSize_).get<&Self::strSize>(), )

std::shared_ptr<PageParam> PageParam::param() {
    // Returns a record with default paging.
    return std::make_shared<PageParam>();
}

#include "api/requests/PageParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(PageParam, BaseParam,
                   ZF_AS("str_num", m_str_num).get<&Self::str_num>().set<&Self::setStr_num>(),
                   ZF_AS("str_size", m_str_size).get<&Self::str_size>(),
                   ZF_AS("str_roleSize", m_str_roleSize).get<&Self::str_roleSize>(),
                   ZF_AS("strNum", m_strNum).get<&Self::strNum>().set<&Self::setStrNum>(),
                   ZF_AS("strSize", m_strSize).get<&Self::strSize>(), )

std::shared_ptr<PageParam> PageParam::param() {
    return std::make_shared<PageParam>();
}

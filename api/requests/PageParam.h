#pragma once

#include "api/requests/BaseParam.h"

// Root of paged request records. Unset fields read page 1 and size 30, and
// all five travel in every paged request. The page number goes under two
// keys that always agree: either setter writes both.
class PageParam : public BaseParam {
    ZEPH_RECORD(PageParam)
public:
    static std::shared_ptr<PageParam> param();

    qint64 str_num() const { return m_str_num ? m_str_num : 1; }
    qint64 strNum() const { return m_strNum ? m_strNum : 1; }
    void setStr_num(qint64 page) { m_str_num = m_strNum = page; }
    void setStrNum(qint64 page) { m_str_num = m_strNum = page; }

    // The three sizes are independent.
    qint64 str_size() const { return m_str_size ? m_str_size : 30; }
    qint64 strSize() const { return m_strSize ? m_strSize : 30; }
    qint64 str_roleSize() const { return m_str_roleSize ? m_str_roleSize : 30; }
    void setStr_size(qint64 size) { m_str_size = size; }
    void setStrSize(qint64 size) { m_strSize = size; }
    void setStr_roleSize(qint64 size) { m_str_roleSize = size; }

private:
    qint64 m_str_num = 0;
    qint64 m_str_size = 0;
    qint64 m_str_roleSize = 0;
    qint64 m_strNum = 0;
    qint64 m_strSize = 0;
};

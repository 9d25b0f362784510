#pragma once

#include "api/requests/BaseParam.h"

// Root of paged request records. Unset fields read page 1 and size 30, and
// all five travel in every paged request. The page number goes under two
// keys that always agree: either setter writes both.
class PageParam : public BaseParam {
    ZEPH_RECORD(PageParam)
public:
    static std::shared_ptr<PageParam> param();

    qint64 str_num() const { return str_num_ ? str_num_ : 1; }
    qint64 strNum() const { return strNum_ ? strNum_ : 1; }
    void setStr_num(qint64 page) { str_num_ = strNum_ = page; }
    void setStrNum(qint64 page) { str_num_ = strNum_ = page; }

    // The three sizes are independent.
    qint64 str_size() const { return str_size_ ? str_size_ : 30; }
    qint64 strSize() const { return strSize_ ? strSize_ : 30; }
    qint64 str_roleSize() const { return str_roleSize_ ? str_roleSize_ : 30; }
    void setStr_size(qint64 size) { str_size_ = size; }
    void setStrSize(qint64 size) { strSize_ = size; }
    void setStr_roleSize(qint64 size) { str_roleSize_ = size; }

private:
    qint64 str_num_ = 0;
    qint64 str_size_ = 0;
    qint64 str_roleSize_ = 0;
    qint64 strNum_ = 0;
    qint64 strSize_ = 0;
};

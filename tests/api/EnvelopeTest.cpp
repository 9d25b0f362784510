/*
 * Tests the request and reply envelope. RecordMapper::formFields should turn a BaseParam or
 * PageParam into the common form fields, plus the paging fields for PageParam.
 * RecordMapper::decode should fill a MessageResult or BusiResponse from a JSON object and work out
 * success(). Every test builds its own params or results, so no state is shared between them.
 */
#include "api/records/RecordMapper.h"
#include "api/replies/BusiResponse.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/SysResponse.h"
#include "api/requests/PageParam.h"
#include "platform/foundation/AppVersion.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

// The fields every request form is expected to carry; scoreCount starts at 0 until a caller sets
// it.
QVariantMap expectedCommon() {
    return {{"IOS", true}, {"version", AppVersion::shortVersion()}, {"scoreCount", qint64(0)}};
}

// m is taken by value, so the shared common map is left untouched. str_num and strNum both get num
// because the cases show the two names read one value.
QVariantMap withPaging(QVariantMap m, qint64 num, qint64 size, qint64 strSize, qint64 roleSize) {
    m.insert("str_num", num);
    m.insert("strNum", num);
    m.insert("str_size", size);
    m.insert("strSize", strSize);
    m.insert("str_roleSize", roleSize);
    return m;
}

}  // namespace

TEST(Envelope, BaseParamCarriesTheCommonFields) {
    EXPECT_FALSE(AppVersion::shortVersion().isEmpty());
    EXPECT_EQ(RecordMapper::formFields(*BaseParam::param()), expectedCommon());
    auto p = BaseParam::param();
    p->scoreCount = 8;
    EXPECT_EQ(RecordMapper::formFields(*p).value("scoreCount").toLongLong(), 8);
}

TEST(Envelope, PageParamDefaultsAndSetters) {
    struct Case {
        const char* what;
        std::function<void(PageParam&)> set;
        qint64 num, size, strSize, roleSize;
    };
    // Each case starts from a fresh PageParam, with page 1 and size 30 for every size field.
    // Setting either str_num or strNum moves both. Setting it back to 0 reads the default of 1
    // again, so 0 never reaches the form.
    const Case cases[] = {
        {"fresh", [](PageParam&) {}, 1, 30, 30, 30},
        {"setStr_num", [](PageParam& p) { p.setStr_num(3); }, 3, 30, 30, 30},
        {"setStrNum", [](PageParam& p) { p.setStrNum(4); }, 4, 30, 30, 30},
        {"setStr_size", [](PageParam& p) { p.setStr_size(20); }, 1, 20, 30, 30},
        {"setStrSize", [](PageParam& p) { p.setStrSize(10); }, 1, 30, 10, 30},
        {"setStr_roleSize", [](PageParam& p) { p.setStr_roleSize(5); }, 1, 30, 30, 5},
        {"back to 0 reads the default",
         [](PageParam& p) {
             p.setStr_num(3);
             p.setStrNum(0);
         },
         1, 30, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = PageParam::param();
        c.set(*p);
        EXPECT_EQ(p->str_num(), c.num);
        EXPECT_EQ(p->strNum(), c.num);
        EXPECT_EQ(p->str_size(), c.size);
        EXPECT_EQ(p->strSize(), c.strSize);
        EXPECT_EQ(p->str_roleSize(), c.roleSize);
        EXPECT_EQ(RecordMapper::formFields(*p),
                  withPaging(expectedCommon(), c.num, c.size, c.strSize, c.roleSize));
    }
}

TEST(Envelope, SuccessRule) {
    struct Case {
        const char* json;
        bool success;
    };
    // A sysResp object decides success by itself: code "000000" is success whatever the success
    // field says, and any other code, a number, or no code is failure. Without the block, or with
    // it null, the success field decides, and "1" counts as true. A sysResp that is a string, or
    // an empty object, is failure.
    const Case cases[] = {
        {R"({"sysResp":{"code":"000000","msg":"ok"}})", true},
        {R"({"sysResp":{"code":"000001"}})", false},
        {R"({"sysResp":{"code":0}})", false},
        {R"({"sysResp":{"code":"0"}})", false},
        {R"({"sysResp":{"msg":"no code"}})", false},
        {R"({"sysResp":{"code":"000001"},"success":true})", false},
        {R"({"success":true,"sysResp":{"code":"000000"}})", true},
        {R"({"sysResp":{"code":"000000"},"success":false})", true},
        {R"({"success":true})", true},
        {R"({"success":"1"})", true},
        {R"({"success":false})", false},
        {R"({"sysResp":null,"success":true})", true},
        {R"({"sysResp":"000000"})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = RecordMapper::decode<MessageResult>(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(r->success(), c.success);
    }
    // A JSON value that is not an object still decodes to a result, one that reports failure.
    EXPECT_FALSE(RecordMapper::decode<MessageResult>(QJsonValue(QJsonArray{}))->success());
}

TEST(Envelope, SetSysRespOnlyEverSetsSuccess) {
    // With a block set, success() is answered from the block's code. The "000000" block also
    // stores success, and a later bad block does not clear it.
    MessageResult r;
    auto ok = std::make_shared<SysResponse>();
    ok->code = "000000";
    r.setSysResp(ok);
    EXPECT_TRUE(r.success());
    auto bad = std::make_shared<SysResponse>();
    bad->code = "999999";
    r.setSysResp(bad);
    EXPECT_FALSE(r.success());  // answers from the block
    r.setSysResp(nullptr);
    EXPECT_TRUE(r.success());  // the stored value stayed YES
}

TEST(Envelope, EnvelopeFieldsAndPageBlock) {
    auto r = RecordMapper::decode<MessageResult>(QJsonDocument::fromJson(R"({
        "sysResp":{"code":"100","msg":"登录失效","series":"s1"}, "scoreCount":"5", "msg":"m"})")
                                                     .object());
    ASSERT_TRUE(r->sysResp());
    EXPECT_EQ(r->sysResp()->msg, "登录失效");
    EXPECT_EQ(r->sysResp()->series, "s1");
    // scoreCount sent as the string "5" decodes to the number 5.
    EXPECT_EQ(r->scoreCount, 5);
    EXPECT_EQ(r->msg, "m");

    // The page block of a BusiResponse is decoded field by field into the same names.
    auto b = RecordMapper::decode<BusiResponse>(QJsonDocument::fromJson(R"({
        "page":{"num":2,"size":30,"count":4,"next":3,"prev":1,"startRow":30,"rowCount":100}})")
                                                    .object());
    ASSERT_TRUE(b->page);
    EXPECT_EQ(b->page->num, 2);
    EXPECT_EQ(b->page->size, 30);
    EXPECT_EQ(b->page->count, 4);
    EXPECT_EQ(b->page->next, 3);
    EXPECT_EQ(b->page->prev, 1);
    EXPECT_EQ(b->page->startRow, 30);
    EXPECT_EQ(b->page->rowCount, 100);
}

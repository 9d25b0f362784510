/*
 * Tests RoleModel, covering JSON decoding through RecordMapper, lower-case and camel-case getter
 * pairs that fall back on each other, rolenum derived from roleCount, form-field output, and the
 * static parser that turns role-name text into roles. decodeRole parses inline JSON and decodes it
 * in one step for the short cases.
 */
#include "api/records/RecordMapper.h"
#include "api/records/RoleModel.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>

namespace {

// jsonObject gives an empty object for text that is not a JSON object, so a typo in a case decodes
// an empty role.
std::shared_ptr<RoleModel> decodeRole(const char* json) {
    return RecordMapper::decode<RoleModel>(jsonObject(json));
}

}  // namespace

// The fixture fills the names through camel-case keys, and both getters of each pair must agree.
// Decoded roles are server roles and start unchosen.
TEST(RoleModelTest, DecodesFixtureFilledThroughCamelCaseKeys) {
    auto role = RecordMapper::decode<RoleModel>(fixtureJson("api/role.json"));
    ASSERT_TRUE(role);
    EXPECT_EQ(role->id, "r42");
    EXPECT_EQ(role->rolename(), "路飞");
    EXPECT_EQ(role->roleName(), "路飞");
    EXPECT_EQ(role->photourl(), "http://img.example.com/r42.png");
    EXPECT_EQ(role->photoUrl(), "http://img.example.com/r42.png");
    // rolenum() is text while roleCount is an integer, both holding 12.
    EXPECT_EQ(role->rolenum(), "12");
    EXPECT_EQ(role->roleCount, 12);
    EXPECT_EQ(role->canusecount, 5);
    EXPECT_EQ(role->questionCount, 30);
    EXPECT_EQ(role->attentionCount, 1200);
    EXPECT_EQ(role->attention, 1);
    EXPECT_EQ(role->badge, 3);
    EXPECT_EQ(role->role_type_names, "动漫,热血");
    EXPECT_EQ(role->fk_role_type_id, "t7");
    EXPECT_EQ(role->roleTypeName, "动漫");
    EXPECT_EQ(role->hotKey, "路飞");
    EXPECT_EQ(role->sourceType, RoleModel::kServer);
    EXPECT_FALSE(role->isChoosed);
}

// Each getter prefers its own key and uses the other only when its own is absent. An empty string
// counts as present, while JSON null counts as absent.
TEST(RoleModelTest, PairedNamesFallBackOnlyWhenAbsent) {
    struct Case {
        const char* json;
        const char* rolename;
        const char* roleName;
    };
    const Case cases[] = {
        {R"({"rolename":"甲"})", "甲", "甲"},
        {R"({"roleName":"乙"})", "乙", "乙"},
        {R"({"rolename":"甲","roleName":"乙"})", "甲", "乙"},
        {R"({"rolename":"","roleName":"乙"})", "", "乙"},  // empty is set
        {R"({"rolename":null,"roleName":"乙"})", "乙", "乙"},  // null is absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto role = decodeRole(c.json);
        EXPECT_EQ(role->rolename(), QString::fromUtf8(c.rolename));
        EXPECT_EQ(role->roleName(), QString::fromUtf8(c.roleName));
    }
    // A default role has neither name, and both getters return null, not empty.
    RoleModel none;
    EXPECT_TRUE(none.rolename().isNull());
    EXPECT_TRUE(none.roleName().isNull());
}

// The photo getters follow the same rule as the names: an empty "photourl" stays empty instead of
// taking "b.png".
TEST(RoleModelTest, PairedPhotosFallBackOnlyWhenAbsent) {
    auto onlyLower = decodeRole(R"({"photourl":"a.png"})");
    EXPECT_EQ(onlyLower->photoUrl(), "a.png");
    auto onlyUpper = decodeRole(R"({"photoUrl":"b.png"})");
    EXPECT_EQ(onlyUpper->photourl(), "b.png");
    auto emptyLower = decodeRole(R"({"photourl":"","photoUrl":"b.png"})");
    EXPECT_EQ(emptyLower->photourl(), "");
    EXPECT_FALSE(emptyLower->photourl().isNull());
    EXPECT_EQ(emptyLower->photoUrl(), "b.png");
}

// With no own rolenum, roleCount is formatted as text. The default 0 gives "0" and -3 keeps its
// sign. An own rolenum wins even when roleCount is set, and a numeric 7 reads as "7".
TEST(RoleModelTest, RolenumFallsBackToRoleCount) {
    EXPECT_EQ(RoleModel().rolenum(), "0");
    EXPECT_EQ(decodeRole(R"({"roleCount":12})")->rolenum(), "12");
    EXPECT_EQ(decodeRole(R"({"roleCount":-3})")->rolenum(), "-3");
    EXPECT_EQ(decodeRole(R"({"rolenum":"7","roleCount":12})")->rolenum(), "7");
    EXPECT_EQ(decodeRole(R"({"rolenum":7})")->rolenum(), "7");
}

// Form fields carry getter values, so "rolename" gets the roleName value, "photoUrl" the photourl
// value, and "rolenum" the formatted roleCount.
TEST(RoleModelTest, FormFieldsCarryFallbackValues) {
    auto role = decodeRole(R"({"roleName":"乙","photourl":"a.png","roleCount":4})");
    const QVariantMap form = RecordMapper::formFields(*role);
    EXPECT_EQ(form.value("rolename").toString(), "乙");
    EXPECT_EQ(form.value("roleName").toString(), "乙");
    EXPECT_EQ(form.value("photoUrl").toString(), "a.png");
    EXPECT_EQ(form.value("rolenum").toString(), "4");
}

// The parser follows the same item rules as the question records. Each bare item like "a" becomes
// id, name and photo at once, so six items give four such roles.
TEST(RoleModelTest, ConvertsRoleNameText) {
    struct Expected {
        const char* id;
        const char* name;
        const char* photo;
    };
    struct Case {
        const char* text;
        std::vector<Expected> roles;
    };
    const Case cases[] = {
        {"1:甲#http://a/1.png,2:乙#http://a/2.png",
         {{"1", "甲", "http://a/1.png"}, {"2", "乙", "http://a/2.png"}}},
        {"a,b,c,d,e,f", {{"a", "a", "a"}, {"b", "b", "b"}, {"c", "c", "c"}, {"d", "d", "d"}}},
        {"1:甲", {{"1", "甲", "1:甲"}}},                      // no "#": whole item is the photo
        {"1:x:甲#p#http://a/q.png", {{"1", "甲", "http://a/q.png"}}},  // first and last pieces
        {"", {{"", "", ""}}},
        {"1:甲#p,", {{"1", "甲", "p"}, {"", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto roles = RoleModel::convertFromRoleNamesSting(QString::fromUtf8(c.text));
        ASSERT_EQ(roles.size(), qsizetype(c.roles.size()));
        for (size_t i = 0; i < c.roles.size(); ++i) {
            EXPECT_EQ(roles[i]->id, QString::fromUtf8(c.roles[i].id));
            // Parsed ids and names are never null, even for empty items.
            EXPECT_FALSE(roles[i]->id.isNull());
            EXPECT_EQ(roles[i]->rolename(), QString::fromUtf8(c.roles[i].name));
            EXPECT_FALSE(roles[i]->rolename().isNull());
            EXPECT_EQ(roles[i]->photourl(), QString::fromUtf8(c.roles[i].photo));
            EXPECT_EQ(roles[i]->sourceType, RoleModel::kServer);
        }
    }
    // Null text gives no roles, unlike empty text, which gives one empty role.
    EXPECT_TRUE(RoleModel::convertFromRoleNamesSting(QString()).isEmpty());
}

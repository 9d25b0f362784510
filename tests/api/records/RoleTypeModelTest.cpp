/*
 * Tests RoleTypeModel, PropertyModel and RoleTypeCategoryModel, decoded from JSON fixtures and
 * passed through keyed archiving. id() and name() take their own keys first and the
 * roleType-prefixed ones otherwise. The RecordFixtures helpers supply the written fields
 * (archiveFields), full byte round trips (archiveRoundTrip), and records built straight from field
 * maps (fromArchiveFields). SetUp registers the role record types before every test.
 */
#include "api/records/PropertyModel.h"
#include "api/records/RecordMapper.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "platform/persistence/ArchiveValue.h"
#include "tests/api/records/RecordFixtures.h"

#include <gtest/gtest.h>

class RoleTypeModelTest : public ::testing::Test {
protected:
    void SetUp() override { registerRoleRecordTypes(); }
};

TEST_F(RoleTypeModelTest, DecodesTypeWithPropertiesFromAlternateKeys) {
    auto type = RecordMapper::decode<RoleTypeModel>(fixtureJson("api/role_type.json"));
    EXPECT_EQ(type->id(), "t7");
    EXPECT_EQ(type->name(), "动漫");
    EXPECT_EQ(type->logo, "http://img.example.com/t7.png");
    EXPECT_TRUE(type->recommend);
    EXPECT_TRUE(type->couldMove);
    EXPECT_FALSE(type->selected);
    ASSERT_EQ(type->propertyList.size(), 2);  // the non-object element is dropped
    EXPECT_EQ(type->propertyList[0]->id, "p1");
    EXPECT_EQ(type->propertyList[0]->category, "热血");
    EXPECT_EQ(type->propertyList[1]->category, "治愈");
}

// Own keys win even when empty: "id":"" beats "roleTypeId":"t1", so id() returns empty rather than
// falling back.
TEST_F(RoleTypeModelTest, IdAndNamePreferTheirOwnKeysEvenWhenEmpty) {
    auto type = RecordMapper::decode<RoleTypeModel>(
        jsonObject(R"({"id":"","name":"甲","roleTypeId":"t1","roleTypeName":"乙"})"));
    EXPECT_EQ(type->id(), "");
    EXPECT_EQ(type->name(), "甲");
}

// The archive stores the resolved id() and name() under "id" and "name", never the alternate keys.
// Re-encoding the restored record must give identical fields, and its roleTypeId and roleTypeName
// stay null.
TEST_F(RoleTypeModelTest, ArchivesUnderTheGetterValuesAndRestoresWithoutAlternateKeys) {
    auto type = RecordMapper::decode<RoleTypeModel>(fixtureJson("api/role_type.json"));
    type->selected = true;
    // Only the second property is selected, so the round trip must keep per-element flags rather
    // than a shared value.
    type->propertyList[1]->selected = true;
    const auto fields = archiveFields(*type);
    // QMap keys come back sorted, so the expected list is alphabetical.
    EXPECT_EQ(fields.keys(),
              (QStringList{"couldMove", "id", "logo", "name", "propertyList", "recommend", "selected"}));
    // Flags travel as integers.
    EXPECT_EQ(fields.value("recommend").kind(), ArchiveValue::Kind::Integer);
    EXPECT_EQ(fields.value("selected"), ArchiveValue::integer(1));

    auto back = archiveRoundTrip<RoleTypeModel>(*type);
    ASSERT_TRUE(back);
    EXPECT_EQ(archiveFields(*back), fields);
    EXPECT_EQ(back->id(), "t7");
    EXPECT_EQ(back->name(), "动漫");
    EXPECT_TRUE(back->roleTypeId.isNull());
    EXPECT_TRUE(back->roleTypeName.isNull());
    EXPECT_TRUE(back->recommend);
    EXPECT_TRUE(back->selected);
    EXPECT_TRUE(back->couldMove);
    ASSERT_EQ(back->propertyList.size(), 2);
    EXPECT_FALSE(back->propertyList[0]->selected);
    EXPECT_TRUE(back->propertyList[1]->selected);
    EXPECT_EQ(back->propertyList[1]->id, "p2");
}

TEST_F(RoleTypeModelTest, NonZeroIntegersRestoreAsTrueAndMissingKeysAsDefaults) {
    // Integer flags read as true when non-zero (7 gives true, 0 gives false); missing keys leave
    // selected false, id null and the list empty.
    auto type = fromArchiveFields<RoleTypeModel>("RoleTypeModel", {{"recommend", 7}, {"couldMove", 0}});
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->recommend);
    EXPECT_FALSE(type->couldMove);
    EXPECT_FALSE(type->selected);
    EXPECT_TRUE(type->id().isNull());
    EXPECT_TRUE(type->propertyList.isEmpty());
}

// Unlike RoleTypeModel's integer flags, PropertyModel writes selected as a Bool. A record built
// from no fields reads a null id and false.
TEST_F(RoleTypeModelTest, PropertyArchivesItsThreeKeys) {
    PropertyModel property;
    property.id = "p9";
    property.category = "古风";
    property.selected = true;
    const auto fields = archiveFields(property);
    EXPECT_EQ(fields.keys(), (QStringList{"category", "id", "selected"}));
    EXPECT_EQ(fields.value("selected").kind(), ArchiveValue::Kind::Bool);
    auto back = archiveRoundTrip<PropertyModel>(property);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, "p9");
    EXPECT_EQ(back->category, "古风");
    EXPECT_TRUE(back->selected);
    auto empty = fromArchiveFields<PropertyModel>("PropertyModel");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->id.isNull());
    EXPECT_FALSE(empty->selected);
}

// Categories nest types, which nest properties; the round trip must keep all three levels and
// re-encode to the same fields.
TEST_F(RoleTypeModelTest, CategoryDecodesAndRoundTripsItsTypes) {
    auto category = RecordMapper::decode<RoleTypeCategoryModel>(fixtureJson("api/role_type_category.json"));
    EXPECT_EQ(category->typeName, "二次元");
    ASSERT_EQ(category->contentList.size(), 2);
    EXPECT_TRUE(category->contentList[0]->recommend);
    EXPECT_EQ(category->contentList[1]->id(), "t8");

    auto back = archiveRoundTrip<RoleTypeCategoryModel>(*category);
    ASSERT_TRUE(back);
    EXPECT_EQ(archiveFields(*back), archiveFields(*category));
    EXPECT_EQ(back->typeName, "二次元");
    ASSERT_EQ(back->contentList.size(), 2);
    EXPECT_EQ(back->contentList[1]->id(), "t8");
    EXPECT_EQ(back->contentList[1]->name(), "游戏");
    ASSERT_EQ(back->contentList[0]->propertyList.size(), 1);
    EXPECT_EQ(back->contentList[0]->propertyList[0]->category, "热血");
}

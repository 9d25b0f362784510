/*
 * Exercises RecordMapper on small Record subclasses whose field lists are declared after the
 * classes with ZEPH_RECORD_FIELDS. The lists set each field's JSON key, the element class of
 * record arrays and setter hooks. Each test parses a JSON literal and passes it to decode,
 * decodeInto, formFields or toJson, then checks the members. Together the tests pin down lenient
 * type coercion, nested records and arrays, how a subclass redeclares keys and element classes,
 * what decodeInto keeps, which values form fields leave out, the JSON round trip and the schema's
 * class chain.
 */
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"

#include <gtest/gtest.h>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace {

// Invalid JSON gives a null QJsonDocument whose object() is empty, so a typo in a literal silently
// decodes as an empty object; DecodeIntoKeepsWhatTheObjectDoesNotGive asserts non-emptiness to
// catch that.
QJsonObject parse(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

class Role : public Record {
    ZEPH_RECORD(Role)
public:
    QString id;
    QString rolename;
};

class Answer : public Record {
    ZEPH_RECORD(Answer)
public:
    QString id;
    qint64 xiliNum = 0;
};

// The round-trip test expects id and xiliNum written for these elements too, so the Answer base
// given in its field list carries Answer's fields along with followed.
class FollowedAnswer : public Answer {
    ZEPH_RECORD(FollowedAnswer)
public:
    bool followed = false;
};

class Question : public Record {
    ZEPH_RECORD(Question)
public:
    QString id;
    QString userName;  // "user_name"
    qint64 pass = 0;
    quint64 auditState = 0;
    double photo_width = 0;
    bool mark = false;
    // Number() is the absent state, distinct from Number(0), as BoxedNumbersTellAbsentFromZero
    // checks.
    Number number;
    QJsonArray tags;
    QJsonObject extra;
    // Holds whatever JSON kind arrives, unlike tags and extra, which accept only arrays and
    // objects.
    QJsonValue anything;
    std::shared_ptr<Role> role;
    QList<std::shared_ptr<Answer>> aList;
    QList<std::shared_ptr<Record>> mixed;  // element class chosen per class

    const QString& rolenames() const { return rolenames_; }
    // Rebuilds roles from scratch with one Role per comma-separated item, so "A,B" gives two roles
    // named A and B. An empty text still gives one Role with an empty rolename, because split
    // keeps empty parts by default.
    void setRolenames(const QString& text) {
        rolenames_ = text;
        roles.clear();
        for (const QString& item : text.split(QLatin1Char(','))) {
            auto r = std::make_shared<Role>();
            r->rolename = item;
            roles.append(r);
        }
    }
    // Not in the field list; only setRolenames fills it, so it stays empty unless the hook runs.
    QList<std::shared_ptr<Role>> roles;

private:
    // Private, so the field list maps it through ZF_AS under the key "rolenames" and routes
    // decoded text through setRolenames.
    QString rolenames_;
};

class DetailQuestion : public Question {
    ZEPH_RECORD(DetailQuestion)
public:
    QString presentTime;
};

}  // namespace

// ZF(x) maps member x under the key "x" unless .key() overrides it. elements<T>() picks the class
// built for each object in a record array, and ZF_AS with .set<>() sends the value through a
// setter instead of assigning it.
ZEPH_RECORD_FIELDS(Role, Record, ZF(id), ZF(rolename))
ZEPH_RECORD_FIELDS(Answer, Record, ZF(id), ZF(xiliNum))
ZEPH_RECORD_FIELDS(FollowedAnswer, Answer, ZF(followed))
ZEPH_RECORD_FIELDS(Question, Record, ZF(id), ZF(userName).key("user_name"), ZF(pass), ZF(auditState),
                   ZF(photo_width), ZF(mark), ZF(number), ZF(tags), ZF(extra), ZF(anything), ZF(role),
                   ZF(aList), ZF(mixed).elements<Role>(),
                   ZF_AS("rolenames", rolenames_).set<&Self::setRolenames>(), )
// Reads its fields from under "baseObj", answers as FollowedAnswer, the mixed
// array as answers.
ZEPH_RECORD_FIELDS(DetailQuestion, Question, ZF(id).key("baseObj.id"),
                   ZF(aList).key("baseObj.aList").elements<FollowedAnswer>(),
                   ZF_INHERITED("mixed").elements<Answer>(),
                   ZF_INHERITED("rolenames").key("baseObj.rolenames"),
                   ZF(presentTime).key("baseObj.presentTime"), )

TEST(RecordMapper, ScalarFieldsAcceptTheServersKinds) {
    // One row per input: the JSON and the value each scalar field should hold afterwards.
    struct Case {
        const char* json;
        QString id;
        qint64 pass;
        quint64 auditState;
        double width;
        bool mark;
    };
    // Coercions traced: 2.9 into the qint64 pass truncates to 2, the number 1.5 into the string id
    // becomes "1.5", true into pass gives 1 and true into id gives "1". 1e300 does not fit pass,
    // and -1e300 does not fit auditState, so both keep their defaults.
    const Case cases[] = {
        {R"({"id":"q1","pass":3,"auditState":4,"photo_width":375.5,"mark":true})", "q1", 3, 4, 375.5, true},
        // numbers as text for numeric fields, a number for a string field
        {R"({"id":1234567890123,"pass":"-1","auditState":" 7 ","photo_width":"2.5","mark":"1"})",
         "1234567890123", -1, 7, 2.5, true},
        {R"({"id":1.5,"pass":2.9,"mark":0,"photo_width":1})", "1.5", 2, 0, 1.0, false},
        {R"({"mark":"true","pass":true})", QString(), 1, 0, 0, true},
        // -1 keeps its bit pattern in an unsigned field
        {R"({"auditState":-1})", QString(), 0, ~quint64(0), 0, false},
        // null, wrong kinds and text that is no number leave the defaults
        {R"({"id":null,"pass":null,"auditState":{},"photo_width":[1],"mark":"maybe"})", QString(), 0, 0, 0,
         false},
        {R"({"id":{"a":1},"pass":"12abc","auditState":"","photo_width":"x","mark":[]})", QString(), 0, 0, 0,
         false},
        {R"({"pass":1e300,"auditState":-1e300})", QString(), 0, 0, 0, false},
        {R"({"id":true})", "1", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Tags any failure with the JSON of the case, since one loop covers every row.
        SCOPED_TRACE(c.json);
        auto q = RecordMapper::decode<Question>(parse(c.json));
        ASSERT_TRUE(q);
        EXPECT_EQ(q->id, c.id);
        // QString compares null and empty as equal, so this separately checks that a missing id
        // stays null rather than becoming "".
        EXPECT_EQ(q->id.isNull(), c.id.isNull());
        EXPECT_EQ(q->pass, c.pass);
        EXPECT_EQ(q->auditState, c.auditState);
        // The double comparison allows for a few units of rounding, so 375.5 and 2.5 need not
        // match bit for bit.
        EXPECT_DOUBLE_EQ(q->photo_width, c.width);
        EXPECT_EQ(q->mark, c.mark);
    }
}

TEST(RecordMapper, BoxedNumbersTellAbsentFromZero) {
    struct Case {
        const char* json;
        Number expected;
    };
    // 9007199254740993 is above 2^53, where a double cannot hold every integer exactly, and the
    // expectation builds it from a qint64. "15" and false are coerced to 15 and 0, while "n/a"
    // stays absent.
    const Case cases[] = {
        {R"({})", Number()},
        {R"({"number":null})", Number()},
        {R"({"number":0})", Number(0)},
        {R"({"number":9007199254740993})", Number(qint64(9007199254740993))},
        {R"({"number":2.25})", Number(2.25)},
        {R"({"number":"15"})", Number(15)},
        {R"({"number":"n/a"})", Number()},
        {R"({"number":false})", Number(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The pointer is dereferenced unchecked; ScalarFieldsAcceptTheServersKinds and
        // NonObjectsGiveEmptyRecords assert that decode always returns a record.
        EXPECT_EQ(RecordMapper::decode<Question>(parse(c.json))->number, c.expected);
    }
}

TEST(RecordMapper, NestedRecordsArraysAndJsonValues) {
    // Because userName is mapped to "user_name", the "userName" key is ignored. The role's
    // "unknown" key is dropped, and aList mixes objects with 7 and null.
    auto q = RecordMapper::decode<Question>(parse(R"({
        "user_name": "ann", "userName": "ignored",
        "role": {"id": "r1", "rolename": "Saber", "unknown": 1},
        "aList": [{"id": "a1", "xiliNum": "3"}, 7, null, {"id": "a2"}],
        "mixed": [{"id": "m1", "rolename": "x"}],
        "tags": [1, "two"], "extra": {"k": "v"}, "anything": "text"
    })"));
    EXPECT_EQ(q->userName, "ann");
    ASSERT_TRUE(q->role);
    EXPECT_EQ(q->role->rolename, "Saber");
    // Only objects become elements.
    ASSERT_EQ(q->aList.size(), 2);
    EXPECT_EQ(q->aList[0]->id, "a1");
    // The text "3" is coerced into the qint64, as scalar fields are at the top level.
    EXPECT_EQ(q->aList[0]->xiliNum, 3);
    EXPECT_EQ(q->aList[1]->id, "a2");
    // The mixed array builds Role objects because of elements<Role>() in Question's field list;
    // recordsOfClass picks those back out.
    ASSERT_EQ(recordsOfClass<Role>(q->mixed).size(), 1);
    EXPECT_EQ(recordsOfClass<Role>(q->mixed)[0]->rolename, "x");
    EXPECT_EQ(q->tags.size(), 2);
    EXPECT_EQ(q->extra.value("k").toString(), "v");
    EXPECT_EQ(q->anything.toString(), "text");

    // Wrong kinds for nested fields leave them empty.
    auto w =
        RecordMapper::decode<Question>(parse(R"({"role":"r1","aList":{"id":"a"},"tags":"x","extra":[]})"));
    // A string for a record, an object for an array and the wrong JSON container kinds all leave
    // the member at its empty default.
    EXPECT_FALSE(w->role);
    EXPECT_TRUE(w->aList.isEmpty());
    EXPECT_TRUE(w->tags.isEmpty());
    EXPECT_TRUE(w->extra.isEmpty());
}

TEST(RecordMapper, SetterHookRunsOnlyForPresentKeys) {
    // The setter stores the text and derives roles from it in one step.
    auto q = RecordMapper::decode<Question>(parse(R"({"rolenames":"A,B"})"));
    EXPECT_EQ(q->rolenames(), "A,B");
    ASSERT_EQ(q->roles.size(), 2);
    EXPECT_EQ(q->roles[1]->rolename, "B");
    // A null value counts as absent, so the setter never runs and roles stays empty rather than
    // holding one empty-named Role.
    EXPECT_TRUE(RecordMapper::decode<Question>(parse(R"({"rolenames":null})"))->roles.isEmpty());
}

TEST(RecordMapper, SubclassRedeclaresKeysAndElementClasses) {
    // The top-level id, aList and presentTime are ignored because DetailQuestion reads them from
    // under baseObj. user_name and mixed stay at the top level because their keys are inherited.
    auto d = RecordMapper::decode<DetailQuestion>(parse(R"({
        "id": "top", "aList": [{"id": "top"}], "presentTime": "top",
        "baseObj": {"id": "q9", "aList": [{"id": "a1", "followed": true}], "rolenames": "R",
                    "presentTime": "2016-01-02 03:04:05"},
        "user_name": "bob", "mixed": [{"id": "m", "xiliNum": 5}]
    })"));
    EXPECT_EQ(d->id, "q9");
    EXPECT_EQ(d->presentTime, "2016-01-02 03:04:05");
    EXPECT_EQ(d->userName, "bob");  // inherited field, inherited key
    ASSERT_EQ(d->aList.size(), 1);
    // The cast proves elements were built as FollowedAnswer, the class the subclass redeclared,
    // not Question's Answer.
    auto followed = std::dynamic_pointer_cast<FollowedAnswer>(d->aList[0]);
    ASSERT_TRUE(followed);
    EXPECT_TRUE(followed->followed);
    // The inherited "mixed" field switches its element class to Answer, so xiliNum 5 is read.
    ASSERT_EQ(recordsOfClass<Answer>(d->mixed).size(), 1);
    EXPECT_EQ(recordsOfClass<Answer>(d->mixed)[0]->xiliNum, 5);
    // The redeclared field keeps the inherited setter.
    ASSERT_EQ(d->roles.size(), 1);
    EXPECT_EQ(d->roles[0]->rolename, "R");
    // A missing nested object leaves the fields empty.
    EXPECT_TRUE(RecordMapper::decode<DetailQuestion>(parse(R"({"baseObj":5})"))->id.isNull());
}

// decodeInto writes into an existing record: only present keys whose values can be coerced
// overwrite members.
TEST(RecordMapper, DecodeIntoKeepsWhatTheObjectDoesNotGive) {
    struct Case {
        const char* what;
        const char* json;
        qint64 pass;  // the one value that may change
    };
    // Every row but the last gives nulls, wrong kinds or unrelated keys, so all seeded values must
    // survive.
    const Case cases[] = {
        {"absent keys", R"({"other":1})", 5},
        {"nulls", R"({"id":null,"user_name":null,"pass":null,"auditState":null,"photo_width":null,"mark":null,
                      "number":null,"tags":null,"role":null,"aList":null})",
         5},
        {"wrong kinds", R"({"id":{"a":1},"user_name":[1],"pass":"12abc","auditState":"","photo_width":"x",
                            "mark":"maybe","number":"n/a","tags":"t","role":"text","aList":{"x":1}})",
         5},
        {"one value given", R"({"pass":9})", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each field is seeded with a non-default value, so that a reset to its default would
        // show.
        Question q;
        q.id = "q0";
        q.userName = "Ann";
        q.pass = 5;
        q.auditState = 6;
        q.photo_width = 1.5;
        q.mark = true;
        q.number = Number(3);
        q.tags = QJsonArray{1};
        q.role = std::make_shared<Role>();
        q.role->rolename = "R";
        q.aList = {std::make_shared<Answer>()};
        const QJsonObject object = parse(c.json);
        ASSERT_FALSE(object.isEmpty());
        // Unlike decode, no fresh record is built, so members the object does not give keep the
        // values seeded above.
        RecordMapper::decodeInto(q, object);
        EXPECT_EQ(q.id, "q0");
        EXPECT_EQ(q.userName, "Ann");
        EXPECT_EQ(q.pass, c.pass);
        EXPECT_EQ(q.auditState, 6u);
        EXPECT_DOUBLE_EQ(q.photo_width, 1.5);
        EXPECT_TRUE(q.mark);
        EXPECT_EQ(q.number, Number(3));
        EXPECT_EQ(q.tags, QJsonArray{1});
        ASSERT_TRUE(q.role);
        EXPECT_EQ(q.role->rolename, "R");
        // Neither a null nor an object for aList clears the existing one-element list.
        EXPECT_EQ(q.aList.size(), 1);
    }
}

TEST(RecordMapper, NonObjectsGiveEmptyRecords) {
    // Null, array, string and number inputs each yield a default-constructed record instead of a
    // null pointer.
    for (const QJsonValue& v : {QJsonValue(), QJsonValue(QJsonArray{1, 2}), QJsonValue("x"), QJsonValue(3)}) {
        auto q = RecordMapper::decode<Question>(v);
        ASSERT_TRUE(q);
        EXPECT_TRUE(q->id.isNull());
        EXPECT_TRUE(q->aList.isEmpty());
    }
}

// formFields flattens scalar fields into a name-to-value map, leaving out null strings, absent
// Numbers and record arrays.
TEST(RecordMapper, FormFieldsLeaveOutAbsentValuesOnly) {
    Question q;
    q.id = "";  // empty is a value
    q.pass = -2;
    auto fields = RecordMapper::formFields(q);
    EXPECT_EQ(fields.value("id").toString(), "");
    EXPECT_TRUE(fields.contains("id"));
    EXPECT_FALSE(fields.contains("user_name"));
    EXPECT_FALSE(fields.contains("userName"));  // absent string
    EXPECT_FALSE(fields.contains("number"));    // absent number
    EXPECT_FALSE(fields.contains("rolenames"));
    EXPECT_FALSE(fields.contains("aList"));  // not a form field
    EXPECT_EQ(fields.value("pass").toLongLong(), -2);
    // A false bool is still a value, so mark is present and typed as Bool.
    EXPECT_EQ(fields.value("mark").typeId(), QMetaType::Bool);
    // A zero plain integer is present, unlike an absent Number.
    EXPECT_EQ(fields.value("auditState").toULongLong(), 0u);
    q.number = Number(7);
    q.userName = "u";
    fields = RecordMapper::formFields(q);
    EXPECT_EQ(fields.value("number").toLongLong(), 7);
    EXPECT_EQ(fields.value("userName").toString(), "u");  // the form key is the name, not the JSON key
}

// Equality needs toJson to write each field back under its mapped key, including the dotted
// baseObj paths. The source therefore holds exactly the keys DetailQuestion emits, with mixed
// elements as Answer and rolenames text kept verbatim.
TEST(RecordMapper, JsonRoundTrip) {
    const QJsonObject source = parse(R"({
        "baseObj": {"id": "q9", "aList": [{"id": "a1", "xiliNum": 2, "followed": true}], "rolenames": "A,B",
                    "presentTime": "t"},
        "user_name": "bob", "pass": -1, "auditState": 3, "photo_width": 1.5, "mark": true, "number": 4,
        "role": {"id": "r"}, "mixed": [{"id": "m", "xiliNum": 1}], "tags": [1], "extra": {"k": 1}, "anything": 2
    })");
    auto d = RecordMapper::decode<DetailQuestion>(source);
    const QJsonObject out = RecordMapper::toJson(*d);
    // On a mismatch, prints the produced JSON so the differing key can be found.
    EXPECT_EQ(out, source) << QJsonDocument(out).toJson().constData();
}

TEST(RecordMapper, SchemaKnowsItsClassAndBases) {
    const RecordSchema& s = DetailQuestion::staticSchema();
    EXPECT_STREQ(s.className(), "DetailQuestion");
    EXPECT_TRUE(s.isKindOf(Question::staticSchema()));
    EXPECT_TRUE(s.isKindOf(Record::staticSchema()));
    EXPECT_FALSE(Question::staticSchema().isKindOf(s));
    // Inherited fields first, redeclared ones in place.
    EXPECT_STREQ(s.fields().front().def.name, "id");
    EXPECT_STREQ(s.fields().back().def.name, "presentTime");
    // Only presentTime is new; the four redeclarations replace existing entries instead of adding
    // to them.
    EXPECT_EQ(s.fields().size(), Question::staticSchema().fields().size() + 1);
    // create() builds an instance of the schema's own class, not of a base.
    EXPECT_TRUE(std::dynamic_pointer_cast<DetailQuestion>(s.create()));
    Question q;
    // schema() on an instance returns the very object that staticSchema() returns, not a copy.
    EXPECT_EQ(&q.schema(), &Question::staticSchema());
}

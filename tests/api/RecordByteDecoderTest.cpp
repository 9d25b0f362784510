// The bytes decoder against the document path: every outcome must be the one
// QJsonDocument::fromJson + RecordMapper::decode gives.
#include "api/records/ADLinkModel.h"
#include "api/records/AdvertiseModel.h"
#include "api/records/AnswerModel.h"
#include "api/records/AnswerPraiseModel.h"
#include "api/records/ApproveLetterGroupModel.h"
#include "api/records/ApproveLetterModel.h"
#include "api/records/AttentionUserModel.h"
#include "api/records/AuditModel.h"
#include "api/records/CosplayRoleModel.h"
#include "api/records/CosplayerModel.h"
#include "api/records/DynamicModel.h"
#include "api/records/FeedbackModel.h"
#include "api/records/FriendInfoModel.h"
#include "api/records/HonorModel.h"
#include "api/records/HonorNumberModel.h"
#include "api/records/ImpressionModel.h"
#include "api/records/IntimacyGroupModel.h"
#include "api/records/IntimacyModel.h"
#include "api/records/InvitationModel.h"
#include "api/records/InvitationUserModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/NewsCorrelationQuestionModel.h"
#include "api/records/NewsGroupModel.h"
#include "api/records/NewsModel.h"
#include "api/records/NewsRoleModel.h"
#include "api/records/OtherUserAnswerModel.h"
#include "api/records/OtherUserQuestionModel.h"
#include "api/records/PraiseInfoModel.h"
#include "api/records/PropertyModel.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/QuestionGoodModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RecommendModel.h"
#include "api/records/RecommentAnswerModel.h"
#include "api/records/RecommentQuestionModel.h"
#include "api/records/RecommondInfoModel.h"
#include "api/records/Record.h"
#include "api/records/RecordMapper.h"
#include "api/records/RecordSchema.h"
#include "api/records/RedBagModel.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/SecondaryAnswerModel.h"
#include "api/records/SystemMessageModel.h"
#include "api/records/UserAnswerToUserModel.h"
#include "api/records/UserInfoCountModel.h"
#include "api/records/UserInfoModel.h"
#include "api/records/UserModel.h"
#include "api/records/UserRankModel.h"
#include "api/records/VirtualRoleCosplayerModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/records/VirtualRoleModel.h"
#include "api/records/VirtualRoleMoreInfo.h"
#include "api/records/VirtualRoleRankModel.h"
#include "api/replies/MessageResult.h"
#include "api/replies/PageResult.h"
#include "api/replies/SysResponse.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>

namespace {

// A minimal nested record with two string fields; it is the element type for ByteItem's role,
// roles and mixed and for BytePlain's role.
class ByteRole : public Record {
    ZEPH_RECORD(ByteRole)
public:
    QString id;
    QString rolename;
};

// Every field kind, a key path, a key two fields share, a member two fields
// share, and a setter that touches a later field.
class ByteItem : public Record {
    ZEPH_RECORD(ByteItem)
public:
    QString s, title, inner;
    qint64 i = 0;
    // Starts at -1 so a reply with neither "names" nor "count" can be told apart from one that set
    // it; setNames overwrites it, and a later "count" key overwrites that again (the test at the
    // end of ReadsFieldsAsTheTableSays expects 7, not 3).
    qint64 count = -1;
    // Unsigned on purpose: a JSON -1 read into it is expected to come out as all bits set.
    quint64 u = 0;
    double d = 0;
    bool b = false;
    // Number is the loosely typed numeric kind; the tests expect 2.0 here to equal Number(2).
    Number n;
    // Takes any JSON value as it stands, so an array here is kept, while arr and obj only accept
    // their own container kind.
    QJsonValue any;
    // Given an object instead of an array, this stays empty and the reply no longer fits (see
    // TellsWhetherTheValuesFitTheirFields).
    QJsonArray arr;
    QJsonObject obj;
    // Stays null when the key is absent or its last value is null.
    std::shared_ptr<ByteRole> role;
    QList<std::shared_ptr<ByteRole>> roles;
    // Held as base records; the table's elements<ByteRole>() makes each element decode as a
    // ByteRole, which recordsOfClass<ByteRole> then finds.
    QList<std::shared_ptr<Record>> mixed;

    const QString& names() const { return names_; }
    // Reached only through the "names" key; count becomes the number of comma-separated parts,
    // e.g. "A,B,C" gives 3, and an empty string still gives 1 because split keeps empty parts.
    void setNames(const QString& names) {
        names_ = names;
        count = names.split(QLatin1Char(',')).size();
    }

private:
    // Private, so the field table reaches it by the explicit "names" key and writes it through
    // setNames rather than directly.
    QString names_;
};

// Derives from MessageResult, so its fields sit beside the reply-level keys such as "sysResp" and
// "success" that ReplyWriter also emits.
class ByteReply : public MessageResult {
    ZEPH_RECORD(ByteReply)
public:
    // A list of records: an array of objects decodes element by element, and a non-array value
    // here makes the reply not fit.
    QList<std::shared_ptr<ByteItem>> data;
    std::shared_ptr<ByteItem> first;
    std::shared_ptr<PageResult> page;
};

// Plain fields only: everything stored as it comes.
class BytePlain : public Record {
    // Has no setters, aliases or shared members, so every value lands in its field exactly as
    // read; the recursive children list lets one reply carry thousands of objects.
    ZEPH_RECORD(BytePlain)
public:
    QString s;
    qint64 i = 0;
    double d = 0;
    bool b = false;
    Number n;
    QList<std::shared_ptr<BytePlain>> children;
    std::shared_ptr<ByteRole> role;
};

}  // namespace

// The order within each table is what the tests rely on: in ByteItem, "names" (through its setter)
// comes before "count", "title" comes before "caption" on the same member, and "alias" reads key
// "i" into s after s itself, so the later entry wins whatever the key order in the bytes.
ZEPH_RECORD_FIELDS(ByteRole, Record, ZF(id), ZF(rolename))
ZEPH_RECORD_FIELDS(ByteItem, Record, ZF(s), ZF(i), ZF_AS("names", names_).set<&Self::setNames>(), ZF(count),
                   ZF(u), ZF(d), ZF(b), ZF(n), ZF(any), ZF(arr), ZF(obj), ZF(role), ZF(roles),
                   ZF(mixed).elements<ByteRole>(), ZF(inner).key("base.inner"),
                   ZF_AS("deep", title).key("base.deep.title"), ZF(title), ZF_AS("caption", title),
                   ZF_AS("alias", s).key("i"), )
ZEPH_RECORD_FIELDS(ByteReply, MessageResult, ZF(data), ZF(first), ZF(page))
ZEPH_RECORD_FIELDS(BytePlain, Record, ZF(s), ZF(i), ZF(d), ZF(b), ZF(n), ZF(children), ZF(role))

namespace {

using SchemaOf = const RecordSchema& (*)();

// The records declared in this file; ReplyWriter takes its keys from their field paths and the
// generated and fixture tests decode under each.
const SchemaOf kTestSchemas[] = {&ByteReply::staticSchema, &ByteItem::staticSchema, &BytePlain::staticSchema};

// Every application record and reply schema, so each fixture is decoded under all of them,
// including schemas it was not written for.
const SchemaOf kAppSchemas[] = {
    &ADLinkModel::staticSchema,
    &AdvertiseModel::staticSchema,
    &AnswerModel::staticSchema,
    &AnswerPraiseModel::staticSchema,
    &ApproveLetterGroupModel::staticSchema,
    &ApproveLetterModel::staticSchema,
    &AttentionUserModel::staticSchema,
    &AuditModel::staticSchema,
    &CosplayRoleModel::staticSchema,
    &CosplayerModel::staticSchema,
    &DynamicModel::staticSchema,
    &FeedbackModel::staticSchema,
    &FriendInfoModel::staticSchema,
    &HonorModel::staticSchema,
    &HonorNumberModel::staticSchema,
    &ImpressionModel::staticSchema,
    &IntimacyGroupModel::staticSchema,
    &IntimacyModel::staticSchema,
    &InvitationModel::staticSchema,
    &InvitationUserModel::staticSchema,
    &MainAnswerModel::staticSchema,
    &NewsCorrelationQuestionModel::staticSchema,
    &NewsGroupModel::staticSchema,
    &NewsModel::staticSchema,
    &NewsRoleModel::staticSchema,
    &OtherUserAnswerModel::staticSchema,
    &OtherUserQuestionModel::staticSchema,
    &PraiseInfoModel::staticSchema,
    &PropertyModel::staticSchema,
    &QuestionDetailOptionModel::staticSchema,
    &QuestionGoodModel::staticSchema,
    &QuestionGoodModelCustomData::staticSchema,
    &QuestionModel::staticSchema,
    &RecommendModel::staticSchema,
    &RecommentAnswerModel::staticSchema,
    &RecommentQuestionModel::staticSchema,
    &RecommondInfoModel::staticSchema,
    &RedBagModel::staticSchema,
    &RoleModel::staticSchema,
    &RoleTypeCategoryModel::staticSchema,
    &RoleTypeModel::staticSchema,
    &SecondaryAnswerModel::staticSchema,
    &SystemMessageModel::staticSchema,
    &UserAnswerToUserModel::staticSchema,
    &UserInfoCountModel::staticSchema,
    &UserInfoModel::staticSchema,
    &UserModel::staticSchema,
    &UserRankModel::staticSchema,
    &VirtualRoleCosplayerModel::staticSchema,
    &VirtualRoleInfoModel::staticSchema,
    &VirtualRoleModel::staticSchema,
    &VirtualRoleMoreInfo::staticSchema,
    &VirtualRoleRankModel::staticSchema,
    &MessageResult::staticSchema,
    &PageResult::staticSchema,
    &SysResponse::staticSchema,
};

// What one decoding path produces; two paths agree only when all three parts are equal.
struct Outcome {
    // Whether the input bytes were a JSON object at the top level.
    bool isObject = false;
    bool fits = false;  // every value had a shape its field takes
    QByteArray record;  // the record as JSON
};

// Compact serialization turns a record into bytes, so a difference in any field shows as a text
// difference between the two paths.
QByteArray recordJson(const Record& r) {
    return QJsonDocument(RecordMapper::toJson(r)).toJson(QJsonDocument::Compact);
}

// The reference path: Qt parses the whole text first, and anything but an object (an array, a
// scalar or a parse error) is handed to decode as a null value.
Outcome viaDocument(const RecordSchema& schema, const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    bool fits = doc.isObject();  // overwritten either way
    const auto r =
        RecordMapper::decode(schema, doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(), &fits);
    // The record is serialized even when the input was not an object, so the defaults each path
    // leaves are compared too.
    return {doc.isObject(), fits, recordJson(*r)};
}

// The path under test; decodeBytes reports whether the input was an object and whether the values
// fit through its two output flags.
Outcome viaBytes(const RecordSchema& schema, const QByteArray& bytes) {
    // An exactly sized copy: a read past the end shows under the address sanitizer.
    std::unique_ptr<char[]> copy(new char[size_t(bytes.size()) + (bytes.isEmpty() ? 1 : 0)]);
    // With empty input there is nothing to copy, and the one spare byte allocated above is never
    // read.
    if (!bytes.isEmpty()) std::memcpy(copy.get(), bytes.constData(), size_t(bytes.size()));
    bool isObject = !bytes.isEmpty();  // overwritten either way
    bool fits = isObject;
    // fromRawData wraps the copy without copying it again, and its length leaves out the spare
    // byte, so the decoder sees exactly the input's bytes.
    const auto r = RecordMapper::decodeBytes(schema, QByteArray::fromRawData(copy.get(), bytes.size()),
                                             &isObject, &fits);
    // decodeBytes must always return a record, even for input that is not an object; a default
    // Outcome is returned instead of dereferencing null, and it then fails the comparison.
    EXPECT_TRUE(r);
    if (!r) return {};
    // The record must be built from the schema that was passed in, not from some other schema.
    EXPECT_EQ(&r->schema(), &schema);
    return {isObject, fits, recordJson(*r)};
}

// True when both paths agree; reports the difference otherwise.
::testing::AssertionResult sameOutcome(const RecordSchema& schema, const QByteArray& bytes) {
    // Both paths run on the same bytes; all three parts must match for success.
    const Outcome a = viaDocument(schema, bytes);
    const Outcome b = viaBytes(schema, bytes);
    if (a.isObject == b.isObject && a.fits == b.fits && a.record == b.record)
        return ::testing::AssertionSuccess();
    // The input is cut to 400 bytes so that a large fixture does not flood the failure report.
    return ::testing::AssertionFailure()
           << schema.className() << " on " << bytes.left(400).toStdString()
           << "\n  document: object=" << a.isObject << " fits=" << a.fits << " " << a.record.toStdString()
           << "\n  bytes:    object=" << b.isObject << " fits=" << b.fits << " " << b.record.toStdString();
}

// Reads a file under the fixture directory's "api" folder; when it cannot be opened a non-fatal
// failure is recorded and readAll returns empty bytes.
QByteArray fixture(const QString& name) {
    QFile f(fixturePath(QStringLiteral("api/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Bare file names of the plain .json files only, without their directory.
QStringList fixtureNames() {
    return QDir(fixturePath(QStringLiteral("api"))).entryList({QStringLiteral("*.json")}, QDir::Files);
}

// Every object in a JSON value, the value itself first.
void collectObjects(const QJsonValue& v, QList<QJsonObject>* out) {
    // A depth-first walk that lists each object before the ones inside it; arrays add their
    // objects but not themselves, and scalars add nothing, e.g. {"a":[{"b":{}}]} yields the outer
    // object, {"b":{}} and {}.
    if (v.isObject()) {
        out->append(v.toObject());
        for (const QJsonValue& m : v.toObject()) collectObjects(m, out);
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray()) collectObjects(e, out);
    }
}

// Random replies over the keys of the test records, in JSON text written by
// hand so that it can hold duplicate keys, escapes and odd number forms.
class ReplyWriter {
public:
    // Each step of each field's key path becomes a key, so "base", "deep" and "title" all appear,
    // and keys several fields share appear more than once and are picked more often; reply-level
    // and unknown keys are added by hand.
    explicit ReplyWriter(unsigned seed) : rng_(seed) {
        for (SchemaOf s : kTestSchemas)
            for (const auto& f : s().fields())
                for (const auto& step : f.path) keys_.append(QByteArray(step.data(), step.size()));
        keys_ += {"sysResp", "code", "msg", "series", "success", "num", "size", "unknown", "x"};
    }

    // Uniform over 0 to n-1; n must be positive.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::mt19937& rng() { return rng_; }

    // The top level is always an object; the generated test asserts that QJsonDocument accepts
    // each one.
    QByteArray document() {
        QByteArray out;
        object(out, 0);
        return out;
    }

private:
    // One time in five, one of the four whitespace characters JSON allows, picked by indexing the
    // literal.
    void space(QByteArray& out) {
        if (pick(5) == 0) out += " \n\t\r"[pick(4)];
    }

    // Strings that look like numbers or literals for the conversion rules, escapes including a
    // surrogate pair, a lone surrogate and "\x" (which the acceptance table expects the document
    // parser to take), and byte order marks before plain and escaped text.
    void string(QByteArray& out) {
        static const char* const texts[] = {"",
                                            "abc",
                                            "12",
                                            " 7 ",
                                            "-3",
                                            "2.5",
                                            "true",
                                            "FALSE",
                                            "1e3",
                                            "x y",
                                            "中文字",
                                            "😀",
                                            R"(a\"b)",
                                            R"(\u00e9t\u00C9)",
                                            R"(\ud83d\ude00)",
                                            R"(\ud800)",
                                            R"(\n\t\/\\)",
                                            R"(\x)",
                                            "0x10",
                                            "9223372036854775808",
                                            "nan",
                                            "inf",
                                            "000000",
                                            "A,B,C",
                                            "\xEF\xBB\xBF"
                                            "bom",
                                            "\xEF\xBB\xBF"
                                            R"(\u0041)"};
        out += '"';
        out += texts[pick(int(std::size(texts)))];
        out += '"';
    }

    // Integer limits on both sides of the int64 and uint64 edges, forms without a digit before or
    // after the point, and tiny or huge exponents; every form must be one the document parser
    // accepts, since each generated reply is asserted to parse.
    void number(QByteArray& out) {
        static const char* const numbers[] = {"0",
                                              "-0",
                                              "1",
                                              "-1",
                                              "42",
                                              "2.0",
                                              "1.5",
                                              "-2.5e3",
                                              "1e2",
                                              "1E-2",
                                              "9223372036854775807",
                                              "9223372036854775808",
                                              "-9223372036854775808",
                                              "-9223372036854775809",
                                              "18446744073709551615",
                                              "1e300",
                                              "-1e300",
                                              "0.1",
                                              "123456789012345678901234",
                                              "4.9e-324",
                                              "1.",
                                              ".5",
                                              "-.5",
                                              "0e-400",
                                              "375.5"};
        out += numbers[pick(int(std::size(numbers)))];
    }

    // One time in eight the previous key repeats, giving duplicate keys in a row; otherwise a
    // random known key is used.
    void key(QByteArray& out, QByteArray* last) {
        QByteArray k = (pick(8) == 0 && !last->isEmpty()) ? *last : keys_[pick(int(keys_.size()))];
        *last = k;
        out += '"';
        if (pick(12) == 0 && !k.isEmpty()) {
            out += QByteArray("\\u00") + QByteArray::number(uchar(k[0]), 16).rightJustified(2, '0');
            out += k.mid(1);
        } else {
            out += k;
        }
        out += '"';
    }

    // The top level gets 3 to 8 members so each reply reaches several fields; nested objects get 0
    // to 6.
    void object(QByteArray& out, int depth) {
        out += '{';
        space(out);
        const int n = depth == 0 ? 3 + pick(6) : pick(7);
        QByteArray last;
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            space(out);
            key(out, &last);
            space(out);
            out += ':';
            space(out);
            value(out, depth + 1);
            space(out);
        }
        out += '}';
    }

    // Zero to four elements, two in three of them objects, so list fields mostly see records.
    void array(QByteArray& out, int depth) {
        out += '[';
        const int n = pick(5);
        for (int i = 0; i < n; ++i) {
            if (i) out += ',';
            space(out);
            if (pick(3))
                object(out, depth + 1);
            else
                value(out, depth + 1);
        }
        out += ']';
    }

    // From depth 4 on only cases 0 to 3 are drawn, all scalars, which bounds the nesting; above
    // that an object is drawn with chance 2 in 7 and an array 1 in 7, and strings get two cases of
    // the scalar draw.
    void value(QByteArray& out, int depth) {
        switch (pick(depth >= 4 ? 4 : 7)) {
            case 0:
                string(out);
                break;
            case 1:
                number(out);
                break;
            case 2:
                // Indexes a temporary initializer list to pick one of the three JSON literals.
                out += std::initializer_list<const char*>{"true", "false", "null"}.begin()[pick(3)];
                break;
            case 3:
                string(out);
                break;
            case 4:
            case 5:
                object(out, depth);
                break;
            default:
                array(out, depth);
                break;
        }
    }

    // Seeded in the constructor, so a given seed gives the same replies and the same damage on
    // every run.
    std::mt19937 rng_;
    QList<QByteArray> keys_;
};

// Applies one to three random edits: overwrite a byte, insert a byte, remove one to four bytes,
// truncate, insert a copy of up to eleven bytes taken from elsewhere in the input, or flip one
// bit.
QByteArray mutate(QByteArray b, ReplyWriter& w) {
    // Structural characters, characters that start numbers and literals, and bytes above 0x7F that
    // can break UTF-8 sequences.
    static const char interesting[] = "{}[]\":,\\ \t-+.0123456789eEtfnu\x80\xBF\xC3\xE4\xED\xF0\xF4\xFF";
    const int count = 1 + w.pick(3);
    for (int m = 0; m < count; ++m) {
        // The position may equal the size, which means the end: inserts there append, while
        // overwrite and bit flip skip it.
        const int pos = w.pick(int(b.size()) + 1);
        // The size minus one leaves out the literal's terminating zero byte.
        const char c = interesting[w.pick(int(sizeof interesting) - 1)];
        switch (w.pick(6)) {
            case 0:
                if (pos < b.size()) b[pos] = c;
                break;
            case 1:
                b.insert(pos, c);
                break;
            case 2:
                b.remove(pos, 1 + w.pick(4));
                break;
            case 3:
                b.truncate(pos);
                break;
            case 4: {
                const int from = w.pick(int(b.size()) + 1);
                // mid returns a copy, so inserting a slice of b into b itself is done on separate
                // bytes; a start at the end gives an empty slice.
                b.insert(pos, b.mid(from, w.pick(12)));
                break;
            }
            default:
                if (pos < b.size()) b[pos] = char(b[pos] ^ (1 << w.pick(8)));
                break;
        }
    }
    return b;
}

// Each fixture input is compared under 59 schemas, 56 from the application and 3 from this file.
TEST(RecordByteDecoder, FixturesDecodeAsThroughADocument) {
    const QStringList names = fixtureNames();
    // At least ten fixtures, so a missing or empty fixture directory fails instead of passing with
    // nothing compared.
    ASSERT_GE(names.size(), 10);
    int compared = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = fixture(name);
        QList<QJsonObject> objects;
        collectObjects(QJsonDocument::fromJson(bytes).object(), &objects);
        ASSERT_FALSE(objects.isEmpty());
        // The file as it is, then every object in it on its own, under every
        // record class.
        QList<QByteArray> inputs{bytes};
        // Re-serializing each nested object gives indented text with keys in the order QJsonObject
        // keeps them, an order the server may not use.
        for (const QJsonObject& o : objects) inputs.append(QJsonDocument(o).toJson(QJsonDocument::Indented));
        for (const QByteArray& input : inputs) {
            for (SchemaOf s : kAppSchemas) EXPECT_TRUE(sameOutcome(s(), input));
            for (SchemaOf s : kTestSchemas) EXPECT_TRUE(sameOutcome(s(), input));
            compared += int(std::size(kAppSchemas) + std::size(kTestSchemas));
        }
    }
    // Each fixture gives at least two inputs (the file and its top object), so ten fixtures
    // already make 20 × 59 = 1180 comparisons.
    EXPECT_GT(compared, 1000);
}

TEST(RecordByteDecoder, GeneratedRepliesDecodeAsThroughADocument) {
    // A fixed seed makes any failing reply reproducible.
    ReplyWriter writer(20240611);
    int failures = 0;
    // Stops after five failing replies so that one mismatch repeated over many replies does not
    // flood the log.
    for (int i = 0; i < 1500 && failures < 5; ++i) {
        const QByteArray doc = writer.document();
        // Checks the generator, not the decoder: every form it writes must be one QJsonDocument
        // accepts.
        ASSERT_TRUE(QJsonDocument::fromJson(doc).isObject()) << doc.toStdString();
        for (SchemaOf s : kTestSchemas)
            if (!sameOutcome(s(), doc)) {
                // Runs the comparison a second time only to obtain its message; both paths are
                // deterministic, so the message describes the same mismatch.
                ADD_FAILURE() << sameOutcome(s(), doc).message();
                ++failures;
            }
    }
}

// Random damage to fixtures and generated replies: never a crash or a read
// past the bytes, and always the document path's outcome (mostly "not an
// object", sometimes a changed record).
TEST(RecordByteDecoder, DamagedRepliesGiveTheDocumentPathsOutcome) {
    // Seeds are the untouched fixtures plus twenty generated replies, and each round damages one
    // of them picked at random.
    ReplyWriter writer(77);
    QList<QByteArray> seeds;
    for (const QString& name : fixtureNames()) seeds.append(fixture(name));
    for (int i = 0; i < 20; ++i) seeds.append(writer.document());
    int failures = 0;
    int objects = 0;
    for (int i = 0; i < 6000 && failures < 5; ++i) {
        // Each damaged input is decoded under a reply with nested lists, the plain record and one
        // application model.
        const QByteArray damaged = mutate(seeds[writer.pick(int(seeds.size()))], writer);
        for (SchemaOf s :
             {&ByteReply::staticSchema, &BytePlain::staticSchema, &QuestionModel::staticSchema}) {
            const auto same = sameOutcome(s(), damaged);
            if (!same) {
                ADD_FAILURE() << same.message();
                ++failures;
            }
        }
        // Counts the damaged inputs that still parse as objects, which is checked after the loop.
        objects += QJsonDocument::fromJson(damaged).isObject();
    }
    // Some damage leaves valid JSON, so decoding itself was exercised too.
    EXPECT_GT(objects, 100);
}

// Each row gives an input and whether QJsonDocument reads it as an object; the byte decoder must
// agree for both test records, including nonstandard forms the table expects Qt to accept, such as
// "1." and ".5".
TEST(RecordByteDecoder, AcceptsAndRejectsWhatQJsonDocumentDoes) {
    struct Case {
        QByteArray json;
        bool object;
    };
    // Builds depth objects nested through "role": nested(1) is {"s":"x"} and nested(3) is
    // {"s":"x","role":{"id":"y","role":{"id":"y"}}}; the rows below expect 1024 levels to be
    // accepted and 1025 refused, counting arrays and objects together.
    auto nested = [](int depth) {
        QByteArray s = "{\"s\":\"x\"";
        for (int i = 1; i < depth; ++i) s += ",\"role\":{\"id\":\"y\"";
        return s + QByteArray(depth, '}');
    };
    const Case cases[] = {
        {"{}", true},
        {" \r\n\t{\"s\":\"x\"} \n", true},
        {"\xEF\xBB\xBF{\"s\":\"bom\"}", true},
        {" \xEF\xBB\xBF{}", false},
        {"", false},
        {"   ", false},
        {"[{\"s\":\"x\"}]", false},
        {"\"text\"", false},
        {"12", false},
        {"null", false},
        {"{\"s\":\"x\"} x", false},
        {QByteArray("{\"s\":\"x\"}\0", 10), false},
        {"{\"s\":\"x\"}}", false},
        {"{\"s\":\"x\",}", false},
        {"{\"s\":", false},
        {"{\"s\": ", false},
        {"{\"role\":", false},
        {"{\"base\":", false},
        {"{\"s\"", false},
        {"{\"s", false},
        {"{", false},
        {"{\"s\" \"x\"}", false},
        {"{\"s\":\"x\" \"i\":1}", false},
        {"{s:\"x\"}", false},
        {"{\"s\":'x'}", false},
        {"{\"s\":\"x", false},
        {"{\"s\":\"x\\\"}", false},
        {"{\"i\":01}", false},
        {"{\"i\":-}", false},
        {"{\"i\":+1}", false},
        {"{\"i\":1e}", false},
        {"{\"i\":.e5}", false},
        {"{\"i\":1.}", true},
        {"{\"d\":.5}", true},
        {"{\"d\":-.5}", true},
        {"{\"i\":1e400}", false},
        {"{\"i\":1e-400}", false},
        {"{\"i\":0e-400}", true},
        {"{\"i\":2.4e-324}", false},
        {"{\"b\":tru}", false},
        {"{\"b\":truex}", false},
        {"{\"b\":True}", false},
        {"{\"s\":\"\\x\\\xFF\"}", true},
        {"{\"s\":\"\\\xC3\xA9\"}", false},
        {"{\"s\":\"\\u12\"}", false},
        {"{\"s\":\"\\u12G4\"}", false},
        {"{\"s\":\"\\ud800\\udc00\\udc00\"}", true},
        {"{\"s\":\"tab\tnul\x01\"}", true},
        // A leading byte order mark is dropped from a string without escapes only.
        {"{\"s\":\"\xEF\xBB\xBF\xEF\xBB\xBFx\"}", true},
        {"{\"s\":\"\xEF\xBB\xBFx\\n\"}", true},
        {"{\"\xEF\xBB\xBFs\":\"x\"}", true},
        {"{\"\xEF\xBB\xBF\\u0073\":\"x\"}", true},
        {QByteArray("{\"s\":\"a\0b\"}", 11), true},
        {"{\"s\":\"\xEF\xBF\xBF\"}", true},
        {"{\"s\":\"\xF4\x8F\xBF\xBF\"}", true},
        {"{\"s\":\"\xED\xA0\x80\"}", false},
        {"{\"s\":\"\xC0\x80\"}", false},
        {"{\"s\":\"\xE0\x80\x80\"}", false},
        {"{\"s\":\"\xF4\x90\x80\x80\"}", false},
        {"{\"s\":\"\xC3\"}", false},
        {"{\"unknown\":\"\xFF\"}", false},
        {"{\"unknown\":[1,{\"a\":[]},]}", false},
        {"{\"\xFF\":1}", false},
        {nested(1024), true},
        {nested(1025), false},
        {"{\"unknown\":" + QByteArray(1023, '[') + QByteArray(1023, ']') + "}", true},
        {"{\"unknown\":" + QByteArray(1024, '[') + QByteArray(1024, ']') + "}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.left(200).toStdString());
        // Checks each row against Qt itself first, so a wrong row is reported as such rather than
        // as a decoder mismatch.
        EXPECT_EQ(QJsonDocument::fromJson(c.json).isObject(), c.object) << "the table is wrong";
        EXPECT_TRUE(sameOutcome(ByteItem::staticSchema(), c.json));
        EXPECT_TRUE(sameOutcome(BytePlain::staticSchema(), c.json));
    }
}

// One reply touches every field kind; the results show the field table's rules: the last of a
// repeated key wins, conversions from strings, key paths, dropped list elements, and the table
// order for setters and shared members.
TEST(RecordByteDecoder, ReadsFieldsAsTheTableSays) {
    bool isObject = false;
    auto item = RecordMapper::decodeBytes<ByteItem>(R"({
        "s": "first", "i": "12", "u": -1, "d": 2, "b": "TRUE", "n": 2.0,
        "role": {"id": "r1", "rolename": "Saber"}, "roles": [{"id": "a"}, 3, null, {"id": "b"}],
        "mixed": [{"rolename": "m"}], "any": [1], "arr": {"no": 1}, "obj": {"k": "v"},
        "base": {"inner": "in", "deep": {"title": "deep"}},
        "count": 7, "names": "A,B,C", "caption": "cap", "title": "plain",
        "s": "second", "role": null
    })",
                                                    &isObject);
    ASSERT_TRUE(isObject);
    // A repeated key counts by its last value; null leaves the default.
    EXPECT_FALSE(item->role);
    // The string "12" converts to the integer field.
    EXPECT_EQ(item->i, 12);
    // "alias" reads "i" into the member of "s", after it.
    EXPECT_EQ(item->s, "12");
    EXPECT_EQ(RecordMapper::decodeBytes<ByteItem>(R"({"s":"first","s":"second"})")->s, "second");
    // Escapes decode to their characters, including a surrogate pair joined into one character.
    EXPECT_EQ(RecordMapper::decodeBytes<ByteRole>(R"({"id":"\u00e9t\u00e9 \ud83d\ude00 \\ \/ \n"})")->id,
              QString::fromUtf8("été 😀 \\ / \n"));
    // The JSON -1 read into the unsigned field gives all bits set.
    EXPECT_EQ(item->u, ~quint64(0));
    EXPECT_EQ(item->d, 2.0);
    EXPECT_TRUE(item->b);
    EXPECT_EQ(item->n, Number(2));
    // The number 3 and the null among the roles are dropped, leaving the two objects.
    ASSERT_EQ(item->roles.size(), 2);
    EXPECT_EQ(item->roles[1]->id, "b");
    ASSERT_EQ(recordsOfClass<ByteRole>(item->mixed).size(), 1);
    EXPECT_EQ(item->any, QJsonValue(QJsonArray{1}));
    // An object given for the array field leaves it empty.
    EXPECT_TRUE(item->arr.isEmpty());
    EXPECT_EQ(item->obj.value("k").toString(), "v");
    // "inner" is read through the "base.inner" key path.
    EXPECT_EQ(item->inner, "in");
    // Stored in table order whatever the key order: the setter runs before
    // "count", and "caption" comes after "title" on the same member.
    EXPECT_EQ(item->names(), "A,B,C");
    // The setter set count to 3 from "A,B,C", and the later "count" entry then stored 7.
    EXPECT_EQ(item->count, 7);
    EXPECT_EQ(item->title, "cap");
    // Without a "count" key the value set by the setter stays: three comma-separated parts.
    EXPECT_EQ(RecordMapper::decodeBytes<ByteItem>(R"({"names":"A,B,C"})")->count, 3);

    // A reply's result block sets success; its own "success" comes after it.
    auto reply = RecordMapper::decodeBytes<ByteReply>(
        R"({"success":false,"data":[{"s":"x"}],"sysResp":{"code":"000000"},"first":{"i":1}})");
    EXPECT_TRUE(reply->success());
    // success() reports true while the serialized "success" value stays the reply's own false.
    EXPECT_EQ(RecordMapper::toJson(*reply).value("success"), QJsonValue(false));
    ASSERT_EQ(reply->data.size(), 1);
    EXPECT_EQ(reply->data[0]->s, "x");
    EXPECT_EQ(reply->first->i, 1);

    // Not an object: a record at its defaults.
    for (const char* body : {"[{\"s\":\"x\"}]", "<html>error</html>", "{\"s\":\"x\"", ""}) {
        // Set to true before each call so the test sees the decoder clear it.
        isObject = true;
        auto r = RecordMapper::decodeBytes<ByteReply>(QByteArray(body), &isObject);
        ASSERT_TRUE(r);
        EXPECT_FALSE(isObject) << body;
        EXPECT_FALSE(r->success());
        EXPECT_TRUE(r->data.isEmpty());
    }
}

// Whether a reply's values fit their fields, by both routes: null and
// scalar conversions fit; a container where a scalar belongs, a non-object
// for a record, a non-array for a list, a non-object list element and a key
// path through a non-object do not, however deep; the last of a repeated key
// decides.
TEST(RecordByteDecoder, TellsWhetherTheValuesFitTheirFields) {
    struct Case {
        QByteArray json;
        bool fits;
    };
    // Each row gives a reply and whether its values fit ByteReply's fields, compared with the
    // document path and then checked directly.
    const Case cases[] = {
        {"{}", true},
        {R"({"sysResp":{"code":"000000"},"data":[{"s":"x"}],"page":{"size":1,"count":1}})", true},
        {R"({"data":null,"first":null,"page":null,"sysResp":null})", true},
        {R"({"data":[null,{"s":"x"}]})", true},
        {R"({"data":[{"i":"12","s":3,"b":"TRUE","n":"2"}]})", true},
        {R"({"data":[{"i":"abc","u":"","b":"yes"}]})", true},
        {R"({"data":[{"any":[1],"arr":[],"obj":{}}]})", true},
        {R"({"data":[{"base":null,"role":null,"roles":null}]})", true},
        {R"({"data":"x","data":[]})", true},
        {R"({"unknown":[{"a":{}}],"other":"x"})", true},
        {R"({"data":{"s":"x"}})", false},
        {R"({"data":"oops"})", false},
        {R"({"data":0})", false},
        {R"({"data":[1,{"s":"x"}]})", false},
        {R"({"first":[{"s":"x"}]})", false},
        {R"({"page":[{"size":1}]})", false},
        {R"({"sysResp":"000000"})", false},
        {R"({"data":[{"s":{"a":1}}]})", false},
        {R"({"data":[{"i":[1]}]})", false},
        {R"({"data":[{"arr":{"no":1}}]})", false},
        {R"({"data":[{"obj":[1]}]})", false},
        {R"({"data":[{"base":[1]}]})", false},
        {R"({"data":[{"base":"x"}]})", false},
        {R"({"data":[{"role":[]}]})", false},
        {R"({"data":[{"roles":{"id":"a"}}]})", false},
        {R"({"first":{"mixed":["x"]}})", false},
        {R"({"data":[],"data":"x"})", false},
        {R"({"first":{"s":"a","s":{}}})", false},
        {R"([{"s":"x"}])", false},
        {"<html><body>服务器维护中</body></html>", false},
        {R"({"data":[{"s":"x"})", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        EXPECT_TRUE(sameOutcome(ByteReply::staticSchema(), c.json));
        // Set to the opposite of the expected value so the test sees the decoder write the flag;
        // the null isObject pointer shows that flag may be omitted.
        bool fits = !c.fits;
        RecordMapper::decodeBytes<ByteReply>(c.json, nullptr, &fits);
        EXPECT_EQ(fits, c.fits);
    }
}

// Keys of every length around the 8- and 16-byte marks, two of them the
// same in their first and last eight bytes.
class ByteKeys : public Record {
    // A record whose field names differ in length and in single bytes, for key lookup.
    ZEPH_RECORD(ByteKeys)
public:
    QString a, seven_7, eight_8_, sixteen_bytes_16, seventeen_bytes_a17, seventeen_bytes_b17;
    qint64 nine_9___ = 0;
};

}  // namespace

ZEPH_RECORD_FIELDS(ByteKeys, Record, ZF(a), ZF(seven_7), ZF(eight_8_), ZF(nine_9___), ZF(sixteen_bytes_16),
                   ZF(seventeen_bytes_a17), ZF(seventeen_bytes_b17))

namespace {

// A server writes its keys in one order, yet any order, unknown keys that
// look like known ones, and a key at the very end of the bytes must all find
// their fields, one reply after another.
TEST(RecordByteDecoder, FindsKeysWhateverTheirOrder) {
    // Twelve keys, five of them unknown, including the empty key.
    const QByteArray keys[] = {"a", "seven_7", "eight_8_", "nine_9___", "sixteen_bytes_16",
                               "seventeen_bytes_a17", "seventeen_bytes_b17",
                               // unknown: one byte off a known key, or a prefix of one
                               "seventeen_bytes_c17", "sixteen_bytes_17", "seven_", "b", ""};
    const int count = int(std::size(keys));
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        // Starts in table order, the order a server would send.
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // Mostly the same order (as a server sends it), sometimes shuffled or cut.
        if (round % 3 == 0) std::shuffle(order.begin(), order.end(), rng);
        // Keeps the first 1 to 12 keys, so later rounds also end on keys other than the last.
        order.resize(size_t(1 + int(rng() % unsigned(count))));
        QByteArray body = "{";
        for (size_t k = 0; k < order.size(); ++k) {
            if (k) body += ',';
            const QByteArray& key = keys[order[k]];
            QByteArray value = QByteArray::number(round);
            // nine_9___ is the integer field and gets a bare number; every other key gets a string
            // of its own name and the round, e.g. "a5" in round 5.
            if (key != "nine_9___") value = QByteArray("\"") + key + value + "\"";
            body += QByteArray("\"") + key + "\":" + value;
        }
        body += '}';
        // ASSERT stops at the first round that differs, since later rounds would only repeat the
        // report.
        ASSERT_TRUE(sameOutcome(ByteKeys::staticSchema(), body));
    }
    // The last key right at the end of the bytes (the test's copy is exactly sized).
    EXPECT_TRUE(sameOutcome(ByteKeys::staticSchema(), R"({"seven_7":"x","a":"y"})"));
    // The only key is the last one before the closing brace, directly.
    EXPECT_EQ(RecordMapper::decodeBytes<ByteKeys>(R"({"a":"y"})")->a, "y");
}

// Short texts that come again in one reply share the first one's text: each
// must still read as its own bytes, whatever their length around the 8-, 16-,
// 24- and 32-byte marks, their script, or how many distinct ones crowd out the
// earlier.
TEST(RecordByteDecoder, RepeatedShortTextsReadAsTheirOwnBytes) {
    // Texts around the 8-, 16-, 24- and 32-byte marks, texts in several scripts, texts with a byte
    // order mark at either end, an escape, and dates that differ in one byte in the middle or at
    // the end.
    QList<QByteArray> pool = {
        "", "0", "1", "01", "seven_7", "eight_8_", "nine_9___", "fifteen_bytes15", "sixteen_bytes_16",
        "sixteen_bytes_17", "seventeen_bytes17",
        "\xE7\x8E\x8B",                                                  // one CJK character
        "\xE5\x90\x89\xE5\xB0\x94\xE4\xBC\xBD\xE7\xBE\x8E\xE4\xBB\x80",  // five: 15 bytes
        "\xE5\x90\x89\xE5\xB0\x94\xE4\xBC\xBD\xE7\xBE\x8E\xE4\xBB\x80\xE4\xB9\x88", "\xEF\xBB\xBFx",
        "x\xEF\xBB\xBF", "a\\nb", "\xF0\x9F\x98\x80",
        // Past sixteen bytes: the same ends with another middle, and the 24- and 32-byte marks.
        "2016-05-12 18:20:31", "2016-05-13 18:20:31", "2016-05-12 18:20:32", "twenty_four_bytes_____24",
        "twenty_four_Xytes_____24", "thirty_one_bytes_____________31", "thirty_two_bytes______________32",
        "thirty_twoXbytes______________32", "thirty_two_bytes____X_________32",
        "thirty_three_bytes_____________33",
        "\xE9\x98\xBF\xE5\xB0\x94\xE6\x89\x98\xE8\x8E\x89\xE9\x9B\x85\xC2\xB7\xE6\xBD\x98"};
    // Two hundred short distinct texts, so repeats are spread apart and many texts come between
    // two uses of the same one.
    for (int i = 0; i < 200; ++i) pool << "v" + QByteArray::number(i);
    std::mt19937 rng(5);
    // Each child uses one text for s and again for role.id, and another text as a string for the
    // integer field i, e.g. s "01" and i "v3" give {"s":"01","i":"v3","role":{"id":"01"}}.
    QByteArray body = "{\"children\":[";
    for (int k = 0; k < 2000; ++k) {
        if (k) body += ',';
        const QByteArray& s = pool[int(rng() % unsigned(pool.size()))];
        const QByteArray& i = pool[int(rng() % unsigned(pool.size()))];
        body += "{\"s\":\"" + s + "\",\"i\":\"" + i + "\",\"role\":{\"id\":\"" + s + "\"}}";
    }
    body += "]}";
    EXPECT_TRUE(sameOutcome(BytePlain::staticSchema(), body));
    // Bytes that differ from an earlier text only past its end, or by being ill-formed.
    for (const char* json : {R"({"children":[{"s":"abc"},{"s":"abcd"},{"s":"abc"}]})",
                             "{\"children\":[{\"s\":\"\xC3\xA9\"},{\"s\":\"\xC3\"}]}",
                             "{\"children\":[{\"s\":\"\xC3\xA9\"},{\"s\":\"\xC3\xA9\"}]}"})
        EXPECT_TRUE(sameOutcome(BytePlain::staticSchema(), json)) << json;
    // Texts of one length that differ in one byte only, one right after the other.
    const std::pair<QByteArray, QByteArray> near[] = {
        {"2016-05-12 18:20:31", "2016-05-13 18:20:31"},
        {"seventeen_bytes17", "seventeen_Xytes17"},
        {"twenty_four_bytes_____24", "twenty_four_Xytes_____24"},
        {"thirty_two_bytes______________32", "thirty_twoXbytes______________32"},
        {"thirty_two_bytes______________32", "thirty_two_bytes____X_________32"}};
    // Pattern a, b, a: the third text must read as a again even though b came between and differs
    // from a in only one byte.
    for (const auto& [a, b] : near) {
        const QByteArray json =
            R"({"children":[{"s":")" + a + R"("},{"s":")" + b + R"("},{"s":")" + a + R"("}]})";
        EXPECT_TRUE(sameOutcome(BytePlain::staticSchema(), json)) << json.toStdString();
    }
}

// Every scalar kind, each stored as it comes (no setter, no shared member).
class ByteScalars : public Record {
    // Defaults that are not zero, so a value that leaves a field untouched can be told apart from
    // one that reads as zero.
    ZEPH_RECORD(ByteScalars)
public:
    QString s;
    bool b = false;
    qint64 i = -1;
    quint64 u = 1;
    double d = -1;
    Number n;
};

}  // namespace

ZEPH_RECORD_FIELDS(ByteScalars, Record, ZF(s), ZF(b), ZF(i), ZF(u), ZF(d), ZF(n))

namespace {

// Numbers, strings of digits and the values no number field reads, under
// every scalar kind: stored as they come (ByteScalars) and after the object
// (ByteItem's later fields), each value alone and all of them in one object.
TEST(RecordByteDecoder, ScalarsReadAsThroughADocument) {
    // Each value goes under every scalar key, which covers numbers read as strings, strings read
    // as numbers, and containers and literals where a scalar belongs.
    const QByteArray values[] = {
        // numbers: whole, plain decimals of up to fifteen digits and beyond, exponents, limits
        "0", "-0", "7", "-7", "0.0", "-0.0", "375.5", "-480.25", "0.1", "1.", ".5", "-.5", "0.30000000000000",
        "123456789012345", "12345678901234.5", "1234567890123456.5", "0.00000000000001", "0.000000000000001",
        "999999999999999", "9999999999999999", "9007199254740993", "1e2", "2.5E-3", "-1e-2",
        "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
        "-9223372036854775808.0", "18446744073709551615", "18446744073709551616", "1.7976931348623157e308",
        // strings: plain digits, and the forms only the full conversion reads
        R"("7")", R"("-7")", R"("007")", R"("-0")", R"("")", R"("-")", R"("--7")", R"(" 7")", R"("7 ")",
        R"("+7")", R"("1.5")", R"("123456789012345678")", R"("-123456789012345678")",
        R"("1234567890123456789")", R"("9223372036854775808")", R"("1e3")", R"("0x10")", R"("\u0037")",
        R"("7\n")", R"("true")", R"("FALSE")", R"("abc")",
        // literals and containers
        "true", "false", "null", "{}", "[]", R"({"d":1})", "[1]"};
    // "count" is a field only in ByteItem; ByteScalars sees it as an unknown key.
    const QByteArray keys[] = {"s", "b", "i", "u", "d", "n", "count"};
    for (const QByteArray& v : values) {
        QByteArray all = "{";
        for (const QByteArray& k : keys) {
            // One key alone, e.g. {"i":7} for the value 7.
            const QByteArray body = "{\"" + k + "\":" + v + "}";
            EXPECT_TRUE(sameOutcome(ByteScalars::staticSchema(), body));
            EXPECT_TRUE(sameOutcome(ByteItem::staticSchema(), body));
            // Builds one object with every key, e.g. {"s":7,"b":7,...,"count":7}; the size check
            // leaves the comma out before the first key, when only "{" has been written.
            all += (all.size() > 1 ? ",\"" : "\"") + k + "\":" + v;
        }
        all += '}';
        EXPECT_TRUE(sameOutcome(ByteScalars::staticSchema(), all));
        EXPECT_TRUE(sameOutcome(ByteItem::staticSchema(), all));
    }

    // What the text comparison may not see: minus zero reads as zero both ways.
    const QByteArray minusZero = R"({"d":-0.0})";
    // signbit false means minus zero was stored as plus zero.
    EXPECT_FALSE(std::signbit(RecordMapper::decodeBytes<ByteScalars>(minusZero)->d));
    EXPECT_FALSE(
        std::signbit(RecordMapper::decode<ByteScalars>(QJsonDocument::fromJson(minusZero).object())->d));
    // The longest digit string read on the short way; a value cut short after
    // a good start still refuses the reply.
    EXPECT_EQ(RecordMapper::decodeBytes<ByteScalars>(R"({"i":"-123456789012345678"})")->i,
              -123456789012345678);
    // A cut-off string, two decimal points, a cut-off string in a bool field, and a bare minus
    // sign: none is valid JSON, so i keeps its default of -1 and the reply is not an object.
    for (const char* bad : {R"({"i":"12)", R"({"i":12.5.5})", R"({"b":"1)", R"({"d":-})"}) {
        bool isObject = true;
        EXPECT_EQ(RecordMapper::decodeBytes<ByteScalars>(bad, &isObject)->i, -1) << bad;
        EXPECT_FALSE(isObject) << bad;
    }
}

// Decimals of up to fifteen digits are read by a shortcut: each must be the
// double the full conversion gives, bit for bit.
TEST(RecordByteDecoder, PlainDecimalsReadAsTheFullConversion) {
    std::mt19937_64 rng(11);
    QByteArray body = "{\"children\":[";
    QList<QByteArray> texts;
    for (int k = 0; k < 3000; ++k) {
        // One to fifteen digits, within the shortcut's range.
        const int digits = 1 + int(rng() % 15);
        QByteArray mantissa;
        for (int d = 0; d < digits; ++d) mantissa += char('0' + rng() % 10);
        // The point may go before all digits or after them, giving forms such as ".42" or "42.",
        // which the acceptance table expects to be read.
        const int point = int(rng() % unsigned(digits + 1));
        QByteArray whole = mantissa.left(point);
        while (whole.size() > 1 && whole[0] == '0') whole.remove(0, 1);  // JSON allows no leading zeros
        QByteArray text = whole + "." + mantissa.mid(point);
        // Half the texts are negative.
        if (rng() % 2) text.prepend('-');
        texts.append(text);
        body += (k ? ",{\"d\":" : "{\"d\":") + text + "}";
    }
    body += "]}";
    // The text comparison of the two paths comes first; the per-value check below then catches any
    // bit difference.
    ASSERT_TRUE(sameOutcome(BytePlain::staticSchema(), body));
    const auto plain = RecordMapper::decodeBytes<BytePlain>(body);
    ASSERT_EQ(plain->children.size(), texts.size());
    for (qsizetype k = 0; k < texts.size(); ++k)
        EXPECT_EQ(plain->children[k]->d, texts[k].toDouble()) << texts[k].toStdString();
}

}  // namespace

/*
 * Maps a question's wire keys, parses its role-name text, builds two display lines, and writes and
 * reads a subset of fields in the keyed archive. Both JSON decoding and archive reading route
 * rolenames and photoUrl through setters, so the parsed roles and the paired value stay
 * consistent. registerQuestionRecordTypes ties the archived class names to their classes, and its
 * static flag makes the registration happen once per process.
 */
#include "api/records/QuestionModel.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerModel.h"
#include "api/records/ArchiveNumber.h"
#include "api/records/DynamicModel.h"
#include "api/records/RecommendModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/RoleModel.h"
#include "platform/persistence/ArchiveReader.h"
#include "platform/persistence/ArchiveWriter.h"

// newsTitle is read from "newTitle" and userName from "user_name". Paired keys such as
// "questionId" and "replyNumber" fill private members that the getters fall back from. rolenames
// goes through its setter so roles are rebuilt.
ZEPH_RECORD_FIELDS(QuestionModel, Record, ZF(currentShowOptionType), ZF(id), ZF(flag), ZF(title),
                   ZF(newsTitle).key("newTitle"), ZF(newsid), ZF(question), ZF(webLink), ZF(number),
                   ZF(rolenum), ZF(create_time), ZF(update_time), ZF(startDateTime), ZF(endDateTime),
                   ZF(fk_unit_user_id), ZF(fk_virtual_role_id), ZF(userName).key("user_name"),
                   ZF(questionType), ZF(questionTypeName), ZF(photo_url), ZF(photo_width), ZF(photo_height),
                   ZF(qq), ZF(weixin), ZF(sina), ZF_AS("rolenames", rolenames_).set<&Self::setRolenames>(),
                   ZF(answer), ZF(version), ZF(mark), ZF(badCount), ZF(photoHeight), ZF(photoWidth),
                   ZF_AS("photoUrl", photoUrl_).get<&Self::photoUrl>(),
                   ZF_AS("questionId", questionId_).get<&Self::questionId>(),
                   ZF_AS("questionName", questionName_).get<&Self::questionName>(),
                   ZF_AS("replyNumber", replyNumber_).get<&Self::replyNumber>(),
                   ZF_AS("roleNum", roleNum_).get<&Self::roleNum>(), ZF(typeId), ZF(typeName), ZF(userId),
                   ZF(roleId), ZF_AS("questionContent", questionContent_).get<&Self::questionContent>(),
                   ZF(property), ZF(isReplay), ZF(pass), ZF(aList), ZF(titleCanUseCount), ZF(viewHeight), )

QuestionModel::QuestionModel() = default;
QuestionModel::~QuestionModel() = default;

void QuestionModel::setRolenames(const QString& text) {
    rolenames_ = text;
    // The list is replaced wholesale, so roles given earlier through setRoles are dropped here.
    roles_ = RoleModel::convertFromRoleNamesSting(text);
}

QString QuestionModel::userState() const {
    const auto account = AccountContext::current();
    // The asker is matched by userId only, so a reply that names the asker only under
    // fk_unit_user_id gets no line.
    if (!account->isSignedInUser(userId)) return {};
    return account->userName() + QStringLiteral("の脑洞");
}

QString QuestionModel::conditionState() const {
    // replyNumber falls back to number when no "replyNumber" key came.
    const qint64 n = replyNumber().toInt64();
    // For example, 10 passes both tests and yields the line with 10. 5 fails the first test, and
    // 12 fails the second.
    if (n < 6 || n % 5 != 0) return {};
    return QStringLiteral("第%1个\"回答\"达成!").arg(n);
}

// The archive keys match the field table's wire keys, apart from userName, which the table reads
// from "user_name".
void QuestionModel::encode(ArchiveWriter& a) const {
    a.encode("id", id);
    a.encode("flag", flag);
    a.encode("title", title);
    // It is stored under "newTitle", the same key the field table reads it from.
    a.encode("newTitle", newsTitle);
    a.encode("question", question);
    a.encode("webLink", webLink);
    // Number values are converted with archive_number::toArchive here and read back with
    // fromArchive in decode.
    a.encode("number", archive_number::toArchive(number));
    a.encode("rolenum", archive_number::toArchive(rolenum));
    a.encode("create_time", create_time);
    a.encode("update_time", update_time);
    a.encode("fk_unit_user_id", fk_unit_user_id);
    a.encode("fk_virtual_role_id", fk_virtual_role_id);
    a.encode("userName", userName);
    a.encode("questionType", questionType);
    a.encode("questionTypeName", questionTypeName);
    a.encode("photo_url", photo_url);
    // The getter's result is stored, so a record with no own photoUrl archives photo_url under
    // both keys.
    a.encode("photoUrl", photoUrl());
    a.encodeFloat("photo_width", photo_width);
    a.encodeFloat("photo_height", photo_height);
    a.encode("qq", archive_number::toArchive(qq));
    a.encode("weixin", archive_number::toArchive(weixin));
    a.encode("sina", archive_number::toArchive(sina));
    // The raw text is archived rather than the parsed roles; decode rebuilds the roles through
    // setRolenames.
    a.encode("rolenames", rolenames_);
    a.encode("answer", answer);
    a.encode("version", version);
    a.encode("property", property);
    // pass is a qint64, and decode reads it back with decodeInt64, so a rejected -1 survives the
    // round trip.
    a.encode("pass", pass);
    a.encode("isReplay", isReplay);
}

void QuestionModel::decode(const ArchiveReader& a) {
    id = a.decodeString("id");
    // flag is read as unsigned to match its quint64 field.
    flag = a.decodeUInt64("flag");
    title = a.decodeString("title");
    newsTitle = a.decodeString("newTitle");
    question = a.decodeString("question");
    webLink = a.decodeString("webLink");
    number = archive_number::fromArchive(a.value("number"));
    rolenum = archive_number::fromArchive(a.value("rolenum"));
    create_time = a.decodeString("create_time");
    update_time = a.decodeString("update_time");
    fk_unit_user_id = a.decodeString("fk_unit_user_id");
    fk_virtual_role_id = a.decodeString("fk_virtual_role_id");
    userName = a.decodeString("userName");
    questionType = a.decodeString("questionType");
    questionTypeName = a.decodeString("questionTypeName");
    photo_url = a.decodeString("photo_url");
    // The archived value becomes the record's own photoUrl. After a round trip, photoUrl() no
    // longer follows later changes to photo_url.
    setPhotoUrl(a.decodeString("photoUrl"));
    photo_width = a.decodeFloat("photo_width");
    photo_height = a.decodeFloat("photo_height");
    qq = archive_number::fromArchive(a.value("qq"));
    weixin = archive_number::fromArchive(a.value("weixin"));
    sina = archive_number::fromArchive(a.value("sina"));
    setRolenames(a.decodeString("rolenames"));
    answer = a.decodeString("answer");
    version = a.decodeString("version");
    property = a.decodeString("property");
    // Read signed, so -1 keeps isRejected() true after a restore.
    pass = a.decodeInt64("pass");
    isReplay = a.decodeBool("isReplay");
}

void registerQuestionRecordTypes() {
    // The lambda runs once, inside the initialisation of a function-local static, so repeated
    // calls do nothing.
    static const bool once = [] {
        registerType<QuestionModel, QuestionModel>("QuestionModel", "QuestionModel");
        // Each subclass is registered under its own class name with QuestionModel as the second
        // type and name, the same form QuestionModel itself uses.
        registerType<DynamicModel, QuestionModel>("DynamicModel", "QuestionModel");
        registerType<RecommendModel, QuestionModel>("RecommendModel", "QuestionModel");
        return true;
    }();
    (void)once;
}

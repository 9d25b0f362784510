/*
 * Turns an essence question's data, with the records nested in it, into JSON text through
 * PrintJsonObject. Each record type has a visitDocumentMembers overload that hands each printed
 * property to a visitor. DocumentRecordSource wraps a record so PrintJsonObject can walk it, and
 * EssenceDocument::source picks the wrapper by the record's static type. Nested lists and the
 * nested question are printed as objects built the same way. Values behind accessors, such as
 * xilied, boringed and the derived names, are read at visit time.
 */
#include "api/records/EssenceDocument.h"

#include "api/records/AnswerModel.h"
#include "api/records/MainAnswerModel.h"
#include "api/records/Number.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/QuestionGoodModelCustomData.h"
#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/SecondaryAnswerModel.h"

namespace {

using DocumentVisitor = PrintJsonObject::Visitor;

// A null number gives an invalid QVariant, an integer a 64-bit integer variant, and anything else
// a double, so 3 stays an integer rather than becoming 3.0.
QVariant documentNumber(const Number& n) {
    if (n.isNull()) return QVariant();
    if (n.isInteger()) return QVariant(n.toInt64());
    return QVariant(n.toDouble());
}

// Each present item becomes a nested object through the EssenceDocument::source overload for T. A
// null pointer keeps its slot as an invalid QVariant, so a list of 3 with one null still has 3
// entries.
template <class T>
QVariant documentList(const QList<std::shared_ptr<T>>& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const auto& item : list)
        out.append(item ? PrintJsonObject::object(EssenceDocument::source(std::shared_ptr<const T>(item)))
                        : QVariant());
    return out;
}

// These are declared before the template so that its unqualified call finds them. They live in
// this unnamed namespace, where argument-dependent lookup on the record types would not reach
// them.
void visitDocumentMembers(const QuestionDetailOptionModel& o, const DocumentVisitor& v);
void visitDocumentMembers(const SecondaryAnswerModel& s, const DocumentVisitor& v);
void visitDocumentMembers(const MainAnswerModel& m, const DocumentVisitor& v);
void visitDocumentMembers(const RoleModel& r, const DocumentVisitor& v);
void visitDocumentMembers(const AnswerModel& a, const DocumentVisitor& v);
void visitDocumentMembers(const QuestionModel& q, const DocumentVisitor& v);
void visitDocumentMembers(const QuestionGoodModelCustomData& d, const DocumentVisitor& v);

// One record's own properties, visited by `visitDocumentMembers`.
template <class T>
class DocumentRecordSource final : public PrintJsonObject::PropertySource {
public:
    // Holds shared ownership, so the record stays alive as long as the source does; a null record
    // is accepted.
    explicit DocumentRecordSource(std::shared_ptr<const T> record) : record_(std::move(record)) {}
    void forEachOwnProperty(const DocumentVisitor& visit) const override {
        // A null record contributes no properties.
        if (record_) visitDocumentMembers(*record_, visit);
    }
    // Two sources over the same record report the same identity. A source over a null record
    // reports its own address, so two such sources stay distinct.
    const void* identity() const override { return record_ ? static_cast<const void*>(record_.get()) : this; }

private:
    std::shared_ptr<const T> record_;
};

void visitDocumentMembers(const QuestionDetailOptionModel& o, const DocumentVisitor& v) {
    // Wrapped with fromValue so the variant keeps the member's own type instead of converting it.
    v("optionType", QVariant::fromValue(o.optionType));
    v("disabled", o.disabled);
    v("optioned", o.optioned);
}

void visitDocumentMembers(const SecondaryAnswerModel& s, const DocumentVisitor& v) {
    v("secondaryId", s.secondaryId);
    v("secondaryXiliNum", documentNumber(s.secondaryXiliNum));
    v("secondaryRoleId", s.secondaryRoleId);
    v("secondaryHonorAcquire", s.secondaryHonorAcquire);
    v("secondaryHonourType", s.secondaryHonourType);
    v("secondaryHfUserName", s.secondaryHfUserName);
    v("secondaryUserName", s.secondaryUserName);
    v("secondaryFkQuestionId", s.secondaryFkQuestionId);
    v("secondaryAnswer", s.secondaryAnswer);
    v("secondaryFlag", s.secondaryFlag);
    v("secondaryParentId", s.secondaryParentId);
    v("secondarySortNum", s.secondarySortNum);
    v("secondaryFkUnitUserId", s.secondaryFkUnitUserId);
    v("secondaryPhotoUrl", s.secondaryPhotoUrl);
    v("secondaryInvite", s.secondaryInvite);
    v("secondaryLevel", s.secondaryLevel);
    v("secondaryMyUser", s.secondaryMyUser);
    v("jingCount", s.jingCount);
    v("secondaryIsNew", s.secondaryIsNew);
    v("self", s.self);
    v("specialHonor", s.specialHonor);
    // Each option nests as an object through its own source; null options stay as invalid entries.
    v("options", documentList(s.options()));
    v("showLoadMoreText", s.showLoadMoreText);
    v("showToolView", s.showToolView);
    v("showLoadMore", s.showLoadMore);
    v("checked", s.checked);
    v("viewHeight", s.viewHeight);
    // xilied and boringed are called here, so the document shows what they return at print time.
    v("xilied", s.xilied());
    v("boringed", s.boringed());
}

void visitDocumentMembers(const MainAnswerModel& m, const DocumentVisitor& v) {
    v("mainHonorAcquire", m.mainHonorAcquire);
    v("mainHonourType", m.mainHonourType);
    // Replies nest the same way, each printed by the overload that matches their element type.
    v("answerSecondaryVos", documentList(m.answerSecondaryVos));
    v("mainSortNum", m.mainSortNum);
    v("mainXiliNum", documentNumber(m.mainXiliNum));
    v("mainParentId", m.mainParentId);
    v("mainFlag", m.mainFlag);
    v("mainUserName", m.mainUserName);
    v("mainHfUserName", m.mainHfUserName);
    v("mainId", m.mainId);
    v("mainRoleId", m.mainRoleId);
    v("mainAnswer", m.mainAnswer);
    v("mainInvite", m.mainInvite);
    v("mainFkQuestionId", m.mainFkQuestionId);
    v("mainFkUnitUserId", m.mainFkUnitUserId);
    v("mainLevel", m.mainLevel);
    v("mainPhotoUrl", m.mainPhotoUrl);
    v("mainMyUser", m.mainMyUser);
    v("jingCount", m.jingCount);
    v("mainIsNew", m.mainIsNew);
    v("self", m.self);
    v("specialHonor", m.specialHonor);
    v("isTop", m.isTop);
    v("couldSettingTop", m.couldSettingTop);
    v("showSettingTop", m.showSettingTop);
    v("options", documentList(m.options()));
    v("mainAnswerTopViewType", QVariant::fromValue(m.mainAnswerTopViewType));
    v("showToolView", m.showToolView);
    v("showChildCount", m.showChildCount);
    v("checked", m.checked);
    v("viewHeight", m.viewHeight);
    v("xilied", m.xilied());
    v("boringed", m.boringed());
}

void visitDocumentMembers(const RoleModel& r, const DocumentVisitor& v) {
    v("sourceType", QVariant::fromValue(r.sourceType));
    v("id", r.id);
    v("hotKey", r.hotKey);
    v("roleCount", r.roleCount);
    v("role_type_names", r.role_type_names);
    v("badge", r.badge);
    v("fk_role_type_id", r.fk_role_type_id);
    v("roleTypeName", r.roleTypeName);
    v("canusecount", r.canusecount);
    v("questionCount", r.questionCount);
    v("attentionCount", r.attentionCount);
    v("attention", r.attention);
    v("isChoosed", r.isChoosed);
    // Both spellings of the name, photo and count keys come from accessors, so each printed value
    // is whatever that accessor derives.
    v("rolename", r.rolename());
    v("roleName", r.roleName());
    v("photourl", r.photourl());
    v("photoUrl", r.photoUrl());
    v("rolenum", r.rolenum());
}

void visitDocumentMembers(const AnswerModel& a, const DocumentVisitor& v) {
    v("id", a.id);
    v("parentid", a.parentid);
    v("mark", a.mark);
    v("flag", a.flag);
    v("vid", a.vid);
    v("name", a.name);
    v("photourl", a.photourl);
    v("answer", a.answer);
    v("createTime", a.createTime);
    v("xiliNum", documentNumber(a.xiliNum));
    v("fk_question_id", a.fk_question_id);
    v("userid", a.userid);
    v("roleId", a.roleId);
    v("userName", a.userName);
    v("hf_user_name", a.hf_user_name);
    v("honor_acquire", a.honor_acquire);
    v("honour_type", a.honour_type);
    // Calling xilied may overwrite the answer's cached flag with the device's praise mark, so the
    // printed value is that mark whenever the store holds one.
    v("xilied", a.xilied());
}

void visitDocumentMembers(const QuestionModel& q, const DocumentVisitor& v) {
    v("currentShowOptionType", QVariant::fromValue(q.currentShowOptionType));
    v("id", q.id);
    v("flag", QVariant::fromValue(q.flag));
    v("title", q.title);
    v("newsTitle", q.newsTitle);
    v("newsid", q.newsid);
    v("question", q.question);
    v("webLink", q.webLink);
    // Boxed numbers go through documentNumber, so a missing count stays an empty value rather than
    // becoming zero.
    v("number", documentNumber(q.number));
    v("rolenum", documentNumber(q.rolenum));
    v("create_time", q.create_time);
    v("update_time", q.update_time);
    v("startDateTime", q.startDateTime);
    v("endDateTime", q.endDateTime);
    v("fk_unit_user_id", q.fk_unit_user_id);
    v("fk_virtual_role_id", q.fk_virtual_role_id);
    v("userName", q.userName);
    v("questionType", q.questionType);
    v("questionTypeName", q.questionTypeName);
    v("photo_url", q.photo_url);
    v("photo_width", q.photo_width);
    v("photo_height", q.photo_height);
    v("qq", documentNumber(q.qq));
    v("weixin", documentNumber(q.weixin));
    v("sina", documentNumber(q.sina));
    v("rolenames", q.rolenames());
    v("answer", q.answer);
    v("version", q.version);
    v("roles", documentList(q.roles()));
    v("mark", q.mark);
    v("badCount", q.badCount);
    v("photoHeight", q.photoHeight);
    v("photoWidth", q.photoWidth);
    v("photoUrl", q.photoUrl());
    v("questionId", q.questionId());
    v("questionName", q.questionName());
    v("replyNumber", documentNumber(q.replyNumber()));
    v("roleNum", documentNumber(q.roleNum()));
    v("typeId", q.typeId);
    v("typeName", q.typeName);
    v("userId", q.userId);
    v("roleId", q.roleId);
    v("questionContent", q.questionContent());
    v("property", q.property);
    v("isReplay", q.isReplay);
    v("pass", q.pass);
    v("auditState", QVariant::fromValue(q.auditState()));
    // aList nests its answers as objects, and each one reads the marks store while it is printed.
    v("aList", documentList(q.aList));
    v("userState", q.userState());
    v("conditionState", q.conditionState());
    v("titleCanUseCount", q.titleCanUseCount);
    v("viewHeight", q.viewHeight);
}

void visitDocumentMembers(const QuestionGoodModelCustomData& d, const DocumentVisitor& v) {
    v("data", documentList(d.data));
    // A missing question becomes an invalid QVariant. A present one nests as a question object,
    // converted to pointer-to-const so it reaches the QuestionModel overload.
    v("question", d.question ? PrintJsonObject::object(
                                   EssenceDocument::source(std::shared_ptr<const QuestionModel>(d.question)))
                             : QVariant());
}

template <class T>
PrintJsonObject::SourceRef makeDocumentSource(const std::shared_ptr<const T>& record) {
    // Each call allocates a new source, so the result is never null, even for a null record.
    return std::make_shared<DocumentRecordSource<T>>(record);
}

}  // namespace

QString EssenceDocument::text(const std::shared_ptr<const QuestionGoodModelCustomData>& data) {
    // Because source never returns null, the dereference always has an object; a null data pointer
    // prints with no properties.
    return PrintJsonObject::jsonWithObject(*source(data));
}

PrintJsonObject::SourceRef EssenceDocument::source(
    const std::shared_ptr<const QuestionGoodModelCustomData>& r) {
    // Callers pick the wrapper by static type, so a subclass record passed as its base prints only
    // the base's properties.
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(const std::shared_ptr<const MainAnswerModel>& r) {
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(const std::shared_ptr<const SecondaryAnswerModel>& r) {
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(const std::shared_ptr<const QuestionModel>& r) {
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(const std::shared_ptr<const RoleModel>& r) {
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(const std::shared_ptr<const AnswerModel>& r) {
    return makeDocumentSource(r);
}
PrintJsonObject::SourceRef EssenceDocument::source(
    const std::shared_ptr<const QuestionDetailOptionModel>& r) {
    return makeDocumentSource(r);
}

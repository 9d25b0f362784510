/*
 * Maps a top-level answer's fields and builds the per-account pieces the question page needs. The
 * options and mark queries consult the current account and the device's mark store at call time,
 * so their results can change while the record does not. The copy method makes a new record of the
 * content fields only.
 */
#include "api/records/MainAnswerModel.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/RecordSchema.h"
#include "api/records/SecondaryAnswerModel.h"

ZEPH_RECORD_FIELDS(MainAnswerModel, Record, ZF(mainHonorAcquire), ZF(mainHonourType), ZF(answerSecondaryVos),
                   ZF(mainSortNum), ZF(mainXiliNum), ZF(mainParentId), ZF(mainFlag), ZF(mainUserName),
                   ZF(mainHfUserName), ZF(mainId), ZF(mainRoleId), ZF(mainAnswer), ZF(mainInvite),
                   ZF(mainFkQuestionId), ZF(mainFkUnitUserId), ZF(mainLevel), ZF(mainPhotoUrl),
                   ZF(mainMyUser), ZF(jingCount), ZF(mainIsNew), ZF(self), ZF(specialHonor), ZF(isTop),
                   ZF(couldSettingTop), ZF(showSettingTop), ZF(mainAnswerTopViewType), ZF(showToolView),
                   ZF(showChildCount), ZF(checked), ZF(viewHeight), )

MainAnswerModel::MainAnswerModel() = default;
MainAnswerModel::~MainAnswerModel() = default;

QList<std::shared_ptr<QuestionDetailOptionModel>> MainAnswerModel::options() const {
    using Option = QuestionDetailOptionModel;
    // Decides both the second button and whether pin can appear, for whoever is signed in now.
    const bool ownerOrAdmin = AccountContext::current()->isOwnerOrAdministrator(mainFkUnitUserId);
    QList<std::shared_ptr<Option>> list;
    list.append(std::make_shared<Option>(Option::WrongHeadPicture));
    list.append(std::make_shared<Option>(ownerOrAdmin ? Option::Delete : Option::Boring));
    list.append(std::make_shared<Option>(Option::ViewAuthor));
    list.append(std::make_shared<Option>(Option::Reply));
    // Pin is added only when the page offers it and the user may act; its second argument is
    // !couldSettingTop.
    if (showSettingTop && ownerOrAdmin) list.append(std::make_shared<Option>(Option::Pin, !couldSettingTop));
    return list;
}

bool MainAnswerModel::xilied() const {
    // An empty id never counts as marked, and the store is not asked then.
    return !mainId.isEmpty() && AnswerMarksStore::current()->isXilied(mainId);
}

bool MainAnswerModel::boringed() const {
    return !mainId.isEmpty() && AnswerMarksStore::current()->isBoringed(mainId);
}

std::shared_ptr<MainAnswerModel> MainAnswerModel::copy() const {
    auto c = std::make_shared<MainAnswerModel>();
    c->mainHonorAcquire = mainHonorAcquire;
    c->mainHonourType = mainHonourType;
    // Copies the list of pointers, so both records share the same reply objects.
    c->answerSecondaryVos = answerSecondaryVos;
    c->mainSortNum = mainSortNum;
    c->mainXiliNum = mainXiliNum;
    c->mainParentId = mainParentId;
    c->mainFlag = mainFlag;
    c->mainUserName = mainUserName;
    c->mainHfUserName = mainHfUserName;
    c->mainId = mainId;
    c->mainRoleId = mainRoleId;
    c->mainAnswer = mainAnswer;
    c->mainInvite = mainInvite;
    c->mainFkQuestionId = mainFkQuestionId;
    c->mainFkUnitUserId = mainFkUnitUserId;
    c->mainLevel = mainLevel;
    c->mainPhotoUrl = mainPhotoUrl;
    // Of the display state only showChildCount and checked carry over; the rest keep defaults,
    // e.g. viewHeight -0.1.
    c->showChildCount = showChildCount;
    c->checked = checked;
    return c;
}

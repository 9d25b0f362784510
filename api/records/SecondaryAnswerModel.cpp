/*
 * Gives the reply record its field table, which also carries the local display state, and the
 * helpers the answer page reads for each reply. options, xilied and boringed ask the current
 * account and the current marks store on each call instead of caching, so their results follow
 * sign-in changes and new marks.
 */
#include "api/records/SecondaryAnswerModel.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/QuestionDetailOptionModel.h"
#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(SecondaryAnswerModel, Record, ZF(secondaryId), ZF(secondaryXiliNum), ZF(secondaryRoleId),
                   ZF(secondaryHonorAcquire), ZF(secondaryHonourType), ZF(secondaryHfUserName),
                   ZF(secondaryUserName), ZF(secondaryFkQuestionId), ZF(secondaryAnswer), ZF(secondaryFlag),
                   ZF(secondaryParentId), ZF(secondarySortNum), ZF(secondaryFkUnitUserId),
                   ZF(secondaryPhotoUrl), ZF(secondaryInvite), ZF(secondaryLevel), ZF(secondaryMyUser),
                   ZF(jingCount), ZF(secondaryIsNew), ZF(self), ZF(specialHonor), ZF(showLoadMoreText),
                   ZF(showToolView), ZF(showLoadMore), ZF(checked), ZF(viewHeight), )

SecondaryAnswerModel::SecondaryAnswerModel() = default;
SecondaryAnswerModel::~SecondaryAnswerModel() = default;

QList<std::shared_ptr<QuestionDetailOptionModel>> SecondaryAnswerModel::options() const {
    using Option = QuestionDetailOptionModel;
    // The first slot depends on who is signed in. The owner of secondaryFkUnitUserId or an
    // administrator gets Delete, anyone else Boring, and the list always holds three options.
    const bool ownerOrAdmin = AccountContext::current()->isOwnerOrAdministrator(secondaryFkUnitUserId);
    return {
        std::make_shared<Option>(ownerOrAdmin ? Option::Delete : Option::Boring),
        std::make_shared<Option>(Option::ViewAuthor),
        std::make_shared<Option>(Option::Reply),
    };
}

bool SecondaryAnswerModel::xilied() const {
    // A reply without an id counts as unmarked and the store is not asked; boringed below does the
    // same.
    return !secondaryId.isEmpty() && AnswerMarksStore::current()->isXilied(secondaryId);
}

bool SecondaryAnswerModel::boringed() const {
    return !secondaryId.isEmpty() && AnswerMarksStore::current()->isBoringed(secondaryId);
}

std::shared_ptr<SecondaryAnswerModel> SecondaryAnswerModel::copy() const {
    // Only content and the load-more row are copied. jingCount, self, specialHonor,
    // secondaryMyUser, secondaryIsNew, showToolView, checked and viewHeight keep their defaults in
    // the copy.
    auto c = std::make_shared<SecondaryAnswerModel>();
    c->secondaryId = secondaryId;
    c->secondaryXiliNum = secondaryXiliNum;
    c->secondaryRoleId = secondaryRoleId;
    c->secondaryHonorAcquire = secondaryHonorAcquire;
    c->secondaryHonourType = secondaryHonourType;
    c->secondaryUserName = secondaryUserName;
    c->secondaryHfUserName = secondaryHfUserName;
    c->secondaryFkQuestionId = secondaryFkQuestionId;
    c->secondaryAnswer = secondaryAnswer;
    c->secondaryFlag = secondaryFlag;
    c->secondaryParentId = secondaryParentId;
    c->secondarySortNum = secondarySortNum;
    c->secondaryFkUnitUserId = secondaryFkUnitUserId;
    c->secondaryPhotoUrl = secondaryPhotoUrl;
    c->secondaryInvite = secondaryInvite;
    c->secondaryLevel = secondaryLevel;
    c->showLoadMoreText = showLoadMoreText;
    c->showLoadMore = showLoadMore;
    return c;
}

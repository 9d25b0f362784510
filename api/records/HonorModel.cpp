/*
 * Declares HonorModel's fields to the record schema and implements its task-mark parsing, money
 * text and list order. The six state entries are read through their const getters, so writing one
 * out first parses its mark string and may update the cached state.
 */
#include "api/records/HonorModel.h"

#include "api/records/RecordSchema.h"
#include "platform/foundation/Strings.h"

ZEPH_RECORD_FIELDS(HonorModel, Record, ZF(imitation_number), ZF(user_name), ZF(photourl), ZF(canusecount),
                   ZF(badge_number), ZF(badge_remanant), ZF(time), ZF(honor_acquire), ZF(hasMonkey),
                   ZF(honor_attention), ZF(honor_praise), ZF(honor_question), ZF(praise_num),
                   ZF(honor_reply_one), ZF(honor_reply_two), ZF(honor_share), ZF(sign_num), ZF(role_id),
                   ZF(rolename), ZF(starCount), ZF(honour_money), ZF(receive),
                   ZF_AS("attentionState", attentionState_).get<&Self::attentionState>(),
                   ZF_AS("praiseState", praiseState_).get<&Self::praiseState>(),
                   ZF_AS("replyOneState", replyOneState_).get<&Self::replyOneState>(),
                   ZF_AS("replyTwoState", replyTwoState_).get<&Self::replyTwoState>(),
                   ZF_AS("shareState", shareState_).get<&Self::shareState>(),
                   ZF_AS("questionState", questionState_).get<&Self::questionState>(), ZF(selected), )

quint64 HonorModel::markState(const QString& mark, quint64& state) {
    // Exact, case-sensitive: "TRUE" is no known mark.
    if (mark == u"true" || mark == u"1")
        state = kDone;
    else if (mark == u"false" || mark == u"0")
        state = kNotDone;
    else if (mark == u"twinkle")
        state = kTwinkle;
    // Returns the stored state whether or not the mark matched, e.g. a "1" then "TRUE" still
    // returns 1.
    return state;
}

QString HonorModel::moneyText() const {
    // Always two fixed decimals, e.g. 3.5 gives "3.50".
    return Strings::format("%.2f", honour_money);
}

bool HonorModel::listOrder(const HonorModel& a, const HonorModel& b) {
    // When exactly one is acquired, it sorts first: true only when a is the acquired one.
    if (a.honor_acquire != b.honor_acquire) return a.honor_acquire;
    // With equal acquisition, more stars first; an absent star count compares as 0, so 5 sorts
    // before absent.
    return a.starCount.toInt64() > b.starCount.toInt64();
}

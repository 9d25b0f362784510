#pragma once

#include "api/records/Number.h"
#include "api/records/Record.h"

#include <QtCore/QString>

// A user's honor for one role: the task marks that light the honor card's
// stars, badge counts, sign-ins and the honor's money.
//
// Each task mark arrives as a string: "true"/"1" done, "false"/"0" not done,
// "twinkle" just done and waiting to be shown. Its state getter turns a known
// string into 1, 0 or 2 and remembers it; any other string (or none) keeps
// the state last read or set, so a screen can set a state by hand.
class HonorModel : public Record {
    ZEPH_RECORD(HonorModel)
public:
    enum TaskState : quint64 { kNotDone = 0, kDone = 1, kTwinkle = 2 };

    Number imitation_number;  // times the user played the role
    QString user_name;
    QString photourl;  // role picture address
    qint64 canusecount = 0;
    Number badge_number;    // below 1: every badge is claimed
    Number badge_remanant;  // badges still claimable this week
    QString time;
    bool honor_acquire = false;  // the role's badge is composed; lists sort by it first
    bool hasMonkey = false;
    QString honor_attention;  // task mark: following
    QString honor_praise;     // task mark: praising
    QString honor_question;   // task mark: asking
    qint64 praise_num = 0;
    QString honor_reply_one;  // task mark: answering in the role
    QString honor_reply_two;  // task mark: signing in with the role
    QString honor_share;      // task mark: sharing
    Number sign_num;          // sign-ins in a row
    QString role_id;
    QString rolename;
    Number starCount;  // stars earned; lists sort by it second
    double honour_money = 0;
    bool receive = false;   // kept, not used
    bool selected = false;  // local: chosen in the honor editor or to share

    quint64 attentionState() const { return markState(honor_attention, attentionState_); }
    void setAttentionState(quint64 s) { attentionState_ = s; }
    quint64 praiseState() const { return markState(honor_praise, praiseState_); }
    void setPraiseState(quint64 s) { praiseState_ = s; }
    quint64 replyOneState() const { return markState(honor_reply_one, replyOneState_); }
    void setReplyOneState(quint64 s) { replyOneState_ = s; }
    quint64 replyTwoState() const { return markState(honor_reply_two, replyTwoState_); }
    void setReplyTwoState(quint64 s) { replyTwoState_ = s; }
    quint64 shareState() const { return markState(honor_share, shareState_); }
    void setShareState(quint64 s) { shareState_ = s; }
    quint64 questionState() const { return markState(honor_question, questionState_); }
    void setQuestionState(quint64 s) { questionState_ = s; }

    // The money as shown, two decimals.
    QString moneyText() const;

    // Honor list order: acquired honors first, then more stars first.
    static bool listOrder(const HonorModel& a, const HonorModel& b);

private:
    // The state a mark string names, stored into `state`; unknown strings
    // leave `state` as it is.
    static quint64 markState(const QString& mark, quint64& state);

    // Updated by the const getters as the mark strings are read.
    mutable quint64 attentionState_ = kNotDone;
    mutable quint64 praiseState_ = kNotDone;
    mutable quint64 replyOneState_ = kNotDone;
    mutable quint64 replyTwoState_ = kNotDone;
    mutable quint64 shareState_ = kNotDone;
    mutable quint64 questionState_ = kNotDone;
};

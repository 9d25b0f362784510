#pragma once
#include <QtCore/QDateTime>

// The replies-to-me filter choices as one record: which replies count and
// which time range. The stored choices live in MineAttendOption; nothing
// makes or reads this record yet.
class AnswerMeOptionModel {
public:
    bool questionChecked() const { return questionChecked_; }
    void setQuestionChecked(bool checked) { questionChecked_ = checked; }
    bool answerChecked() const { return answerChecked_; }
    void setAnswerChecked(bool checked) { answerChecked_ = checked; }
    bool timeAllChecked() const { return timeAllChecked_; }
    void setTimeAllChecked(bool checked) { timeAllChecked_ = checked; }
    bool timeSevenChecked() const { return timeSevenChecked_; }
    void setTimeSevenChecked(bool checked) { timeSevenChecked_ = checked; }
    QDateTime beginDate() const { return beginDate_; }
    void setBeginDate(const QDateTime& date) { beginDate_ = date; }
    QDateTime endDate() const { return endDate_; }
    void setEndDate(const QDateTime& date) { endDate_ = date; }

private:
    bool questionChecked_ = false;
    bool answerChecked_ = false;
    bool timeAllChecked_ = false;
    bool timeSevenChecked_ = false;
    QDateTime beginDate_;
    QDateTime endDate_;
};

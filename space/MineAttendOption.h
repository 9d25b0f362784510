#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

// The time-filter choices of the three participation lists (answers to me,
// my questions, my answers) and the answers-to-me kind boxes. Every call
// reads or writes the shared key-value cache at once; entries never expire
// and are shared by every account on the device.
class MineAttendOption {
public:
    using Date = std::optional<QDateTime>;
    enum class Group { answerMe, mineQuestion, mineAnswer };

    // ---- Answers to me.
    static bool answerMeQuestionChecked();
    static void setAnswerMeQuestionChecked(bool checked);
    static bool answerMeAnswerChecked();
    static void setAnswerMeAnswerChecked(bool checked);
    static bool answerMeTimeAllChecked();
    static void setAnswerMeTimeAllChecked(bool checked);
    static bool answerMeTimeSevenChecked();
    static void setAnswerMeTimeSevenChecked(bool checked);
    static bool answerMeCustomTimeChecked();
    static void setAnswerMeCustomTimeChecked(bool checked);
    static Date answerMeTimeBeginDate();
    static void setAnswerMeTimeBeginDate(const Date& date);
    static Date answerMeTimeEndDate();
    static void setAnswerMeTimeEndDate(const Date& date);

    // ---- My questions.
    static bool mineQuestionTimeAllChecked();
    static void setMineQuestionTimeAllChecked(bool checked);
    static bool mineQuestionTimeSevenChecked();
    static void setMineQuestionTimeSevenChecked(bool checked);
    static bool mineQuestionCustomTimeChecked();
    static void setMineQuestionCustomTimeChecked(bool checked);
    static Date mineQuestionTimeBeginDate();
    static void setMineQuestionTimeBeginDate(const Date& date);
    static Date mineQuestionTimeEndDate();
    static void setMineQuestionTimeEndDate(const Date& date);

    // ---- My answers.
    static bool mineAnswerTimeAllChecked();
    static void setMineAnswerTimeAllChecked(bool checked);
    static bool mineAnswerTimeSevenChecked();
    static void setMineAnswerTimeSevenChecked(bool checked);
    static bool mineAnswerCustomTimeChecked();
    static void setMineAnswerCustomTimeChecked(bool checked);
    static Date mineAnswerTimeBeginDate();
    static void setMineAnswerTimeBeginDate(const Date& date);
    static Date mineAnswerTimeEndDate();
    static void setMineAnswerTimeEndDate(const Date& date);

    // ---- The same entries by group, for the popups and lists.
    // All time reads on when nothing else is chosen: with custom off and
    // seven days off it answers yes without reading its entry.
    static bool timeAllChecked(Group group);
    static void setTimeAllChecked(Group group, bool checked);
    static bool timeSevenChecked(Group group);
    static void setTimeSevenChecked(Group group, bool checked);
    static bool customTimeChecked(Group group);
    static void setCustomTimeChecked(Group group, bool checked);
    static Date timeBeginDate(Group group);
    static void setTimeBeginDate(Group group, const Date& date);
    static Date timeEndDate(Group group);
    static void setTimeEndDate(Group group, const Date& date);

    // What a list shows and sends for a group: all time, then seven days,
    // then custom are tested in turn, a later match overwriting the title.
    // Seven days' dates are the caller's to work out.
    struct TimeFilter {
        QString title;  // "全部", "近7日" or "MM.dd ~ MM.dd"
        bool allTime = false;
        bool sevenDays = false;
        bool custom = false;
        QString startTime;  // "yyyy-MM-dd" of the custom range, else null
        QString terminalTime;
    };
    static TimeFilter timeFilter(Group group);
};

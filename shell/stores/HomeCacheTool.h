#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QuestionModel;
class RoleModel;
class RoleTypeCategoryModel;
class RoleTypeModel;
class UserModel;
class XiliCacheModel;

// Every small piece of state the device keeps besides the account and the
// role table: home-screen flags and counters, ids of work done anonymously,
// the user's marks, chosen columns and categories, cached lists and the two
// switches. Class operations only; each call reads or writes its user-defaults
// key, cache entry or archive file at once and nothing stays in memory, so
// every screen sees the latest state. A list change rewrites the whole list
// (atomically: a failed write leaves the previous list). Missing, expired or
// unreadable data reads as nothing. Nothing here is kept per user.
class HomeCacheTool {
public:
    using Callback = std::function<void()>;

    HomeCacheTool() = delete;

    // --- Flags and counters (user defaults) ---
    // "OpenCount": launches of the home screen.
    static void saveOneOpenCount();
    static qint64 openCount();
    // True until the home screen was opened once.
    static bool firstOpen();
    // "Expanded": false on the very first call of the installation, true ever after.
    static bool expanded();

    // "QuestionSaveDateKey".
    static QDateTime questionSaveDate();
    static void questionDateSave();
    // True at most once per calendar day (device calendar and zone); a true
    // answer stores now.
    static bool everydayFirstOpen();

    // "QuestionCountKey" and "AnswerCountKey". The add operations run
    // `defaultBlock` while the count is below its threshold (0 for questions,
    // 4 for answers) and count up; at the threshold they run `maxCountBlock`
    // and start again from 0. So every fifth answer, and every question, runs
    // the maximum callback. Either callback may be empty.
    static qint64 questionCount();
    static void saveQuestCount(qint64 count);
    static void addQuestCountWithDefaultBlock(const Callback& defaultBlock, const Callback& maxCountBlock);
    static qint64 answerCount();
    static void saveAnswerCount(qint64 count);
    static void addAnswerCountWithDefaultBlock(const Callback& defaultBlock, const Callback& maxCountBlock);

    // --- Id lists of anonymous work and chosen role types (user defaults) ---
    // The save operations ignore a null value and one already listed, else
    // append it. Lists read in the order saved; a cleared list reads empty.
    static void saveQuestionId(const QString& questionId);
    static QStringList questionIds();
    static void clearQuestionIds();

    static void saveAnswerId(const QString& answerId);
    static QStringList answerIds();
    static void clearAnswerIds();

    // Questions answered while anonymous.
    static void saveQuestionIdForAnonymity(const QString& questionId);
    static QStringList questionIdsForAnonymity();
    static void clearQuestionIdsForAnonymity();

    // Role types chosen in the home filter.
    static void saveTagTypeId(const QString& typeId);
    // Removes the first equal id.
    static void deleteTypeId(const QString& typeId);
    static QStringList tagTypeIds();
    static void clearTypeIds();

    // Roles whose answers were shared while nobody was logged in. True when
    // the name was added (callers show the local share honour only then).
    static bool saveShareRoleName(const QString& roleName);
    static QStringList shareRoleNames();
    static void clearShareRoleNames();

    // --- Switches (user defaults) ---
    // "SpareDataState": load pictures only off cellular links.
    static bool OpenSpareData();
    static void SetSpareDataState(bool on);
    // "OpenAuthentic": the server's login switch; while off everybody counts
    // as logged in.
    static bool isOpenAuthentic();
    static void SaveOpenAuthenticState(bool on);

    // --- Marks in the key-value cache ---
    // "ReadIdsKey": items the user opened. A new mark renews the whole list's
    // lifetime (one day), so all read marks vanish one day after the last new
    // one. An empty id is ignored.
    static void setReadWithId(const QString& itemId);
    static QStringList readIds();
    static bool isReadWithId(const QString& itemId);

    // "anseredKey": role names the user answered as (one day, renewed by
    // every new name).
    static void addAnsweredRoleName(const QString& roleName);
    static bool existWithRoleName(const QString& roleName);

    // Question lists shown at once while a feed loads, under a key the caller
    // names (a role-type id, "AttentionQuestionKey", ...); one day each.
    static void SaveQuestions(const QList<std::shared_ptr<QuestionModel>>& list, const QString& categoryName);
    static QList<std::shared_ptr<QuestionModel>> questionsWithCategoryName(const QString& categoryName);
    static void clearQuestionsWithCategoryName(const QString& categoryName);

    // "AllCacheCategoryListKey": the full category list, kept until replaced.
    static void saveAllCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list);
    static QList<std::shared_ptr<RoleTypeModel>> allCategoryList();
    // The same entry as the groups the role-type reply sends (the home keeps
    // its offers and the "more" screen's list in this form).
    static void saveAllCategoryGroupList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& groups);
    static QList<std::shared_ptr<RoleTypeCategoryModel>> allCategoryGroupList();

    // "UserInfoData": names and portraits of chat partners, kept until
    // replaced. Saving a known userid updates that entry's user_name and
    // icon_url in place (also to nothing); a new one is appended. A model
    // without a userid is ignored. May be called off the main thread.
    static void SaveUserInfo(const std::shared_ptr<UserModel>& user);
    static QList<std::shared_ptr<UserModel>> UserInfos();
    // The first stored partner with that userid, or null (always null for an
    // absent or empty id).
    static std::shared_ptr<UserModel> GetUserInfoWithuserId(const QString& userId);

    // --- Marks in archives (documents folder) ---
    // "boring.data": answer ids marked boring.
    static QStringList borings();
    static void saveBoringWithId(const QString& answerId);
    // "xili.data": praise marks. A mark for an answer id already stored is
    // ignored: an existing mark is never changed or removed.
    static QList<std::shared_ptr<XiliCacheModel>> xilis();
    static void saveXili(const std::shared_ptr<XiliCacheModel>& xili);
    // "SupportedImpress.data": impression ids the user supported.
    static QStringList supportedImpresses();
    static void saveSupportedImpress(const QString& impressId);

    // --- Chosen lists (archives, rewritten whole by each save) ---
    // "CollectionCategoryList.data": the home columns the user chose.
    static QList<std::shared_ptr<RoleTypeModel>> categoryList();
    static void saveCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list);
    // "CollectionEssenceCategoryList.data": the chosen essence-picture categories.
    static QList<std::shared_ptr<RoleTypeModel>> essenceCategoryList();
    static void saveEssenceCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list);
    // "CommonRoleList.data": roles offered first in the answer composer.
    static QList<std::shared_ptr<RoleModel>> commonRoleArray();
    static void saveCommonRoleArray(const QList<std::shared_ptr<RoleModel>>& list);

    // "questions.data": a question list archived at most once per calendar
    // day; a save on a day that already saved one (see questionSaveDate) is
    // dropped.
    static QList<std::shared_ptr<QuestionModel>> questions();
    static void SaveQuestions(const QList<std::shared_ptr<QuestionModel>>& list);
};

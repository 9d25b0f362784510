/*
 * Keeps the home screen's small state in three stores: user defaults hold the flags, counters, id
 * lists and switches; the key-value cache holds read marks, answered role names, per-feed question
 * lists, the category list and chat partners; keyed archives in the documents folder hold the
 * boring, praise and support marks and the chosen lists. Each public operation goes through a
 * helper in the anonymous namespace that reads the whole stored value, changes it in memory and
 * writes it back whole. Every call that encodes or decodes record objects first runs
 * registerRecords, so the record classes are known before the store touches the data. The question
 * save date is shared: everydayFirstOpen and the archived SaveQuestions both read and write it, so
 * either one uses up the day for the other.
 */
#include "shell/stores/HomeCacheTool.h"

#include "api/records/QuestionModel.h"
#include "api/records/RoleModel.h"
#include "api/records/RoleTypeCategoryModel.h"
#include "api/records/RoleTypeModel.h"
#include "api/records/UserModel.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/persistence/KeyValueCache.h"
#include "platform/persistence/KeyedArchiver.h"
#include "platform/persistence/KeyedUnarchiver.h"
#include "platform/persistence/Sandbox.h"
#include "platform/persistence/UserDefaults.h"
#include "platform/ui/UIWindow.h"
#include "shell/stores/XiliCacheModel.h"

namespace {

// These strings are the names already stored on devices, so renaming one, even to fix its
// spelling, makes earlier data unreachable under the new name.
const QString kOpenCountKey = QStringLiteral("OpenCount");
const QString kExpandedKey = QStringLiteral("Expanded");
const QString kQuestionSaveDateKey = QStringLiteral("QuestionSaveDateKey");
const QString kQuestionCountKey = QStringLiteral("QuestionCountKey");
const QString kAnswerCountKey = QStringLiteral("AnswerCountKey");
const QString kQuestionIdsKey = QStringLiteral("QuestionIdsKey");
const QString kAnswerIdsKey = QStringLiteral("AnswerIdsKey");
const QString kQuestionIdsForAnonymityKey = QStringLiteral("QuestionIdsForAnonymityKey");
const QString kTagTypeIdsKey = QStringLiteral("TagTypeIdsKey");
const QString kShareRoleNameKey = QStringLiteral("ShareRoleNameKey");
const QString kSpareDataStateKey = QStringLiteral("SpareDataState");
const QString kOpenAuthenticKey = QStringLiteral("OpenAuthentic");

// Unlike the keys above, these name entries in the key-value cache, not in user defaults, so they
// carry a lifetime and can expire.
const QString kReadIdsKey = QStringLiteral("ReadIdsKey");
const QString kAnsweredKey = QStringLiteral("anseredKey");
const QString kAllCategoryListKey = QStringLiteral("AllCacheCategoryListKey");
const QString kUserInfoKey = QStringLiteral("UserInfoData");

// File names relative to the documents folder; documentFile turns each into a full path before it
// is read or written.
const QString kBoringFile = QStringLiteral("boring.data");
const QString kXiliFile = QStringLiteral("xili.data");
const QString kSupportedImpressFile = QStringLiteral("SupportedImpress.data");
const QString kCategoryListFile = QStringLiteral("CollectionCategoryList.data");
const QString kEssenceCategoryListFile = QStringLiteral("CollectionEssenceCategoryList.data");
const QString kCommonRoleFile = QStringLiteral("CommonRoleList.data");
const QString kQuestionsFile = QStringLiteral("questions.data");

// Looked up again on each call rather than kept in a static, so each helper works on whatever
// instance the platform currently hands out.
std::shared_ptr<UserDefaults> defaults() {
    return UserDefaults::standard();
}
std::shared_ptr<KeyValueCache> cache() {
    return KeyValueCache::shared();
}

// Counts up to `threshold`, then runs the maximum callback and starts again.
void addCount(const QString& key, qint64 threshold, const HomeCacheTool::Callback& defaultBlock,
              const HomeCacheTool::Callback& maxCountBlock) {
    // Trace for the answer threshold of 4: a stored 3 becomes 4 and runs defaultBlock; a stored 4
    // becomes 0 and runs maxCountBlock. With the question threshold of 0, the check 0 < 0 always
    // fails, so the count stays 0 and maxCountBlock runs on every call.
    const auto store = defaults();
    qint64 count = store->integerForKey(key);
    const bool below = count < threshold;
    count = below ? count + 1 : 0;
    // Stored before the callback runs, so a callback that counts again (or
    // reads the count) sees this call's result.
    store->setInteger(key, count);
    store->synchronize();
    // A reference to whichever parameter was chosen, so no copy of the std::function is made
    // before the call.
    const HomeCacheTool::Callback& block = below ? defaultBlock : maxCountBlock;
    if (block) block();
}

// Appends a new, non-null id to a user-defaults list; true when added.
bool appendToDefaultsList(const QString& key, const QString& value) {
    // Only a null string is refused; an empty but non-null string passes this check and is stored
    // like any other id.
    if (value.isNull()) return false;
    const auto store = defaults();
    QStringList list = store->stringListForKey(key);
    // Duplicate check is by exact string equality, so ids differing only in case are kept as
    // separate entries.
    if (list.contains(value)) return false;
    list.append(value);
    store->setStringList(key, list);
    store->synchronize();
    return true;
}

void clearDefaultsList(const QString& key) {
    // Removes the key itself rather than storing an empty list, so a later read gets whatever
    // stringListForKey answers for a missing key.
    defaults()->remove(key);
}

QString documentFile(const QString& name) {
    return Sandbox::documentPath(name);
}

QStringList archivedStrings(const QString& file) {
    return KeyedUnarchiver::unarchiveObjectWithFile(documentFile(file)).toStringList();
}

// Reads the whole archive, appends and rewrites the whole file, so each save costs one full decode
// and one full encode of the list.
void appendToArchivedStrings(const QString& file, const QString& value) {
    if (value.isNull()) return;
    QStringList list = archivedStrings(file);
    if (list.contains(value)) return;
    list.append(value);
    KeyedArchiver::archiveRootObject(list, documentFile(file));
}

// The stored record classes must be known before an archive is read or written.
void registerRecords() {
    // Called before every archive or cache access that handles record objects, including plain
    // reads, because decoding needs the class registrations as much as encoding does.
    registerRoleRecordTypes();
    registerUserRecordTypes();
    registerQuestionRecordTypes();
    XiliCacheModel::registerType();
}

template <class T>
QList<std::shared_ptr<T>> archivedRecords(const QString& file) {
    return KeyedUnarchiver::unarchiveObjectWithFile(documentFile(file)).toObjects<T>();
}

// Appends a new, non-null string to a cached list and starts its lifetime anew.
void appendToCachedList(const QString& key, const QString& value) {
    const auto store = cache();
    QStringList list = store->get(key).toStringList();
    if (list.contains(value)) return;
    list.append(value);
    store->set(key, list);
}

// The launch count is counted during the launch, yet its disk write need not
// hold up the first frame: readers see the value at once.
void writeDefaultsAfterNextFrame(const std::shared_ptr<UserDefaults>& store) {
    // The lambda holds a weak pointer so a pending frame callback never keeps the store alive; if
    // the store is gone by then, the write is skipped.
    UIWindow::afterNextFrame([weak = std::weak_ptr<UserDefaults>(store)] {
        if (const auto s = weak.lock()) s->synchronize();
    });
}

}  // namespace

// --- Flags and counters ---

void HomeCacheTool::saveOneOpenCount() {
    const auto store = defaults();
    // setIntegerDeferred changes the value in memory at once; the disk write happens later in
    // writeDefaultsAfterNextFrame, so openCount and firstOpen already see the new count during
    // this launch.
    store->setIntegerDeferred(kOpenCountKey, store->integerForKey(kOpenCountKey) + 1);
    writeDefaultsAfterNextFrame(store);
}

qint64 HomeCacheTool::openCount() {
    return defaults()->integerForKey(kOpenCountKey);
}

bool HomeCacheTool::firstOpen() {
    // True only while no saveOneOpenCount has run yet; after the first launch's increment the
    // count is at least 1.
    return openCount() < 1;
}

bool HomeCacheTool::expanded() {
    const auto store = defaults();
    // Returns the value read before the write, so the first call answers false and stores true;
    // the write is not followed by synchronize.
    const bool value = store->boolForKey(kExpandedKey);
    if (!value) store->setBool(kExpandedKey, true);
    return value;
}

QDateTime HomeCacheTool::questionSaveDate() {
    return defaults()->dateForKey(kQuestionSaveDateKey);
}

void HomeCacheTool::questionDateSave() {
    const auto store = defaults();
    store->setDate(kQuestionSaveDateKey, Clock::wallNow());
    store->synchronize();
}

bool HomeCacheTool::everydayFirstOpen() {
    // Compares the stored date with now on the device calendar; when they fall on one day nothing
    // is written, otherwise now is stored, which makes any later call on that day, and the
    // archived SaveQuestions, treat the day as used.
    if (Calendar::current().isSameDay(questionSaveDate(), Clock::wallNow())) return false;
    questionDateSave();
    return true;
}

qint64 HomeCacheTool::questionCount() {
    return defaults()->integerForKey(kQuestionCountKey);
}

void HomeCacheTool::saveQuestCount(qint64 count) {
    const auto store = defaults();
    store->setInteger(kQuestionCountKey, count);
    store->synchronize();
}

void HomeCacheTool::addQuestCountWithDefaultBlock(const Callback& defaultBlock,
                                                  const Callback& maxCountBlock) {
    addCount(kQuestionCountKey, 0, defaultBlock, maxCountBlock);
}

qint64 HomeCacheTool::answerCount() {
    return defaults()->integerForKey(kAnswerCountKey);
}

void HomeCacheTool::saveAnswerCount(qint64 count) {
    const auto store = defaults();
    store->setInteger(kAnswerCountKey, count);
    store->synchronize();
}

void HomeCacheTool::addAnswerCountWithDefaultBlock(const Callback& defaultBlock,
                                                   const Callback& maxCountBlock) {
    addCount(kAnswerCountKey, 4, defaultBlock, maxCountBlock);
}

// --- Id lists ---

void HomeCacheTool::saveQuestionId(const QString& questionId) {
    appendToDefaultsList(kQuestionIdsKey, questionId);
}
QStringList HomeCacheTool::questionIds() {
    return defaults()->stringListForKey(kQuestionIdsKey);
}
void HomeCacheTool::clearQuestionIds() {
    clearDefaultsList(kQuestionIdsKey);
}

void HomeCacheTool::saveAnswerId(const QString& answerId) {
    appendToDefaultsList(kAnswerIdsKey, answerId);
}
QStringList HomeCacheTool::answerIds() {
    return defaults()->stringListForKey(kAnswerIdsKey);
}
void HomeCacheTool::clearAnswerIds() {
    clearDefaultsList(kAnswerIdsKey);
}

void HomeCacheTool::saveQuestionIdForAnonymity(const QString& questionId) {
    appendToDefaultsList(kQuestionIdsForAnonymityKey, questionId);
}
QStringList HomeCacheTool::questionIdsForAnonymity() {
    return defaults()->stringListForKey(kQuestionIdsForAnonymityKey);
}
void HomeCacheTool::clearQuestionIdsForAnonymity() {
    clearDefaultsList(kQuestionIdsForAnonymityKey);
}

void HomeCacheTool::saveTagTypeId(const QString& typeId) {
    appendToDefaultsList(kTagTypeIdsKey, typeId);
}

void HomeCacheTool::deleteTypeId(const QString& typeId) {
    const auto store = defaults();
    QStringList list = store->stringListForKey(kTagTypeIdsKey);
    // removeOne answers false when the id is absent, and then the list is not rewritten.
    if (!list.removeOne(typeId)) return;
    store->setStringList(kTagTypeIdsKey, list);
    store->synchronize();
}

QStringList HomeCacheTool::tagTypeIds() {
    return defaults()->stringListForKey(kTagTypeIdsKey);
}
void HomeCacheTool::clearTypeIds() {
    clearDefaultsList(kTagTypeIdsKey);
}

bool HomeCacheTool::saveShareRoleName(const QString& roleName) {
    // The only list save that passes on appendToDefaultsList's result; a null or already listed
    // name gives false.
    return appendToDefaultsList(kShareRoleNameKey, roleName);
}
QStringList HomeCacheTool::shareRoleNames() {
    return defaults()->stringListForKey(kShareRoleNameKey);
}
void HomeCacheTool::clearShareRoleNames() {
    clearDefaultsList(kShareRoleNameKey);
}

// --- Switches ---

bool HomeCacheTool::OpenSpareData() {
    return defaults()->boolForKey(kSpareDataStateKey);
}

void HomeCacheTool::SetSpareDataState(bool on) {
    const auto store = defaults();
    store->setBool(kSpareDataStateKey, on);
    store->synchronize();
}

bool HomeCacheTool::isOpenAuthentic() {
    return defaults()->boolForKey(kOpenAuthenticKey);
}

void HomeCacheTool::SaveOpenAuthenticState(bool on) {
    const auto store = defaults();
    store->setBool(kOpenAuthenticKey, on);
    store->synchronize();
}

// --- Cached marks ---

void HomeCacheTool::setReadWithId(const QString& itemId) {
    if (itemId.isEmpty()) return;
    appendToCachedList(kReadIdsKey, itemId);
}

QStringList HomeCacheTool::readIds() {
    return cache()->get(kReadIdsKey).toStringList();
}

bool HomeCacheTool::isReadWithId(const QString& itemId) {
    return readIds().contains(itemId);
}

void HomeCacheTool::addAnsweredRoleName(const QString& roleName) {
    if (roleName.isNull()) return;
    appendToCachedList(kAnsweredKey, roleName);
}

bool HomeCacheTool::existWithRoleName(const QString& roleName) {
    if (roleName.isNull()) return false;
    return cache()->get(kAnsweredKey).toStringList().contains(roleName);
}

void HomeCacheTool::SaveQuestions(const QList<std::shared_ptr<QuestionModel>>& list,
                                  const QString& categoryName) {
    registerRecords();
    // The caller's name is used directly as the cache key, so it shares one namespace with the
    // fixed cache keys above; a category named like one of them would replace that entry.
    cache()->set(categoryName, list);
}

QList<std::shared_ptr<QuestionModel>> HomeCacheTool::questionsWithCategoryName(const QString& categoryName) {
    registerRecords();
    return cache()->get(categoryName).toObjects<QuestionModel>();
}

void HomeCacheTool::clearQuestionsWithCategoryName(const QString& categoryName) {
    cache()->remove(categoryName);
}

void HomeCacheTool::saveAllCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list) {
    registerRecords();
    // KeyValueCache::never keeps the entry until it is replaced, unlike the read marks and
    // question lists, which take the default lifetime.
    cache()->set(kAllCategoryListKey, list, KeyValueCache::never);
}

QList<std::shared_ptr<RoleTypeModel>> HomeCacheTool::allCategoryList() {
    registerRecords();
    return cache()->get(kAllCategoryListKey).toObjects<RoleTypeModel>();
}

void HomeCacheTool::saveAllCategoryGroupList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& groups) {
    registerRecords();
    // Writes the same key as saveAllCategoryList, so each of the two saves replaces what the other
    // stored; a reader should use the getter that matches the type last saved.
    cache()->set(kAllCategoryListKey, groups, KeyValueCache::never);
}

QList<std::shared_ptr<RoleTypeCategoryModel>> HomeCacheTool::allCategoryGroupList() {
    registerRecords();
    return cache()->get(kAllCategoryListKey).toObjects<RoleTypeCategoryModel>();
}

void HomeCacheTool::SaveUserInfo(const std::shared_ptr<UserModel>& user) {
    // A partner without an id could never be found again, and would take the
    // place of another id-less one.
    if (!user || user->userid.isEmpty()) return;
    // UserInfos runs registerRecords, so the record classes are known before the list is written
    // back below.
    QList<std::shared_ptr<UserModel>> users = UserInfos();
    bool found = false;
    for (const auto& stored : users) {
        // The stored object is changed in place and then the whole list is written back; user_name
        // and icon_url are copied even when empty, clearing the stored values.
        if (stored->hasUserId(user->userid)) {
            stored->user_name = user->user_name;
            stored->icon_url = user->icon_url;
            found = true;
            break;
        }
    }
    if (!found) users.append(user);
    cache()->set(kUserInfoKey, users, KeyValueCache::never);
}

QList<std::shared_ptr<UserModel>> HomeCacheTool::UserInfos() {
    registerRecords();
    return cache()->get(kUserInfoKey).toObjects<UserModel>();
}

std::shared_ptr<UserModel> HomeCacheTool::GetUserInfoWithuserId(const QString& userId) {
    // Each lookup decodes the whole partner list from the cache and scans it in order, returning
    // the first match.
    for (const auto& user : UserInfos())
        if (user->hasUserId(userId)) return user;
    return nullptr;
}

// --- Archived marks ---

QStringList HomeCacheTool::borings() {
    return archivedStrings(kBoringFile);
}

void HomeCacheTool::saveBoringWithId(const QString& answerId) {
    appendToArchivedStrings(kBoringFile, answerId);
}

QList<std::shared_ptr<XiliCacheModel>> HomeCacheTool::xilis() {
    registerRecords();
    return KeyedUnarchiver::unarchiveObjectWithFile(documentFile(kXiliFile)).toObjects<XiliCacheModel>();
}

void HomeCacheTool::saveXili(const std::shared_ptr<XiliCacheModel>& xili) {
    if (!xili) return;
    registerRecords();
    QList<std::shared_ptr<XiliCacheModel>> list = xilis();
    // Matching is by the mark's id only; a mark with a known id returns before any write, leaving
    // the archive unchanged.
    for (const auto& stored : list)
        if (stored->id == xili->id) return;
    list.append(xili);
    KeyedArchiver::archiveRootObject(list, documentFile(kXiliFile));
}

QStringList HomeCacheTool::supportedImpresses() {
    return archivedStrings(kSupportedImpressFile);
}

void HomeCacheTool::saveSupportedImpress(const QString& impressId) {
    appendToArchivedStrings(kSupportedImpressFile, impressId);
}

// --- Chosen lists ---

QList<std::shared_ptr<RoleTypeModel>> HomeCacheTool::categoryList() {
    registerRecords();
    // Each chosen-list getter and setter works on the whole archive; a save replaces the previous
    // list entirely rather than merging.
    return archivedRecords<RoleTypeModel>(kCategoryListFile);
}

void HomeCacheTool::saveCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list) {
    registerRecords();
    KeyedArchiver::archiveRootObject(list, documentFile(kCategoryListFile));
}

QList<std::shared_ptr<RoleTypeModel>> HomeCacheTool::essenceCategoryList() {
    registerRecords();
    return archivedRecords<RoleTypeModel>(kEssenceCategoryListFile);
}

void HomeCacheTool::saveEssenceCategoryList(const QList<std::shared_ptr<RoleTypeModel>>& list) {
    registerRecords();
    KeyedArchiver::archiveRootObject(list, documentFile(kEssenceCategoryListFile));
}

QList<std::shared_ptr<RoleModel>> HomeCacheTool::commonRoleArray() {
    registerRecords();
    return archivedRecords<RoleModel>(kCommonRoleFile);
}

void HomeCacheTool::saveCommonRoleArray(const QList<std::shared_ptr<RoleModel>>& list) {
    registerRecords();
    KeyedArchiver::archiveRootObject(list, documentFile(kCommonRoleFile));
}

QList<std::shared_ptr<QuestionModel>> HomeCacheTool::questions() {
    registerRecords();
    return archivedRecords<QuestionModel>(kQuestionsFile);
}

void HomeCacheTool::SaveQuestions(const QList<std::shared_ptr<QuestionModel>>& list) {
    // Shares the save date with everydayFirstOpen: if that call already returned true today, this
    // save is dropped. After a successful archive the date is stored, so later saves that day are
    // dropped as well.
    if (Calendar::current().isSameDay(questionSaveDate(), Clock::wallNow())) return;
    registerRecords();
    KeyedArchiver::archiveRootObject(list, documentFile(kQuestionsFile));
    questionDateSave();
}

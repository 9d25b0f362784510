/*
 * Gives the records device-backed answers to "is this answer praised or marked boring" and "who is
 * signed in, and who administers", read from HomeCacheTool, AppDelegate::user() and
 * UserAccountTool. Neither class keeps a copy of anything, so each call reads the stores again.
 */
#include "shell/stores/ShellStores.h"

#include "api/records/AccountContext.h"
#include "api/records/AnswerMarksStore.h"
#include "api/records/UserModel.h"
#include "shell/AppDelegate.h"
#include "shell/stores/HomeCacheTool.h"
#include "shell/stores/UserAccountTool.h"
#include "shell/stores/XiliCacheModel.h"

namespace {

class DeviceAnswerMarks final : public AnswerMarksStore {
public:
    std::optional<bool> xiliEntry(const QString& answerId) const override {
        // A linear scan of every cached praise record; the first record with a matching id
        // decides, so any later duplicate is never looked at.
        for (const auto& xili : HomeCacheTool::xilis())
            if (xili->id == answerId) return xili->xilied;
        // No record at all is reported as nullopt, which differs from a record whose flag is
        // false.
        return std::nullopt;
    }
    bool isBoringed(const QString& answerId) const override {
        return HomeCacheTool::borings().contains(answerId);
    }
};

class DeviceAccount final : public AccountContext {
public:
    QString userId() const override { return AppDelegate::user()->userid; }
    QString userName() const override { return AppDelegate::user()->user_name; }
    QStringList administratorIds() const override { return UserAccountTool::adminIds(); }
};

}  // namespace

// Both implementations are installed together and replace whatever was current before.
void installShellStores() {
    AnswerMarksStore::setCurrent(std::make_shared<DeviceAnswerMarks>());
    AccountContext::setCurrent(std::make_shared<DeviceAccount>());
}

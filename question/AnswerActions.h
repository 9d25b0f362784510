#pragma once
#include "platform/foundation/WeakGuard.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>

class BaseViewController;
class FDAlertView;
class GetAttentionResult;
class Number;
class UserCardFlow;

// What a page of answers does with an answer or reply when the user acts on
// it: praise, boring, report, delete, the wrong-head-image report, pin, the
// badge guide and the author's card. The question page and the page of all
// replies share one copy. Held by its page; holds the page weakly. A reply
// that lands after the page has gone is dropped: its toast would show over
// another screen. The wrong-head-image report alone holds nothing of the page.
class AnswerActions : public std::enable_shared_from_this<AnswerActions> {
public:
    using Block = std::function<void()>;

    static std::shared_ptr<AnswerActions> create(const std::shared_ptr<BaseViewController>& host);
    ~AnswerActions();

    // ---- Praise: optimistic, never rolled back. The count is raised by one
    // and stored as a praise mark; `redraw` gives the view its record again;
    // then the server is told. A reply shows the intimacy toast with the
    // author's name ("+1" on success, else "+0"); a transport failure shows
    // nothing. An answer that already holds a praise mark is only
    // drawn again, with "已点赞": one praise per answer, whichever view asks.
    void praise(const QString& answerId, Number& count, const QString& authorName, const Block& redraw);
    // The same without the toast and without the user's id: the reply is
    // not read.
    static void praiseQuietly(const QString& answerId, Number& count, const Block& redraw);

    // ---- Boring: "提交成功" on success. Of the question: nothing shown.
    void markAnswerBoring(const QString& answerId, const QString& authorUserId);
    static void markQuestionBoring(const QString& questionId, const QString& askerUserId);
    // Sent without any local change; the reply is not read.
    static void markAnswerBoringQuietly(const QString& answerId, const QString& authorUserId);

    // ---- Report: the sheet of reasons in a container; a reason sends the
    // report with `qid` and hides the container at once.
    void report(const QString& reportedUserId, const QString& qid);
    const std::shared_ptr<FDAlertView>& reportAlert() const { return reportAlert_; }

    // ---- Delete an answer or reply: on success `reloaded`, then "删除成功".
    void deleteAnswer(const QString& questionId, const QString& answerId, const Block& reloaded);
    // As above; `afterToast` runs once the toast has gone.
    void deleteAnswer(const QString& questionId, const QString& answerId, const Block& reloaded,
                      const Block& afterToast);

    // ---- Wrong head image: once a day per answer. Holds nothing of the page.
    static QString errorPhotoKey() { return QStringLiteral("errorPhotoKey"); }
    static void reportWrongHeadImage(const QString& answerId, const QString& roleId, const QString& roleName);

    // ---- Pin: refused when already pinned; on success `pinned` (which sets
    // the record and reloads), then "顶置成功".
    void pin(bool isTop, const QString& answerId, const std::function<void()>& pinned);

    // ---- Badge guide for honour types 0 and 1. Another type shows an empty
    // guide, which still closes, when `emptyForOtherTypes`; else nothing.
    static void alertGuide(const QString& userName, qint64 honourType, bool emptyForOtherTypes);

    // ---- The role's page of an answer's author, made by name; nothing when
    // none is registered.
    void openRolePage(const QString& roleId, const QString& roleName);

    // ---- The author's card: looked up, shown on success.
    void showAuthor(const QString& authorUserId, const QString& roleId);
    UserCardFlow& cardFlow();

private:
    AnswerActions() = default;

    // `fn` bound to the page's life.
    template <class F>
    auto whileUp(F fn) const {
        return weakGuard(host_, std::move(fn));
    }

    std::weak_ptr<BaseViewController> host_;
    std::shared_ptr<UserCardFlow> cardFlow_;
    std::shared_ptr<FDAlertView> reportAlert_;
};

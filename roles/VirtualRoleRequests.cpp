/*
 * Wraps each server call the role pages make in a static helper. Each helper builds the request
 * parameters, reading the signed-in user from AppDelegate where the call needs one, and hands the
 * reply to the caller's callback only for the outcomes that helper accepts. Transport failures go
 * to APITools::ignoreFailure, so no callback runs for them. The other helpers make no network
 * call: askImpressionName shows the impression-name alert and impressionNameFrom reads its answer
 * in the delegate's click handler. countSignIn and followed update a role record in place after a
 * sign-in or a follow.
 */
#include "roles/VirtualRoleRequests.h"
#include "shell/contracts/NotificationNames.h"

#include "api/client/APITools.h"
#include "api/records/ImpressionModel.h"
#include "api/records/UserModel.h"
#include "api/records/VirtualRoleInfoModel.h"
#include "api/replies/AttentionVirtualRoleResult.h"
#include "api/replies/GetVirtualRoleResult.h"
#include "api/replies/ImpressionListResult.h"
#include "api/replies/ImpressionSaveResult.h"
#include "api/replies/MessageResult.h"
#include "api/requests/GetVirtualRoleParam.h"
#include "api/requests/ImpressionListParam.h"
#include "api/requests/ImpressionSaveParam.h"
#include "api/requests/ImpressionSupportParam.h"
#include "api/requests/SignInParam.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "shell/AppDelegate.h"
#include "shell/bases/BaseViewController.h"

void VirtualRoleRequests::loadRole(const QString& roleId,
                                   std::function<void(const std::shared_ptr<VirtualRoleInfoModel>&)> loaded) {
    // With nobody signed in, the request still goes out, carrying an empty user id.
    auto user = AppDelegate::user();
    APITools::GetVirtualRoleInfoWithParam(
        GetVirtualRoleParam::paramWithUserId(user ? user->userid : QString(), roleId),
        [loaded = std::move(loaded)](const std::shared_ptr<GetVirtualRoleResult>& result) {
            // The reply must be present, successful and readable before loaded runs; any other
            // reply is dropped silently.
            if (result && result->success() && result->readable() && loaded) loaded(result->data);
        },
        APITools::ignoreFailure());
}

void VirtualRoleRequests::askImpressionName(std::weak_ptr<UIAlertViewDelegate> delegate) {
    auto alert = UIAlertView::create(QStringLiteral("请输入标签名称"), QString(), std::move(delegate),
                                     QStringLiteral("取消"), {QStringLiteral("确认")});
    alert->setAlertViewStyle(UIAlertViewStyle::plainTextInput);
    // Index 0 is the single field that the plain-text style adds; the guard skips the placeholder
    // if the alert returns no field.
    if (auto field = alert->textFieldAtIndex(0)) field->setPlaceholder(QStringLiteral("请输入印象名称"));
    alert->show();
}

QString VirtualRoleRequests::impressionNameFrom(UIAlertView& alert, int clickedButtonAtIndex) {
    // firstOtherButtonIndex is the "确认" button set up in askImpressionName, so the cancel button
    // and any other index give an empty name.
    if (clickedButtonAtIndex != alert.firstOtherButtonIndex()) return QString();
    auto field = alert.textFieldAtIndex(0);
    return field ? field->text() : QString();
}

void VirtualRoleRequests::saveImpression(const QString& name, const QString& roleId,
                                         std::function<void(const ImpressionList&)> saved,
                                         std::function<void(const QString&)> refused) {
    auto user = AppDelegate::user();
    APITools::SaveImpressionWithParam(
        ImpressionSaveParam::paramWithName(name, user ? user->userid : QString(), roleId),
        [saved = std::move(saved),
         refused = std::move(refused)](const std::shared_ptr<ImpressionSaveResult>& result) {
            // A missing reply calls neither callback.
            if (!result) return;
            if (result->success()) {
                if (saved) saved(result->data);
            } else if (refused) {
                refused(result->msg);
            }
        },
        APITools::ignoreFailure());
}

void VirtualRoleRequests::loadImpressions(const QString& roleId,
                                          std::function<void(const ImpressionList&)> loaded) {
    APITools::GetImpressionListWithParam(
        ImpressionListParam::paramWithName(QString(), QString(), roleId),
        [loaded = std::move(loaded)](const std::shared_ptr<ImpressionListResult>& result) {
            if (result && result->success() && result->readable() && loaded) loaded(result->data);
        },
        APITools::ignoreFailure());
}

void VirtualRoleRequests::supportImpression(const QString& impressionId, std::function<void(bool)> answered) {
    APITools::SupportImpressionWithParam(
        ImpressionSupportParam::paramWithImpressionId(impressionId),
        [answered = std::move(answered)](const std::shared_ptr<MessageResult>& result) {
            // answered runs for every reply that arrives, and a missing reply counts as false.
            if (answered) answered(result && result->success());
        },
        APITools::ignoreFailure());
}

void VirtualRoleRequests::signIn(const QString& roleId, std::function<void(bool)> answered) {
    auto user = AppDelegate::user();
    APITools::SignInWithParam(
        SignInParam::paramWithUserId(user ? user->userid : QString(), roleId,
                                     user ? user->userKey() : QString()),
        [answered = std::move(answered)](const std::shared_ptr<MessageResult>& result) {
            if (answered) answered(result && result->success());
        },
        APITools::ignoreFailure());
}

bool VirtualRoleRequests::countSignIn(VirtualRoleInfoModel& info) {
    // The new count is one more than the stored run: 2 becomes 3 and returns true, while 3 becomes
    // 4 and returns false, so only the step onto exactly three marks the task.
    const qint64 days = info.sign_num.toInt64() + 1;
    info.sign_num = Number(days);
    info.sign_state = true;
    if (days != 3) return false;
    info.honor_reply_two = QStringLiteral("twinkle");
    return true;
}

void VirtualRoleRequests::followed(BaseViewController& screen, VirtualRoleInfoModel* info,
                                   const std::shared_ptr<AttentionVirtualRoleResult>& result) {
    // The honour card and the notification need both a reply and its popup flag; without them,
    // only the flip below happens.
    if (result && result->popup) {
        screen.alertHonorViewWith(result->data);
        NotificationCenter::defaultCenter().post(kUpdateHonorDataNotification);
    }
    // The follow state flips whatever the reply holds, so calling this twice for one follow undoes
    // it.
    if (info) info->state = !info->state;
}

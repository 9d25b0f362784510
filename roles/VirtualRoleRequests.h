#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class AttentionVirtualRoleResult;
class BaseViewController;
class ImpressionModel;
class UIAlertView;
class UIAlertViewDelegate;
class VirtualRoleInfoModel;

// What both role pages ask the server and change in their record: the role,
// impressions saved and supported, the day's sign-in and the follow. Each
// page keeps its own views and toasts; a transport failure calls nothing.
class VirtualRoleRequests {
public:
    using ImpressionList = QList<std::shared_ptr<ImpressionModel>>;

    // The role for the signed-in user (an empty id without one); `loaded`
    // gets the record of a reply that succeeded.
    static void loadRole(const QString& roleId,
                         std::function<void(const std::shared_ptr<VirtualRoleInfoModel>&)> loaded);
    // The alert that asks a composed badge's owner for an impression's name.
    static void askImpressionName(std::weak_ptr<UIAlertViewDelegate> delegate);
    // The name to save when "确认" was chosen with a text; else empty.
    static QString impressionNameFrom(UIAlertView& alert, int clickedButtonAtIndex);
    // A new impression by the signed-in user: `saved` gets the server's new
    // list, `refused` the message of a refusal (maybe empty).
    static void saveImpression(const QString& name, const QString& roleId,
                               std::function<void(const ImpressionList&)> saved,
                               std::function<void(const QString&)> refused);
    // The role's impressions; `loaded` only on success.
    static void loadImpressions(const QString& roleId, std::function<void(const ImpressionList&)> loaded);
    // `answered` tells whether the server took the support.
    static void supportImpression(const QString& impressionId, std::function<void(bool)> answered = {});
    // `answered` tells whether the server took the sign-in.
    static void signIn(const QString& roleId, std::function<void(bool)> answered);
    // A day signed in, counted in the record: one more in the run, done for
    // today, and on the third day the sign-in task waits ("twinkle"). True
    // on the third day.
    static bool countSignIn(VirtualRoleInfoModel& info);
    // A follow the server took: an honour it brings goes to the screen's
    // card and the honours list is told; the record's follow state flips.
    static void followed(BaseViewController& screen, VirtualRoleInfoModel* info,
                         const std::shared_ptr<AttentionVirtualRoleResult>& result);
};

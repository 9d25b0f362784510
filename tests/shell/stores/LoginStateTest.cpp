/*
 * Checks that login_state::post sends exactly one notification on the default center for each
 * change. That notification has no object, and its userInfo holds only the change's number.
 * changeOf must turn it back into the same change. changeOf must give nothing for another
 * notification name, a missing key, a number past the last change or a value that is not a number.
 */
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "shell/contracts/NotificationNames.h"
#include "shell/stores/LoginState.h"

#include <gtest/gtest.h>

TEST(LoginStateTest, EachChangeIsPostedWithItsNumber) {
    Lifetime life;
    QList<Notification> posted;
    NotificationCenter::defaultCenter().addObserver(life, kLoginStateChangeNotification,
                                                    [&](const Notification& n) { posted.append(n); });
    using login_state::Change;
    const std::pair<Change, unsigned> cases[] = {
        {Change::Anonymous, 0}, {Change::LoggedIn, 1}, {Change::LoggedOut, 2}};
    for (const auto& [change, number] : cases) {
        // The observer stays registered across cases, so the list is emptied before each post to
        // count only that post's notifications.
        posted.clear();
        login_state::post(change);
        ASSERT_EQ(posted.size(), 1);
        const Notification& n = posted[0];
        EXPECT_FALSE(n.hasObject());
        EXPECT_EQ(n.userInfo.keys(), QStringList{kLoginStateChangeNotificationKey});
        EXPECT_EQ(n.userInfo.value(kLoginStateChangeNotificationKey).toUInt(), number);
        EXPECT_EQ(login_state::changeOf(n), change);
    }
}

TEST(LoginStateTest, ChangeOfOtherNotificationsIsNothing) {
    EXPECT_FALSE(
        login_state::changeOf(Notification(kBackNotification, {}, {{kLoginStateChangeNotificationKey, 1u}})));
    EXPECT_FALSE(login_state::changeOf(Notification(kLoginStateChangeNotification)));
    // 3 is one past LoggedOut's 2, so it names no change.
    EXPECT_FALSE(login_state::changeOf(
        Notification(kLoginStateChangeNotification, {}, {{kLoginStateChangeNotificationKey, 3u}})));
    EXPECT_FALSE(login_state::changeOf(
        Notification(kLoginStateChangeNotification, {}, {{kLoginStateChangeNotificationKey, "x"}})));
}

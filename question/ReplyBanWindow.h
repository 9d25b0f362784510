#pragma once
#include <QtCore/QString>

#include <optional>

// How long a ban on replying in a question's category still lasts, and the
// reply button's text meanwhile.
struct ReplyBanWindow {
    qint64 seconds = 0;
    QString text;

    // From the server's present time and the ban's end ("yyyy-MM-dd
    // HH:mm:ss", device zone); nothing when either is missing or does not
    // parse, or the end is not after the present.
    static std::optional<ReplyBanWindow> between(const QString& presentTime, const QString& failureTime);
};

#pragma once

#include <QtCore/QtGlobal>

// What inviting users to answer a question costs the asker.
namespace invitations {

inline constexpr qint64 kPointsPerUser = 4;

inline qint64 cost(qsizetype invitedUsers) {
    return qint64(invitedUsers) * kPointsPerUser;
}

}  // namespace invitations

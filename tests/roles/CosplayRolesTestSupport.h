#pragma once
// Paged role replies for the cosplay lists on the loopback server: pages of
// `pageSize` roles ("角色N"), `pages` in all; replies queued with `queue`
// answer the next requests instead.

#include "tests/support/LoopbackServer.h"
#include "tests/support/PagedReplies.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <deque>
#include <mutex>

namespace cosplay_test {

inline QJsonObject roleJson(int n, qint64 canuse = 3, qint64 rolenum = 5, qint64 xilinum = 12,
                            bool followed = false, qint64 answers = 4) {
    return QJsonObject{{"roleid", QStringLiteral("r%1").arg(n)},
                       {"rolename", QStringLiteral("角色%1").arg(n)},
                       {"photourl", QStringLiteral("http://img.test/role%1.png").arg(n)},
                       {"canusecount", canuse},
                       {"rolenum", rolenum},
                       {"xilinum", xilinum},
                       {"isguanzhu", followed},
                       {"answerCount", answers}};
}

inline QByteArray rolesBody(const QJsonArray& data, qint64 size, qint64 pages,
                            const QString& code = QStringLiteral("000000")) {
    return pagedReplyBody(data, size, pages, code);
}

class PagedRoles : public PagedReplies {
public:
    PagedRoles(LoopbackServer& server, const QString& path)
        : PagedReplies(
              server, path, [](int n) { return roleJson(n); }, 2, 2) {}
};

}  // namespace cosplay_test

#pragma once

#include "tests/support/LoopbackServer.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

// A form POST to `path` as the app sends it, for the sample's router.
inline LoopbackServer::Request samplePost(const QString& path, const QMap<QString, QString>& form = {}) {
    LoopbackServer::Request r;
    r.method = "POST";
    r.path = r.target = path.toUtf8();
    QUrlQuery q;
    for (auto it = form.begin(); it != form.end(); ++it) q.addQueryItem(it.key(), it.value());
    r.body = q.toString(QUrl::FullyEncoded).toUtf8();
    return r;
}

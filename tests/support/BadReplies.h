#pragma once
// Replies a list cannot read, for the tests that show such a reply is a
// failed load and not an empty list: a maintenance page, JSON whose values
// have the wrong shapes for every list reply (an object for "data", text for
// "list", an array for "page" and for "baseObj"), JSON cut short, and a
// server error. Header-only, for the list tests of every folder.

#include "tests/support/LoopbackServer.h"

#include <QtCore/QList>

struct BadReply {
    const char* name;
    LoopbackServer::Reply reply;
};

inline QList<BadReply> badReplies() {
    using Reply = LoopbackServer::Reply;
    return {
        {"an HTML page", Reply::text(QByteArrayLiteral("<html><body>服务器维护中</body></html>"), 200)},
        {"JSON of the wrong types",
         Reply::json(R"({"sysResp":{"code":"000000","msg":""},"success":true,"data":{"id":"1","title":"x"},)"
                     R"("list":"x","page":[{"size":30,"count":9}],"baseObj":[{"question":{"id":"1"}}]})")},
        {"truncated JSON",
         Reply::json(R"({"sysResp":{"code":"000000","msg":""},"data":[{"id":"1","title":")")},
        {"a server error", Reply::text(QByteArrayLiteral("Internal Server Error"), 500, "text/plain")},
    };
}

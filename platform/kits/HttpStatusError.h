#pragma once

#include <QtNetwork/QNetworkReply>

// Whether `code` is one Qt gives a reply for an HTTP status of 400 or more
// that came whole: the body is then the server's own page. Any other error
// (a dropped connection, a time-out, an abort) leaves no answer, whatever
// status the head carried.
bool isHttpStatusError(QNetworkReply::NetworkError code);

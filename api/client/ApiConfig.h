#pragma once

#include <QtCore/QString>

// Where the client talks to, from Settings (file, ZEPH_SET_* environment or
// Settings::set). http and https both work.
//   "api.baseUrl"       API server base address; default "http://127.0.0.1:8080"
//   "api.downloadHost"  file host of the role data; default "http://127.0.0.1:8080"
//   "api.timeout"       request time-out in seconds (inactivity); default 30
//   "api.uploadTimeout" the question upload's time-out in seconds
//                       (inactivity); default 60
//   "api.maxReplyBytes" the largest reply body of a server call, the
//                       question upload's included; default 8 MiB
//   "api.maxDownloadBytes" the largest role data file; default 64 MiB
// A time-out or a limit that is not a positive number gives the default.
// A trailing "/" on either address is ignored.
class ApiConfig {
public:
    static QString baseUrl();
    static QString downloadHost();
    static double timeoutSeconds();
    static double uploadTimeoutSeconds();
    // The same as a request's transfer time-out: milliseconds to the nearest,
    // at least 1, at most what an int holds.
    static int timeoutMilliseconds();
    static int uploadTimeoutMilliseconds();
    static qint64 maxReplyBytes();
    static qint64 maxDownloadBytes();

    // base address, "/", path (one "/" whatever the path starts with).
    static QString urlFor(const QString& path);
    static QString downloadUrlFor(const QString& path);
};

#pragma once

#include <QtCore/QLoggingCategory>

// Debug categories, all off by default ("zeph.<area>.debug=true" in
// QT_LOGGING_RULES turns one on). Values that may hold secrets, keys or tokens
// are never passed to these.
Q_DECLARE_LOGGING_CATEGORY(logFoundation)
Q_DECLARE_LOGGING_CATEGORY(logStore)
Q_DECLARE_LOGGING_CATEGORY(logNet)
Q_DECLARE_LOGGING_CATEGORY(logUi)
Q_DECLARE_LOGGING_CATEGORY(logKit)

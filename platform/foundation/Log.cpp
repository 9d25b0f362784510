/*
 * Defines the five logging categories declared in the header; each has warnings and above enabled
 * by default.
 */
#include "platform/foundation/Log.h"

Q_LOGGING_CATEGORY(logFoundation, "zeph.foundation", QtWarningMsg)
Q_LOGGING_CATEGORY(logStore, "zeph.store", QtWarningMsg)
Q_LOGGING_CATEGORY(logNet, "zeph.net", QtWarningMsg)
Q_LOGGING_CATEGORY(logUi, "zeph.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(logKit, "zeph.kit", QtWarningMsg)

#pragma once
#include <QtCore/QtGlobal>

// How the login screen let the user on: through a platform account, or on
// anonymously (only where the screen offers that way out).
enum class LoginOutcome : quint64 { anonymous = 0, platform = 1 };

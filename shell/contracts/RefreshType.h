#pragma once
#include <QtCore/QtGlobal>

// What a list load does with the rows it holds: a reload from the first page
// (a pull-down) replaces them, the next page (a pull-up) is appended.
enum class RefreshType : quint64 { replace = 0, append = 1 };

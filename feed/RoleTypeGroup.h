#pragma once
#include "feed/RoleTypeList.h"

#include <QtCore/QString>

// One letter section of the all-categories list.
struct RoleTypeGroup {
    QString title;  // "A".."Z"
    RoleTypeList values;
};

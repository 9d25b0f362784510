#pragma once
#include <QtCore/QList>

#include <memory>

class RoleTypeModel;

// A column list. Grids keep their owner's list object itself, so a change
// through either is seen by both.
using RoleTypeList = QList<std::shared_ptr<RoleTypeModel>>;
using SharedRoleTypeList = std::shared_ptr<RoleTypeList>;

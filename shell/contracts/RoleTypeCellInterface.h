#pragma once
#include <memory>

class RoleTypeModel;

// What a list asks of the role-type row that another folder builds (found
// through UINib under "RoleTypeCell"): show this type, chosen or not by its
// `selected` flag.
class RoleTypeCellInterface {
public:
    virtual ~RoleTypeCellInterface() = default;
    virtual void setRoleType(const std::shared_ptr<RoleTypeModel>& roleType) = 0;
};

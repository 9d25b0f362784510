#pragma once

#include "api/records/HonorModel.h"

class ImpressionModel;
class VirtualRoleMoreInfo;

// A role's page: the role, and the signed-in user's honor (the inherited
// fields) and intimacy (`sc`) for it.
class VirtualRoleInfoModel : public HonorModel {
    ZEPH_RECORD(VirtualRoleInfoModel)
public:
    QString id;  // role id
    QString fk_role_type_id;
    bool sign_state = false;  // signed in with this role today
    QString name;             // role name
    QString introduction;
    QList<std::shared_ptr<ImpressionModel>> impression_labels;
    bool state = false;  // the signed-in user follows the role
    std::shared_ptr<VirtualRoleMoreInfo> sc;
};

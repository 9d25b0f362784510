/*
 * Registers no fields beyond those VirtualRoleListParam already lists.
 */
#include "api/requests/InvitationListParam.h"

#include "api/records/RecordSchema.h"

ZEPH_RECORD_FIELDS(InvitationListParam, VirtualRoleListParam)

/*
 * Counts start and sync calls for later inspection and only logs them; no script is ever fetched
 * or run.
 */
#include "platform/kits/LocalHotPatch.h"

#include "platform/foundation/Log.h"

void LocalHotPatch::start(const QString&) {
    started_ = true;
    qCDebug(logKit) << "hot patch: started (no scripts are ever fetched)";
}

void LocalHotPatch::sync() {
    ++syncs_;
    qCDebug(logKit) << "hot patch: sync requested, nothing to do";
}

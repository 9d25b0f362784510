#pragma once

#include "platform/kits/HotPatch.h"

#include <atomic>

// Records that it was started and asked to synchronise, and does nothing
// else. The key is neither kept nor logged.
class LocalHotPatch : public HotPatch {
public:
    void start(const QString& key) override;
    void sync() override;

    bool isStarted() const { return started_; }
    int syncCount() const { return syncs_; }

private:
    std::atomic<bool> started_{false};
    std::atomic<int> syncs_{0};
};

#pragma once

#include "platform/kits/Reachability.h"

// For tests: the state is set by the test. Setting a different state posts
// the change notification (main thread) once the notifier was started.
class FakeReachability : public Reachability {
public:
    static std::shared_ptr<FakeReachability> create(int status = ReachableViaWiFi) {
        return std::shared_ptr<FakeReachability>(new FakeReachability(status));
    }

    int currentReachabilityStatus() const override { return status_; }
    bool startNotifier() override {
        notifying_ = true;
        return true;
    }
    void stopNotifier() override { notifying_ = false; }
    bool isNotifying() const { return notifying_; }

    void setStatus(int status) {
        if (status == status_) return;
        status_ = status;
        if (notifying_) postChanged();
    }

private:
    explicit FakeReachability(int status) : status_(status) {}

    int status_;
    bool notifying_ = false;
};

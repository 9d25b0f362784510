#pragma once

#include "platform/kits/Reachability.h"

class QNetworkInformation;
class QObject;

// Reachability over QNetworkInformation. The state follows the loaded
// backend: disconnected, local or site-only -> 0; online -> 1, or 3 when the
// link is cellular or metered; unknown -> 1. Without any backend (or with the
// setting "reachability.backend" set to "none") the state is 1 and never
// changes. A named backend can be chosen with that setting; the setting is
// read when a monitor is made.
class LocalReachability : public Reachability {
public:
    static std::shared_ptr<LocalReachability> create(const QString& host = {});
    ~LocalReachability() override;

    int currentReachabilityStatus() const override;
    bool startNotifier() override;
    void stopNotifier() override;

    QString host() const { return host_; }
    // Whether a backend of the platform answers.
    bool hasBackend() const;

    // The mapping, for tests: values of QNetworkInformation's Reachability and
    // TransportMedium enums as integers.
    static int statusFor(int reachability, int transportMedium, bool metered);

protected:
    explicit LocalReachability(QString host);

private:
    void refresh();

    QString host_;
    QNetworkInformation* info_ = nullptr;  // the process's backend, or none
    QObject* context_ = nullptr;           // owns the signal connections while notifying
    int last_ = ReachableViaWiFi;
};

/*
 * Adds a gtest printer for QStringList, so a failed log comparison prints entries joined by
 * commas. RecordingController is a view controller that appends "name.event" to a shared log at
 * each life-cycle callback, so several controllers record one interleaved order. It is made only
 * through create, which sets its name and log.
 */
#pragma once
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(", ").toStdString();
}

// A screen that writes its life cycle into a shared log as "name.event".
class RecordingController : public UIViewController {
public:
    static std::shared_ptr<RecordingController> create(const QString& name,
                                                       std::shared_ptr<QStringList> log) {
        auto c = std::shared_ptr<RecordingController>(new RecordingController());
        c->name_ = name;
        c->log_ = std::move(log);
        return c;
    }
    void loadView() override {
        // The base loadView runs first, so the entry is logged after the view exists.
        UIViewController::loadView();
        note("loadView");
    }
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override {
        note("didAppear");
        if (afterDidAppear) afterDidAppear();
    }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    void didReceiveMemoryWarning() override { note("memoryWarning"); }

    // Runs after viewDidAppear is logged.
    std::function<void()> afterDidAppear;

private:
    RecordingController() = default;
    void note(const QString& event) { log_->append(name_ + "." + event); }
    QString name_;
    std::shared_ptr<QStringList> log_;
};

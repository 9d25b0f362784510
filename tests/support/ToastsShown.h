#pragma once
// The toasts a screen shows, read off its view tree.
#include "platform/ui/UIView.h"
#include "widgets/TipLabel.h"

#include <QStringList>
#include <functional>

// The toasts under `root`, in the order of its subviews.
inline QStringList toastsUnder(const UIView& root) {
    QStringList out;
    std::function<void(const UIView&)> walk = [&](const UIView& v) {
        if (auto* tip = dynamic_cast<const TipLabel*>(&v)) out << tip->text();
        for (const auto& s : v.subviews()) walk(*s);
    };
    walk(root);
    return out;
}

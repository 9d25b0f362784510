#pragma once

#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QString>

#include <memory>

// The description of one tag of a tag cloud: its text and how its button
// looks. A plain record; the cloud keeps records by identity.
class SKTag {
public:
    static std::shared_ptr<SKTag> tagWithText(const QString& text);
    // initWithText: the defaults below.
    explicit SKTag(const QString& text);

    QString text;
    UIColor textColor;
    UIColor selectedTextColor;  // none: the title keeps textColor when selected
    UIColor bgColor;
    UIImage bgImg;  // none by default
    CGFloat cornerRadius = 0;
    UIColor borderColor;  // none by default
    UIColor selectedBorderColor;
    CGFloat borderWidth = 0;
    UIEdgeInsets padding;
    CGFloat fontSize = 15;
    bool enable = true;
    std::shared_ptr<void> object;  // the caller's own record behind the tag
};

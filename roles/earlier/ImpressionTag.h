#pragma once
#include "platform/geometry/CGRect.h"
#include "platform/geometry/UIEdgeInsets.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "widgets/Palette.h"
#include "widgets/TextSizes.h"

#include <QtCore/QString>

#include <memory>

class ImpressionModel;

// What one impression chip shows: a text part and, for a count above zero, a
// count part beside it, each with its own colours.
class ImpressionTag {
public:
    std::shared_ptr<ImpressionModel> object;
    QString text;
    qint64 number = 0;
    UIFont font = textfont::footnote();
    UIColor textBackgroundColor;
    UIColor numberBackgroundColor;
    UIColor textColor = palette::background();
    UIColor numberColor = palette::background();
    UIColor selectedTextBackgroundColor;
    UIColor selectedNumberBackgroundColor;
    UIEdgeInsets padding;  // carried along; no view reads it
    CGFloat insets = 0;    // beside the text and beside the count

    bool showsNumber() const { return number > 0; }
    QString numberText() const { return QString::number(number); }
    // Origin zero; the text, and the count when shown, each with the insets
    // on both sides; as tall as the text.
    CGRect rect() const;
};

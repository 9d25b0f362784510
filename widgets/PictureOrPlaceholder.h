#pragma once
#include "platform/geometry/CGSize.h"
#include "platform/ui/UIImage.h"

class QString;

// A named picture from the resources, or a plain grey stand-in of the size
// the picture is drawn at when the file is missing, so the control that
// shows it stays visible and tappable.
class PictureOrPlaceholder {
public:
    static UIImage named(const QString& name, CGSize size);
};

/*
 * Loads a named resource picture. If it is missing, logs a warning and returns a flat outline-grey
 * image of the given size.
 */
#include "widgets/PictureOrPlaceholder.h"

#include "platform/foundation/Log.h"
#include "widgets/Palette.h"

#include <QtCore/QString>

UIImage PictureOrPlaceholder::named(const QString& name, CGSize size) {
    UIImage image = UIImage::imageNamed(name);
    if (!image.isNull()) return image;
    qCWarning(logUi) << "missing picture" << name << "- drawn as a placeholder";
    return UIImage::imageWithColor(palette::outline().toQColor(), size, 2);
}

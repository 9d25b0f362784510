#pragma once
// Question records, pictures and an image loader over a fake source for the
// feed's row and page tests.

#include "api/records/QuestionModel.h"
#include "platform/kits/FakeImageSource.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/UIImage.h"

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>

namespace feed_test {

inline QByteArray pngBytes(QColor color, int width = 8, int height = 8) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return UIImage(image).pngData();
}

// "id:name#photo" items for `count` roles named from `names` (then 角色N).
inline QString roleNames(int count, const QStringList& names = {}) {
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const QString name = i < names.size() ? names[i] : QStringLiteral("角色%1").arg(i + 1);
        items << QStringLiteral("%1:%2#http://img.test/role%1.png").arg(100 + i).arg(name);
    }
    return items.join(QLatin1Char(','));
}

inline std::shared_ptr<QuestionModel> question(const QString& id, int roles = 0, quint64 flag = 0,
                                               const QString& text = QStringLiteral("你最喜欢的食物是什么？"),
                                               qint64 answers = 3) {
    auto q = std::make_shared<QuestionModel>();
    q->id = id;
    q->title = QStringLiteral("路飞");
    q->question = text;
    q->flag = flag;
    q->number = answers;
    q->photo_url = QStringLiteral("http://img.test/q%1.png").arg(id);
    if (roles > 0) q->setRolenames(roleNames(roles));
    return q;
}

// The shared image loader over a fake source for the test's life.
class FakeImages {
public:
    FakeImages() { ImageLoader::setShared(loader); }
    ~FakeImages() { ImageLoader::setShared(nullptr); }
    std::shared_ptr<FakeImageSource> source = std::make_shared<FakeImageSource>();
    std::shared_ptr<ImageLoader> loader = ImageLoader::create(source);
};

}  // namespace feed_test

#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>

class AdvertiseModel;
class MainAnswerModel;
class RecommondViewCell;
class SecondaryAnswerModel;
class UIView;

// Measures the question page's rows on sizing templates, one kept per kind
// of row, so that a row is never built just to learn its height.
class AnswerHeightCache {
public:
    AnswerHeightCache();
    ~AnswerHeightCache();

    // The section header over a main answer, `width` wide; stored in the
    // answer's viewHeight. Measured again only when the answer's content or
    // the width changed since, or its viewHeight was reset.
    double mainAnswerHeaderHeight(const std::shared_ptr<MainAnswerModel>& answer, CGFloat width);
    // A reply row, `width` wide; kept in the reply's viewHeight until it
    // changes (-1 asks again) or while it carries the more-replies strip.
    double secondaryAnswerCellHeight(const std::shared_ptr<SecondaryAnswerModel>& reply, CGFloat width);
    CGFloat advertHeight(const std::shared_ptr<AdvertiseModel>& advert, CGFloat width);
    // A related-rows cell under `key`, filled by `fill`, without its margin.
    CGFloat recommendHeight(const QString& key, CGFloat width,
                            const std::function<void(RecommondViewCell&)>& fill);

private:
    template <class View>
    std::shared_ptr<View> sizingTemplate(const QString& key,
                                         const std::function<std::shared_ptr<View>()>& make);

    // A main answer's last measure and what it was measured from.
    struct MainHeaderHeight {
        std::weak_ptr<MainAnswerModel> answer;
        QString contentKey;
        CGFloat width = 0;
        double height = 0;
    };

    QHash<QString, std::shared_ptr<UIView>> templates_;
    QHash<const MainAnswerModel*, MainHeaderHeight> mainHeights_;
};

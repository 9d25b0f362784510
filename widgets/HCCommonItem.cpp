/*
 * Factories for HCCommonItem, each of which forwards to itemWithIconTitleSubtitleRight with
 * nullopt for every field it does not take, so those fields stay absent rather than empty. None of
 * them sets the switch flags, controlOperation, badgeValue, destVc or Operation; callers assign
 * these on the returned item.
 */
#include "widgets/HCCommonItem.h"

std::shared_ptr<HCCommonItem> HCCommonItem::itemWithTitle(const QString& title) {
    return itemWithIconTitleSubtitleRight(std::nullopt, title, std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt);
}

// Note the order: title comes first here, but the icon is the general factory's first argument.
std::shared_ptr<HCCommonItem> HCCommonItem::itemWithTitle(const QString& title, const QString& icon) {
    return itemWithIconTitleSubtitleRight(icon, title, std::nullopt, std::nullopt, std::nullopt,
                                          std::nullopt);
}

// An empty rightTitle is kept as given, and the cell then falls through to its next accessory case
// instead of showing empty text.
std::shared_ptr<HCCommonItem> HCCommonItem::itemWithTitleRightTitle(const QString& title,
                                                                    const QString& rightTitle) {
    return itemWithIconTitleSubtitleRight(std::nullopt, title, std::nullopt, rightTitle, std::nullopt,
                                          std::nullopt);
}

// Beside a right title the cell checks only whether this name is non-empty and then shows its own
// arrow image, not the image named here.
std::shared_ptr<HCCommonItem> HCCommonItem::itemWithTitleRightTitleArrow(const QString& title,
                                                                         const QString& rightTitle,
                                                                         const QString& rightArrowImageName) {
    return itemWithIconTitleSubtitleRight(std::nullopt, title, std::nullopt, rightTitle, rightArrowImageName,
                                          std::nullopt);
}

std::shared_ptr<HCCommonItem> HCCommonItem::itemWithTitleSubtitle(const QString& title,
                                                                  const QString& subtitle) {
    return itemWithIconTitleSubtitleRight(std::nullopt, title, subtitle, std::nullopt, std::nullopt,
                                          std::nullopt);
}

std::shared_ptr<HCCommonItem> HCCommonItem::itemWithIconTitleSubtitle(const QString& icon,
                                                                      const QString& title,
                                                                      const QString& subtitle) {
    return itemWithIconTitleSubtitleRight(icon, title, subtitle, std::nullopt, std::nullopt, std::nullopt);
}

std::shared_ptr<HCCommonItem> HCCommonItem::itemWithIconTitleSubtitleRight(
    const std::optional<QString>& icon, const std::optional<QString>& title,
    const std::optional<QString>& subtitle, const std::optional<QString>& rightTitle,
    const std::optional<QString>& rightArrowImageName, const std::optional<QString>& rightImageName) {
    // Starting from create leaves every field not set below at its default: switch hidden and off,
    // no callbacks.
    auto item = create();
    item->icon = icon;
    item->title = title;
    item->subtitle = subtitle;
    item->rightTitle = rightTitle;
    item->rightArrowImageName = rightArrowImageName;
    item->rightImageName = rightImageName;
    return item;
}

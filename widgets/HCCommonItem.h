/*
 * Holds the data behind one settings row: optional texts and image names, switch flags and
 * callbacks, with factories for the usual field mixes. HCCommonCell reads the fields only in
 * setItem, so a change made after the item is shown appears once the cell is given the item again.
 */
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class UISwitch;

// One row of a settings table. Absent fields (nullopt) differ from empty ones:
// the cell reads them differently.
class HCCommonItem {
public:
    using ControlOperation = std::function<void(UISwitch& sender)>;
    using OperationBlock = std::function<void()>;

    static std::shared_ptr<HCCommonItem> create() { return std::make_shared<HCCommonItem>(); }
    static std::shared_ptr<HCCommonItem> itemWithTitle(const QString& title);
    static std::shared_ptr<HCCommonItem> itemWithTitle(const QString& title, const QString& icon);
    static std::shared_ptr<HCCommonItem> itemWithTitleRightTitle(const QString& title,
                                                                 const QString& rightTitle);
    static std::shared_ptr<HCCommonItem> itemWithTitleRightTitleArrow(const QString& title,
                                                                      const QString& rightTitle,
                                                                      const QString& rightArrowImageName);
    static std::shared_ptr<HCCommonItem> itemWithTitleSubtitle(const QString& title, const QString& subtitle);
    static std::shared_ptr<HCCommonItem> itemWithIconTitleSubtitle(const QString& icon, const QString& title,
                                                                   const QString& subtitle);
    static std::shared_ptr<HCCommonItem> itemWithIconTitleSubtitleRight(
        const std::optional<QString>& icon, const std::optional<QString>& title,
        const std::optional<QString>& subtitle, const std::optional<QString>& rightTitle,
        const std::optional<QString>& rightArrowImageName, const std::optional<QString>& rightImageName);

    std::optional<QString> icon;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    // A non-empty right title wins over rightImageName and the switch.
    std::optional<QString> rightTitle;
    // Two roles: with a right title only a non-empty value matters and turns on the arrow; with
    // rightImageName it names the right of the two pictures.
    std::optional<QString> rightArrowImageName;
    // Names the left of the two pictures in HCRightView.
    std::optional<QString> rightImageName;
    // Stored only: no cell shows it.
    std::optional<QString> badgeValue;
    // The switch shows only when there is neither a non-empty right title nor a right image name;
    // rightSwitchOn is applied without animation on every setItem.
    bool showRightSwitch = false;
    bool rightSwitchOn = false;
    // Called with the switch on each value change, by way of the cell's switchClick.
    ControlOperation controlOperation;
    // A class name made through the type registry on selection.
    std::optional<QString> destVc;
    // HCCommonCell never calls it.
    OperationBlock Operation;
};

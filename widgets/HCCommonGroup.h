#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class HCCommonItem;

// A section of a settings table: its rows and optional titles.
class HCCommonGroup {
public:
    static std::shared_ptr<HCCommonGroup> create() { return std::make_shared<HCCommonGroup>(); }

    std::optional<QString> header;
    std::optional<QString> footer;
    std::vector<std::shared_ptr<HCCommonItem>> items;
};

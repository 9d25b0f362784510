#pragma once
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class RoleTypeCategoryModel;

// What other folders hand the category picker, which they make by name
// ("MoreCategoryViewController") and push: which chosen list it edits
// ("KCategoryHome" or "KCategoryEssence") and the groups it lists.
class CategoryPickerScreen {
public:
    static QString typeName() { return QStringLiteral("MoreCategoryViewController"); }
    virtual ~CategoryPickerScreen() = default;
    virtual void setType(const QString& type) = 0;
    virtual void setCategoryList(const QList<std::shared_ptr<RoleTypeCategoryModel>>& list) = 0;
};

#pragma once
#include <QtCore/QString>

#include <memory>

// One item of a recommended block: the id it is marked read under (may be
// empty), a title line (none when empty) and a text of any length.
class RecommondViewModel {
public:
    static std::shared_ptr<RecommondViewModel> create(const QString& contentId, const QString& title,
                                                      const QString& content);

    QString contentId;
    QString title;
    QString content;
};

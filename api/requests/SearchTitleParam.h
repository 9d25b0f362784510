/*
 * Declares the role-name search request, with one text field and its factory.
 */
#pragma once

#include "api/requests/BaseParam.h"

// Roles whose name matches searchTitle.
class SearchTitleParam : public BaseParam {
    ZEPH_RECORD(SearchTitleParam)
public:
    static std::shared_ptr<SearchTitleParam> paramWithTitle(const QString& title);

    QString searchTitle;
};

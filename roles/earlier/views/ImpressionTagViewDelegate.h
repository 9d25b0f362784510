#pragma once
#include <QtCore/QtGlobal>

class ImpressionTagView;

// What the owner of an impression tag area hears.
class ImpressionTagViewDelegate {
public:
    virtual ~ImpressionTagViewDelegate() = default;
    // The tapped chip's position in the tag list.
    virtual void impressionTagView(ImpressionTagView& view, qint64 selectIndex) = 0;
    // True when all rows now show.
    virtual void impressionTagViewExpand(bool expand) = 0;
};

#pragma once
#include <QtCore/QtGlobal>

class ImpressionHeaderView;

// What the owner of the impressions section header hears.
class ImpressionHeaderViewDelegate {
public:
    virtual ~ImpressionHeaderViewDelegate() = default;
    // The tapped impression's position in the header's list.
    virtual void impressionHeaderView(ImpressionHeaderView& header, qint64 selectedIndex) = 0;
};

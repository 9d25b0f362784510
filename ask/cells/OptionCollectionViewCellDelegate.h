#pragma once

// Told when the camera tile of the album picker is tapped.
class OptionCollectionViewCellDelegate {
public:
    virtual ~OptionCollectionViewCellDelegate() = default;
    virtual void optionCollectionViewCellOpen() = 0;
};

#pragma once

class UIColor;

// Colour comparison for repaint decisions: a grey given as white and alpha
// equals the RGB colour with white on every channel and the same alpha;
// other colours compare channel by channel. Two absent colours are equal,
// an absent one equals no real colour.
class UIColorEquality {
public:
    static bool isEqualToColor(const UIColor& color, const UIColor& other);
};

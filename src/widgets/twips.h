#pragma once

#include <QRect>
#include <cmath>

/// Window coordinates of the design are in twips: 15 twips are one pixel at 96 dpi.
constexpr int twips(int value)
{
    return int(value / 15.0 + 0.5);
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

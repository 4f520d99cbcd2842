#pragma once

#include <QFont>

/// The design's "宋体" (SimSun) at `pointSize`, falling back to the Chinese fonts of the system.
inline QFont designFont(double pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(pointSize);
    return font;
}

#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

// How well text reads on its background, as the contrast ratio of their relative luminances: 1 (none) to 21
// (black on white).
inline double RelativeLuminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

inline double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Measured on drawn text, whose small anti-aliased glyphs never reach their full colour: black on pure red
// (5.3) measures about 4, white on light grey (1.4) about 1.4.
constexpr double kReadableTextContrast = 3.0;

// The contrast of the text drawn in `area` of a picture: the most frequent colour there is taken as the
// background, and the pixel that differs most from it as the text's own colour (the core of a glyph).
inline double TextContrast(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, ContrastRatio(QColor(it.key()), QColor(background)));
    return strongest;
}

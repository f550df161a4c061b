// How far two pictures of the same size differ: the largest difference of one
// colour channel at any pixel, 0 for the same picture.
#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace corvane::test {

inline int LargestDifference(const QImage& drawn, const QImage& expected)
{
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

}  // namespace corvane::test

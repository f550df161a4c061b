// Whether text lines up in columns in a font: every character shown takes the
// same width. What the windows need, and true of fonts that do not call
// themselves fixed pitch (Noto Sans Mono, which "monospace" often is).
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <optional>

namespace corvane::test {

inline bool EqualAdvance(const QFont& font, const QString& shown)
{
    const QFontMetricsF metrics(font);
    std::optional<qreal> width;
    for (QChar c : shown) {
        if (c == QLatin1Char('\n'))
            continue;
        const qreal advance = metrics.horizontalAdvance(c);
        if (!width)
            width = advance;
        else if (!qFuzzyCompare(*width, advance))
            return false;
    }
    return width.has_value();
}

}  // namespace corvane::test

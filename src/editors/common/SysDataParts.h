// What the parts of the Common Data window share, inside the window only.
#pragma once

#include <QCheckBox>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace corvane::sysdata {

inline QStringList ToQt(const std::vector<std::string>& entries)
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& e : entries)
        out.append(QString::fromStdString(e));
    return out;
}

// The stored name's empty positions are trailing blanks; the box shows the
// name without them so that the user can type up to the full 15 positions.
inline QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

inline bool IsChecked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

}  // namespace corvane::sysdata

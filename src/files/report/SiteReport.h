// The site report a technician files with a site's documentation: the
// configuration as text and tables. One composition serves every form of it:
// plain text, HTML, and pages for the printer, its preview and PDF files
// (ReportPages.h).
#pragma once

#include "model/Image.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::SiteReport {

// Where the configuration came from.
struct Source {
    enum class Kind { StartUp, File, Repeater };
    Kind kind = Kind::StartUp;
    QString fileName;      // Kind::File: the file's name, without its folder
    QDateTime time;        // Kind::File: last modified; Kind::Repeater: received
    bool unsaved = false;  // changed since it was opened, saved or received
};

struct Table {
    QStringList header;
    QList<QStringList> rows;
};

struct Document {
    QString title;
    Table facts;     // heading lines: label and text, no header
    QString settingsTitle;
    Table settings;  // the Common Data window's labels and values
    QString channelsTitle;
    Table channels;  // one row per channel in use
    QString footer;  // names the configuration on every page
};

// The report of `image`; times are shown as given, to the minute.
Document Compose(const Image& image, const Source& source, const QDateTime& printed, const QString& version);

// Aligned columns, for mail and terminals.
QString ToText(const Document& report);
// A whole HTML page, for mail and wikis.
QString ToHtml(const Document& report);

}  // namespace corvane::SiteReport

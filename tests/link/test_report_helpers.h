#pragma once
// Reading what the report surface laid out and what its PDF files hold.
#include "textprinters.h"
#include "reportdocument.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>


namespace korvall::test {

// The text operations of one page (from 0) whose text is `text`.
inline QList<const ReportOp *> textOps(const ReportDocument &doc, int page, const QString &text)
{
    QList<const ReportOp *> out;
    for (const ReportOp &op : doc.page(page).ops)
        if (op.kind == ReportOp::Kind::Text && op.text == text)
            out << &op;
    return out;
}

// Every text of one page, in the order laid out.
inline QStringList pageTexts(const ReportDocument &doc, int page)
{
    QStringList out;
    for (const ReportOp &op : doc.page(page).ops)
        if (op.kind == ReportOp::Kind::Text)
            out << op.text;
    return out;
}

// pdftotext's reading of a PDF (pages end with a form feed); empty when unreadable.
inline QString pdfText(const QString &path, bool layout = false)
{
    if (!QFile::exists(path))
        return QString();
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << path << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One field of pdfinfo ("Title", "Pages", "Page size").
inline QString pdfInfo(const QString &path, const QString &field)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines)
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return QString();
}

} // namespace korvall::test

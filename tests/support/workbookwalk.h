#pragma once
// The workbook steps of the building tables as the demo user walks them: the program's
// own file dialogs answered as the user answers them (a save dialog's proposal taken, a
// path typed into an open dialog) and what the program hands to the desktop's
// spreadsheet program caught, not opened. Every other box goes to the responder that
// was there before; the program's own opener is put back at the end.
#include "boxrunner.h"
#include "desktopopener.h"
#include "shownpress.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace korvall::test {

class WorkbookUser : public QObject
{
    Q_OBJECT
public:
    WorkbookUser()
        : m_others(korvall::setBoxResponder(nullptr))
    {
        korvall::setBoxResponder([this](QDialog &box) {
            if (auto *files = qobject_cast<QFileDialog *>(&box))
                answer(*files);
            else if (m_others)
                m_others(box);
        });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handOver");
    }
    ~WorkbookUser() override
    {
        korvall::setBoxResponder(m_others);
        korvall::installDesktopOpener();
    }
    WorkbookUser(const WorkbookUser &) = delete;
    WorkbookUser &operator=(const WorkbookUser &) = delete;

    // The path the user gives the next open dialog.
    QString toOpen;
    // The user cancels the next save dialogs ("Hætta við") rather than saving.
    bool cancelSave = false;
    // Each file dialog as it showed: "title|the file it proposed".
    QStringList dialogs;
    // The files handed to the desktop.
    QStringList handedOver;

public slots:
    void handOver(const QUrl &url) { handedOver << url.toLocalFile(); }

private:
    void answer(QFileDialog &d)
    {
        const bool save = d.acceptMode() == QFileDialog::AcceptSave;
        dialogs << d.windowTitle() + u'|' + (save ? d.selectedFiles().value(0) : QString());
        if (!save) {
            auto *name = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Pasted as the demo script printed it: typed, the dialog's completion
            // would take over the path as it goes.
            name->setFocus();
            name->setText(toOpen);
        }
        auto *buttons = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QPushButton *accept = buttons->button(save && cancelSave ? QDialogButtonBox::Cancel
                                              : save             ? QDialogButtonBox::Save
                                                                 : QDialogButtonBox::Open);
        ASSERT_NE(accept, nullptr);
        clickShown(accept);
    }

    korvall::BoxResponder m_others;
};

} // namespace korvall::test

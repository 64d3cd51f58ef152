/*
 * Asks whether to quit and leaves the shutdown to the main window, which Command1_Click closes.
 * Inside an MDI frame the parent widget is that frame, so placing and closing act on it, and on
 * the dialog itself when there is none.
 */
#include "kvdhaetta.h"
#include "ui_kvdhaetta.h"

#include "debuglog.h"
#include "windowhelpers.h"

#include <QMdiSubWindow>

// The main window is kept apart from the parent, since a frame becomes the parent later.
kvdHaetta::kvdHaetta(QWidget *mainWindow) : QDialog(nullptr), ui(new Ui::kvdHaetta), m_mainWindow(mainWindow)
{
    ui->setupUi(this);
    connect(ui->Command1, &QPushButton::clicked, this, &kvdHaetta::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &kvdHaetta::Command2_Click);
}

kvdHaetta::~kvdHaetta()
{
    delete ui;
}

void kvdHaetta::placeOverMainWindow()
{
    QWidget *frame = parentWidget() ? parentWidget() : this;
    MidjaGlugga(frame);
    SkrifaLog(QStringLiteral("Birta hætta form"));
}

void kvdHaetta::Form_Activate()
{
    StillaGlugga(parentWidget() ? parentWidget() : this);
    ui->Command1->setFocus();
}

void kvdHaetta::Command1_Click()
{
    SkrifaLog(QStringLiteral("ýtt á hætta"));
    // Unloading the main window saves the municipality, sends 999 and ends the run.
    if (m_mainWindow)
        m_mainWindow->close();
}

void kvdHaetta::Command2_Click()
{
    // Hides the dialog first: closing a visible QDialog calls reject(), which would lead back
    // here.
    QDialog::done(QDialog::Rejected);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// Esc arrives here; hiding the dialog alone would leave its frame standing empty.
void kvdHaetta::reject()
{
    Command2_Click();
}

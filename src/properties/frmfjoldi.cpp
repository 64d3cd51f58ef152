/*
 * Asks for a count in a small modal dialog and returns it. FaFjoldann builds the dialog on the
 * stack, runs it and reads valinnFjoldi once it has closed; the two button handlers set that value
 * before they close the window.
 */
#include "frmfjoldi.h"

#include "fasteignabeidnir.h"

#include "twips.h"
#include "windowhelpers.h"

#include <QAbstractSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

using korvall::fromTwips;

frmfjoldi::frmfjoldi(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmfjoldi"));
    setWindowTitle(QStringLiteral("Stofna fasteign"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    m_lbtexti = new QLabel(QStringLiteral("Sláðu inn þann fjölda sem á að stofna "), this);
    m_lbtexti->setObjectName(QStringLiteral("lbtexti"));
    m_fpfjoldi = new QSpinBox(this);
    m_fpfjoldi->setObjectName(QStringLiteral("fpfjoldi"));
    m_fpfjoldi->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Up to the most properties one request makes; a count below one is returned as
    // typed, and the callers make nothing of it.
    m_fpfjoldi->setRange(std::numeric_limits<int16_t>::min(),
                         int(korvall::properties::fjoldiField().form.maximum()));
    m_fpfjoldi->setAlignment(Qt::AlignRight);
    m_ok = new QPushButton(QStringLiteral("Í lagi"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    // Enter in the count field presses this button.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Hætta við"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->addWidget(m_lbtexti, 0, 0);
    grid->addWidget(m_fpfjoldi, 0, 1);
    grid->addWidget(m_ok, 1, 0, Qt::AlignRight);
    grid->addWidget(m_cancel, 1, 1);
    setMinimumSize(fromTwips(4290), fromTwips(1095));

    connect(m_ok, &QPushButton::clicked, this, &frmfjoldi::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmfjoldi::CancelButton_Click);
}

int16_t frmfjoldi::FaFjoldann(int16_t byrjun, QWidget *owner)
{
    frmfjoldi w(owner);
    // setValue keeps the start within the range set in the constructor, and the selection lets
    // typing replace it.
    w.m_fpfjoldi->setValue(byrjun);
    w.m_fpfjoldi->selectAll();
    // The size must be settled before the move, which uses the dialog's own centre. A 300 by 80
    // dialog over a window centred at (500, 400) gets its corner at (351, 361).
    w.setFixedSize(w.sizeHint().expandedTo(w.minimumSize()));
    if (owner)
        w.move(owner->window()->geometry().center() - w.rect().center());
    else
        MidjaGlugga(&w);
    w.exec();
    return w.valinnFjoldi;
}

void frmfjoldi::OKButton_Click()
{
    // Takes over text still being edited before the value is read.
    m_fpfjoldi->interpretText();
    valinnFjoldi = int16_t(m_fpfjoldi->value());
    accept();
}

void frmfjoldi::CancelButton_Click()
{
    // Escape goes straight to reject, and the count is then still its initial 0.
    valinnFjoldi = 0;
    reject();
}

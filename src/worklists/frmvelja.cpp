#include "frmvelja.h"

#include "keyeditems.h"
#include "mathead.h"
#include "twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using korvall::fromTwips;

frmVelja::frmVelja(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVelja"));
    setWindowTitle(QStringLiteral("Veldu mhl"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_lstListi = new QTreeWidget(this);
    m_lstListi->setObjectName(QStringLiteral("lstListi"));
    m_lstListi->setRootIsDecorated(false);
    m_lstListi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstListi->setColumnCount(0);
    m_cmdVelja = new QPushButton(QStringLiteral("&Velja"), this);
    m_cmdVelja->setObjectName(QStringLiteral("cmdVelja"));
    m_cmdHaetta = new QPushButton(QStringLiteral("&Hætta við"), this);
    m_cmdHaetta->setObjectName(QStringLiteral("cmdHaetta"));

    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_cmdVelja);
    hnappar->addWidget(m_cmdHaetta);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_lstListi);
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(5295), fromTwips(2715));

    connect(m_cmdVelja, &QPushButton::clicked, this, &frmVelja::cmdVelja_Click);
    connect(m_lstListi, &QTreeWidget::itemDoubleClicked, this, &frmVelja::cmdVelja_Click);
    connect(m_cmdHaetta, &QPushButton::clicked, this, &QDialog::reject);
}

void frmVelja::cmdVelja_Click()
{
    const QList<QTreeWidgetItem *> valdar = m_lstListi->selectedItems();
    if (valdar.isEmpty())
        return;
    const QTreeWidgetItem *row = valdar.first();
    // Without a target the choice has nowhere to go: nothing is written.
    if (QWidget *target = gVidtakandi.widget()) {
        gVidtakandi.write(row->text(0));
        if (windowTitle() == QStringLiteral("Veldu þá fasteign sem á að standa eftir"))
            target->setProperty("tag", korvall::itemTag(row));
        if (windowTitle() == QStringLiteral("Veldu matseiningu"))
            aukaVidtakandi.write(row->text(2));
    }
    accept();
}

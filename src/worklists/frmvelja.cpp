/*
 * Shows rows in a modal list and gives back the chosen one. Velja() builds the window on the
 * stack, fills it, waits in exec() and returns m_val, which cmdVelja_Click() sets on acceptance.
 * The same click also writes to gVidtakandi for callers that open the window themselves and name a
 * target there, with the window title deciding what is written besides the first column.
 */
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
    // Starts without columns; setHeaderLabels() creates as many as there are headings.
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
    // The signal's item and column are dropped: the slot reads the selection, which the
    // double-click has already set.
    connect(m_lstListi, &QTreeWidget::itemDoubleClicked, this, &frmVelja::cmdVelja_Click);
    connect(m_cmdHaetta, &QPushButton::clicked, this, &QDialog::reject);
}

void frmVelja::cmdVelja_Click()
{
    const QList<QTreeWidgetItem *> valdar = m_lstListi->selectedItems();
    // With nothing selected the dialog stays open, and m_val stays empty.
    if (valdar.isEmpty())
        return;
    const QTreeWidgetItem *row = valdar.first();
    // Taken before the target is looked at, so Velja() gets its row even with no target named.
    m_val = korvall::worklists::VeljaVal{row->text(0), korvall::itemTag(row), row->text(2)};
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

std::optional<korvall::worklists::VeljaVal> frmVelja::Velja(QWidget *parent, const korvall::worklists::VeljaListi &l)
{
    frmVelja velja(parent);
    velja.setWindowTitle(l.caption);
    QTreeWidget *listi = velja.lstListi();
    // Must come before the widths, as it makes the columns they apply to. Columns beyond the end
    // of l.widths keep their default width.
    listi->setHeaderLabels(l.headings);
    for (int c = 0; c < l.widths.size(); ++c)
        listi->setColumnWidth(c, fromTwips(l.widths.at(c)));
    for (const korvall::worklists::VeljaRod &r : l.rows) {
        // A row goes through addKeyedItem() when it has a key or a tag; one with neither is added
        // as a plain item.
        if (r.key.isEmpty() && r.tag.isEmpty())
            listi->addTopLevelItem(new QTreeWidgetItem(r.texts));
        else
            korvall::addKeyedItem(listi, r.key, r.texts, r.tag);
    }
    if (!l.toolTip.isEmpty())
        listi->setToolTip(l.toolTip);
    // The choice comes back as a value: a target some window left named gets nothing.
    gVidtakandi = PickerTarget();
    velja.exec();
    // Stays empty after "&Hætta við", Esc or the close button, since none of these passes through
    // cmdVelja_Click().
    return velja.m_val;
}

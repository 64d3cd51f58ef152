/*
 * Keeps the building documents of one parcel on two tabs: a list, and a form that adds, changes or
 * deletes an entry. Choosing a row copies it into the form, and the row number in m_txtSerial then
 * decides what a save or delete acts on, "0" standing for a new entry. A move to the list tab
 * reads the list again, so saving and deleting finish by switching tabs rather than by editing
 * rows, and m_valinnLykill carries the selection across the reload. undirbua must run first,
 * because it sets the parcel number the requests carry.
 */
#include "frmbyggskjol.h"

#include "byggskjol.h"
#include "commandbuttons.h"
#include "dagatal.h"
#include "dateedit.h"
#include "faerslur.h"
#include "frame.h"
#include "keyeditems.h"
#include "kodalisti.h"
#include "messages.h"
#include "msgbox.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kr = korvall::reports;
using korvall::fromTwips;

namespace {

// Tree columns, counted from 0 in the order of the header labels and of the texts endurhladaLista
// gives each row; veljaRod reads the cells back by them.
enum ByggskjolDalkur { DDagsetning = 0, DTegund = 1, DSkrAdili = 2, DSkyring = 3 };

QLineEdit *lesreitur(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

frmByggSkjol::frmByggSkjol(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmByggSkjol"));
    setWindowTitle(QStringLiteral("Skjöl á landeign, "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_tabSkraning = new QTabWidget(this);
    m_tabSkraning->setObjectName(QStringLiteral("tabSkraning"));

    auto *listasida = new QWidget;
    m_lstListi = new QTreeWidget(listasida);
    m_lstListi->setObjectName(QStringLiteral("lstListi"));
    m_lstListi->setRootIsDecorated(false);
    m_lstListi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstListi->setHeaderLabels({QStringLiteral("Dagsetning"), QStringLiteral("Tegund"), QStringLiteral("Skrán.aðili"),
                                 QStringLiteral("Skýring")});
    m_lstListi->setColumnWidth(DDagsetning, fromTwips(1300));
    m_lstListi->setColumnWidth(DTegund, fromTwips(900));
    m_lstListi->setColumnWidth(DSkrAdili, fromTwips(1200));
    auto *listaLayout = new QVBoxLayout(listasida);
    listaLayout->setContentsMargins(4, 4, 4, 4);
    listaLayout->addWidget(m_lstListi);

    auto *formsida = new QWidget;
    m_txtSerial = lesreitur(formsida, "txtSerial");
    m_txtLandnr = lesreitur(formsida, "txtLandnr");
    m_txtSkraningarAdili = lesreitur(formsida, "txtSkraningarAdili");
    m_DatDag = new korvall::DateEdit(formsida);
    m_DatDag->setObjectName(QStringLiteral("DatDag"));
    m_DatDag->setDateSign(u'.');
    m_DatDag->setDate(QDate::currentDate());
    m_lstTegund = new QComboBox(formsida);
    m_lstTegund->setObjectName(QStringLiteral("lstTegund"));
    m_txtSkyring = new QLineEdit(formsida);
    m_txtSkyring->setObjectName(QStringLiteral("txtSkyring"));
    auto *form = new QFormLayout(formsida);
    form->addRow(kr::kRadnumer, m_txtSerial);
    form->addRow(QStringLiteral("Landeignanúmer"), m_txtLandnr);
    form->addRow(QStringLiteral("Skráningaraðili"), m_txtSkraningarAdili);
    form->addRow(kr::kDags, m_DatDag);
    form->addRow(kr::kTegund, m_lstTegund);
    form->addRow(QStringLiteral("Skýring"), m_txtSkyring);

    m_tabSkraning->addTab(listasida, QStringLiteral("Listi"));
    m_tabSkraning->addTab(formsida, QStringLiteral("Skráning"));

    const auto hnappur = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_cmdTabbi = hnappur("cmdTabbi", QStringLiteral("S&kráning"));
    m_cmdEyda = hnappur("cmdEyda", QStringLiteral("&Eyða"));
    m_cmdHreinsa = hnappur("cmdHreinsa", QStringLiteral("&Hreinsa"));
    m_cmdStadfesta = hnappur("cmdStadfesta", QStringLiteral("Stað&festa"));
    m_cmdTilbaka = hnappur("cmdTilbaka", QStringLiteral("&Til baka"));
    korvall::setCancelButton(m_cmdTilbaka);

    auto *hnappar = new QHBoxLayout;
    hnappar->addWidget(m_cmdTabbi);
    hnappar->addStretch();
    for (QPushButton *b : {m_cmdEyda, m_cmdHreinsa, m_cmdStadfesta, m_cmdTilbaka})
        hnappar->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_tabSkraning);
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(10020), fromTwips(4380));

    // Connected after both tabs are added, so adding them does not run tabSkraning_Click while the
    // window is half built.
    connect(m_tabSkraning, &QTabWidget::currentChanged, this, &frmByggSkjol::tabSkraning_Click);
    connect(m_lstListi, &QTreeWidget::itemSelectionChanged, this, &frmByggSkjol::veljaRod);
    connect(m_lstListi, &QTreeWidget::itemDoubleClicked, this, &frmByggSkjol::lstListi_DblClick);
    connect(m_txtSerial, &QLineEdit::textChanged, this, &frmByggSkjol::txtSerial_Change);
    connect(m_cmdTabbi, &QPushButton::clicked, this, &frmByggSkjol::cmdTabbi_Click);
    connect(m_cmdHreinsa, &QPushButton::clicked, this, &frmByggSkjol::cmdHreinsa_Click);
    connect(m_cmdStadfesta, &QPushButton::clicked, this, &frmByggSkjol::cmdStadfesta_Click);
    connect(m_cmdEyda, &QPushButton::clicked, this, &frmByggSkjol::cmdEyda_Click);
    connect(m_cmdTilbaka, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after the connections, so that setting the row number to "0" already goes through
    // txtSerial_Change and disables m_cmdEyda.
    Form_Load();
}

void frmByggSkjol::Form_Load()
{
    // The calendar names its days and months in Icelandic, whatever the desktop's
    // language.
    korvall::setjaIslenskDagatal(m_DatDag);
    m_txtSerial->setText(QStringLiteral("0"));
    m_txtSkraningarAdili->setText(QString::number(gNotandanr));
    if (!FyllaKodalista(m_lstTegund, Kodatafla::TEGBYGGSKJOL, 2, 1))
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja skjalategundir"), 16);
    else
        m_lstTegund->setCurrentIndex(1);
}

// The number as undirbua stored it in the "tag" property, apart from the text the field displays.
QString frmByggSkjol::landnr() const
{
    return m_txtLandnr->property("tag").toString();
}

QString frmByggSkjol::dagsTexti() const
{
    // The field's text when it holds a date; else the chosen row's own date text, which
    // the field could not show (empty for a new entry).
    return m_DatDag->value().isEmpty() ? m_dagsRadar : m_DatDag->text();
}

// Meant to run once per window, since it appends to the caption already there. The parcel number
// is stored before the tabs are switched, as loading the list reads it.
void frmByggSkjol::undirbua(const QString &displayed, const QString &landnr, bool viewOnly)
{
    QString hreint = landnr;
    HreinsaNumer(hreint);
    m_txtLandnr->setText(hreint);
    m_txtLandnr->setProperty("tag", hreint);
    setWindowTitle(windowTitle() + displayed);
    // Through the form and back: the way to the list loads it.
    m_tabSkraning->setCurrentIndex(1);
    // Setting index 0 alone would emit no currentChanged, as the window starts on tab 0.
    m_tabSkraning->setCurrentIndex(0);
    if (!viewOnly) {
        m_cmdEyda->setEnabled(false);
        return;
    }
    m_tabSkraning->setTabVisible(1, false);
    for (QPushButton *b : {m_cmdEyda, m_cmdHreinsa, m_cmdStadfesta, m_cmdTabbi})
        b->setVisible(false);
}

// Acts on the first showing alone, by m_syndur. Clearing m_valinnLykill starts the window with no
// row to restore.
void frmByggSkjol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_syndur)
        return;
    m_syndur = true;
    m_cmdEyda->setEnabled(!m_lstListi->selectedItems().isEmpty());
    m_valinnLykill.clear();
}

void frmByggSkjol::tabSkraning_Click(int tab)
{
    if (tab == 1) {
        m_cmdStadfesta->setEnabled(true);
        m_cmdHreinsa->setEnabled(true);
        // toLongLong gives 0 for an empty or non-numeric text, so these block deleting just as "0"
        // does, while "17" allows it.
        m_cmdEyda->setEnabled(m_txtSerial->text().trimmed().toLongLong() > 0);
        m_cmdTabbi->setText(QStringLiteral("L&isti"));
        if (m_DatDag->isVisible())
            m_DatDag->setFocus();
        return;
    }
    // The reload replaces the items, so an earlier selection has to be found again by its key.
    endurhladaLista();
    // False while undirbua switches tabs before the window is shown: the list is loaded, but no
    // row is chosen, the form is not filled and the focus is not moved.
    const bool synilegur = m_lstListi->isVisible();
    if (!m_valinnLykill.isEmpty() && synilegur) {
        if (QTreeWidgetItem *item = korvall::findKeyedItem(m_lstListi, m_valinnLykill)) {
            m_lstListi->setCurrentItem(item);
            item->setSelected(true);
            m_lstListi->scrollToItem(item);
        }
    }
    // Puts the restored row back into the form, so unsaved edits are replaced by the row's own
    // values. With nothing selected veljaRod returns at once and the form keeps what it holds.
    if (synilegur)
        veljaRod();
    m_cmdStadfesta->setEnabled(false);
    m_cmdHreinsa->setEnabled(false);
    m_cmdEyda->setEnabled(!m_lstListi->selectedItems().isEmpty());
    m_cmdTabbi->setText(QStringLiteral("S&kráning"));
    if (synilegur)
        m_lstListi->setFocus();
}

void frmByggSkjol::endurhladaLista()
{
    // Keeps itemSelectionChanged from calling veljaRod while the rows are replaced;
    // tabSkraning_Click calls it once the selection is restored. When the read fails the list
    // stays empty.
    const QSignalBlocker hljod(m_lstListi);
    m_lstListi->clear();
    const std::optional<QList<kr::Byggskjal>> skjol = kr::saekjaByggskjol(landnr());
    if (!skjol)
        return;
    for (const kr::Byggskjal &s : *skjol)
        korvall::addKeyedItem(m_lstListi, s.lykill(), {s.dags, s.tegund, s.notandi, s.skyring});
}

void frmByggSkjol::veljaRod()
{
    const QList<QTreeWidgetItem *> valdar = m_lstListi->selectedItems();
    if (valdar.isEmpty())
        return;
    const QTreeWidgetItem *item = valdar.first();
    m_txtSkyring->setText(item->text(DSkyring));
    // The key is "K" and the row number, so "K17" becomes "17". The change also enables m_cmdEyda
    // through txtSerial_Change.
    m_txtSerial->setText(korvall::itemKey(item).mid(1));
    // A date the field cannot show leaves it empty, never with the date of the row
    // chosen before; the row's own text is then what a save sends back.
    const QString dagsRadar = item->text(DDagsetning);
    const QDate dags = lesaDagsetningu(dagsRadar);
    m_DatDag->setDate(dags);
    m_dagsRadar = dags.isValid() ? QString() : dagsRadar;
    m_txtSkraningarAdili->setText(item->text(DSkrAdili));
    // The type with the row's code; none chosen when no type has it.
    int tegund = -1;
    for (int i = 0; i < m_lstTegund->count(); ++i) {
        if (kr::tegundarkodi(m_lstTegund->itemText(i)) == item->text(DTegund)) {
            tegund = i;
            break;
        }
    }
    // Index -1 gives an empty currentText, which cmdStadfesta_Click refuses, so such a row cannot
    // be saved until a type is chosen.
    m_lstTegund->setCurrentIndex(tegund);
    m_valinnLykill = korvall::itemKey(item);
}

void frmByggSkjol::lstListi_DblClick(QTreeWidgetItem *item)
{
    if (item)
        SynaSkilabod(item->text(DSkyring), 0, QStringLiteral("Skýring"));
}

void frmByggSkjol::cmdTabbi_Click()
{
    m_tabSkraning->setCurrentIndex(m_tabSkraning->currentIndex() == 1 ? 0 : 1);
}

// "0" makes the next save a new entry. m_dagsRadar has to go too, or an emptied date field would
// send the date of the row chosen before. m_valinnLykill is not touched, so a caller that wants no
// row restored must clear it.
void frmByggSkjol::cmdHreinsa_Click()
{
    m_txtSerial->setText(QStringLiteral("0"));
    m_txtSkyring->clear();
    m_DatDag->setDate(QDate::currentDate());
    m_dagsRadar.clear();
    m_lstTegund->setCurrentIndex(m_lstTegund->count() > 1 ? 1 : -1);
    m_cmdEyda->setEnabled(false);
    m_DatDag->setFocus();
}

void frmByggSkjol::txtSerial_Change(const QString &text)
{
    m_cmdEyda->setEnabled(text.trimmed().toLongLong() > 0);
}

void frmByggSkjol::cmdStadfesta_Click()
{
    if (m_lstTegund->currentText().trimmed().isEmpty() || m_txtSkyring->text().trimmed().isEmpty()) {
        SynaSkilabod(QStringLiteral("það verður að skrá skýringu og velja tegund"), 0);
        return;
    }
    // Copied before cmdHreinsa_Click resets the field, as the key to select again is built from
    // it.
    const QString radnumer = m_txtSerial->text();
    // The user sent is gNotandanr, not the content of m_txtSkraningarAdili, which veljaRod may
    // have filled from a chosen row.
    const int32_t result = SendaBeidni(kr::VISTA_BYGGINGARSKJAL,
                                       kr::vistaPayload(radnumer, landnr(), kr::tegundarkodi(m_lstTegund->currentText()),
                                                        dagsTexti(), gNotandanr, m_txtSkyring->text()),
                                       0);
    if (result != 0) {
        // Refused: the entry stays in the form as typed, to be mended and sent again.
        SynaKodaskilabod(result);
        return;
    }
    // A new entry's number is not known here, so no key is kept for it. A changed entry 17 gives
    // "K17", and the reload selects that row and fills the form from it again.
    m_valinnLykill = radnumer == QLatin1String("0") ? QString() : QStringLiteral("K") + radnumer;
    cmdHreinsa_Click();
    m_tabSkraning->setCurrentIndex(0);
    // Told after the list has been read again.
    SynaKodaskilabod(106);
}

void frmByggSkjol::cmdEyda_Click()
{
    if (SynaSkilabod(QStringLiteral("Ertu viss um að þú viljir eyða þessari færslu?"), 4) != 6)
        return;
    // On the list tab too the number comes from m_txtSerial, where veljaRod put the selected
    // row's.
    switch (kr::eydaByggskjali(m_txtSerial->text(), landnr())) {
    case kr::Eyding::Eytt:
        cmdHreinsa_Click();
        m_valinnLykill.clear();
        // Delete can be pressed on either tab. From the list, index 0 would already be current and
        // nothing would be read again, so the form is passed through first.
        m_tabSkraning->setCurrentIndex(1);
        m_tabSkraning->setCurrentIndex(0);
        SynaKodaskilabod(111);
        break;
    case kr::Eyding::Hafnad:
        SynaKodaskilabod(105);
        break;
    // The one outcome that ends without a message from here.
    case kr::Eyding::Ekkisent:
        break;
    case kr::Eyding::Tengivilla:
        korvall::beep();
        SynaSkilabod(gVilluBod, 16);
        break;
    }
}

void frmByggSkjol::Opna(const QString &displayed, const QString &landnr, bool viewOnly)
{
    frmByggSkjol w(korvall::mainWindow());
    StillaGlugga(&w);
    w.undirbua(displayed, landnr, viewOnly);
    w.exec();
}

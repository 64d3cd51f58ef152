/*
 * Shows one parcel's comments in a grid, with the chosen one in full below it, and lets the user
 * register a new one in the same window. SaekjaAthugasemdir fills the grid and, in step with it, a
 * hash from row key to comment, which synaAthugasemd reads when a row is chosen. m_adSkra splits
 * the window into viewing and entering: setjaHam switches it, and the grid handlers and the slots
 * consult it. The land number must be loaded before a comment is registered, since cmdskra_Click
 * sends and reloads with the stored one.
 */
#include "frmathugasemd.h"

#include "commandbuttons.h"
#include "faerslur.h"
#include "frame.h"
#include "msgbox.h"
#include "spreadgrid.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kr = korvall::reports;
using korvall::fromTwips;
using korvall::SpreadGrid;

namespace {

// Grid columns count from 1, while the fields of a comment line count from 0: DVirk, column 4,
// takes reitir.at(3).
enum Dalkur { DDags = 1, DSkradAf = 2, DAthugasemd = 3, DVirk = 4 };

const QColor kHatt(0, 0, 255);

// Row 3 has the key "K3"; SaekjaAthugasemdir stores under it and synaAthugasemd looks up with it,
// so both must count rows from 1.
QString lykill(int row)
{
    return QStringLiteral("K") + QString::number(row);
}

} // namespace

frmAthugasemd::frmAthugasemd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAthugasemd"));
    setWindowTitle(QStringLiteral("Athugasemdir fyrir "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_sprListi = new SpreadGrid(this);
    m_sprListi->setObjectName(QStringLiteral("sprListi"));
    m_sprListi->setMaxCols(4);
    m_sprListi->setMaxRows(0);
    m_sprListi->setRowHeadWidth(0);
    m_sprListi->setOperationMode(SpreadGrid::ReadOnly);
    const struct
    {
        const char16_t *texti;
        double breidd;
    } dalkar[] = {{u"Dags", 13}, {u"Skráð af", 24}, {u"Athugasemd", 80}, {u"Virk", 5}};
    for (int c = 1; c <= 4; ++c) {
        m_sprListi->setHeadText(c, QString::fromUtf16(dalkar[c - 1].texti));
        m_sprListi->setColWidth(c, dalkar[c - 1].breidd);
    }

    m_Label1 = new QLabel(QStringLiteral("Athugasemd nánar"), this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    m_txtAth = new QPlainTextEdit(this);
    m_txtAth->setObjectName(QStringLiteral("txtAth"));
    m_txtAth->setToolTip(QStringLiteral("Hér sést athugasemdin öll"));
    m_txtAth->setTabChangesFocus(true);
    m_txtAth->setFixedHeight(fromTwips(900));

    // The group is exclusive, so checking one weight unchecks the other; cmdskra_Click can
    // therefore read the weight from m_vaegi0 alone.
    auto *vaegiHopur = new QButtonGroup(this);
    m_vaegi0 = new QRadioButton(QStringLiteral("Venjulegt"), this);
    m_vaegi0->setObjectName(QStringLiteral("vaegi_0"));
    m_vaegi1 = new QRadioButton(QStringLiteral("Hátt"), this);
    m_vaegi1->setObjectName(QStringLiteral("vaegi_1"));
    vaegiHopur->addButton(m_vaegi0, 0);
    vaegiHopur->addButton(m_vaegi1, 1);

    m_SSCsjaeldri = new QCheckBox(QStringLiteral("Sjá eldri færslur"), this);
    m_SSCsjaeldri->setObjectName(QStringLiteral("SSCsjaeldri"));
    // Stays hidden until a load finds a row whose stada is not 0.
    m_SSCsjaeldri->setVisible(false);
    m_cmdskra = new QPushButton(QStringLiteral("Skrá nýja"), this);
    m_cmdskra->setObjectName(QStringLiteral("cmdskra"));
    m_cmdskra->setAutoDefault(false);
    m_Command1 = new QPushButton(QStringLiteral("Til baka"), this);
    m_Command1->setObjectName(QStringLiteral("Command1"));
    m_Command1->setAutoDefault(false);
    korvall::setCancelButton(m_Command1);

    auto *vaegiLina = new QHBoxLayout;
    vaegiLina->addWidget(new QLabel(QStringLiteral("Vægi"), this));
    vaegiLina->addWidget(m_vaegi0);
    vaegiLina->addWidget(m_vaegi1);
    vaegiLina->addStretch();
    vaegiLina->addWidget(m_SSCsjaeldri);
    auto *hnappar = new QHBoxLayout;
    hnappar->addStretch();
    hnappar->addWidget(m_cmdskra);
    hnappar->addWidget(m_Command1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_sprListi, 1);
    layout->addWidget(m_Label1);
    layout->addWidget(m_txtAth);
    layout->addLayout(vaegiLina);
    layout->addLayout(hnappar);
    setFixedSize(fromTwips(12510), fromTwips(5265));

    setjaHam(false);

    // While a new comment is typed the grid stays where it is: moving would put the
    // row's comment and weight over what was typed.
    connect(m_sprListi, &SpreadGrid::leaveCell, this, [this](int, int, int, int newRow, bool *cancel) {
        if (m_adSkra)
            *cancel = true;
        else
            synaAthugasemd(newRow);
    });
    connect(m_sprListi, &SpreadGrid::click, this, [this](int, int row) {
        if (!m_adSkra)
            synaAthugasemd(row);
    });
    connect(m_SSCsjaeldri, &QCheckBox::toggled, this, &frmAthugasemd::SSCsjaeldri_Click);
    connect(m_cmdskra, &QPushButton::clicked, this, &frmAthugasemd::cmdskra_Click);
    connect(m_Command1, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the flag, the locked fields and the two captions together so that they cannot drift apart.
// The text and the checked weight are left for the caller to clear or reload.
void frmAthugasemd::setjaHam(bool adSkra)
{
    // While viewing, the field and the weight show the chosen comment and take nothing.
    m_adSkra = adSkra;
    m_txtAth->setReadOnly(!adSkra);
    m_vaegi0->setEnabled(adSkra);
    m_vaegi1->setEnabled(adSkra);
    m_cmdskra->setText(adSkra ? QStringLiteral("Staðfesta") : QStringLiteral("Skrá nýja"));
    m_Label1->setText(adSkra ? QStringLiteral("Skráðu athugasemd") : QStringLiteral("Athugasemd nánar"));
}

// After a failed read the grid and the hash are both empty, so a row choice finds nothing. The
// land number is stored before that, and a new comment can still be sent for it.
void frmAthugasemd::SaekjaAthugasemdir(const QString &landnr)
{
    m_landnr = landnr;
    m_sprListi->setMaxRows(0);
    m_athugasemdir.clear();
    const std::optional<QList<kr::Athugasemdalina>> linur = kr::saekjaAthugasemdalinur(landnr);
    if (!linur)
        return;
    // 0 means no current row yet, since rows start at 1. With stada 1, 0, 0 row 1 is hidden, row 2
    // is remembered and row 3 changes nothing.
    int fyrstaVirka = 0;
    m_sprListi->setRedraw(false);
    m_sprListi->setMaxRows(int(linur->size()));
    for (int r = 1; r <= int(linur->size()); ++r) {
        const kr::Athugasemdalina &a = linur->at(r - 1);
        for (int c = DDags; c <= DVirk; ++c)
            m_sprListi->setText(c, r, a.reitir.at(c - 1));
        if (a.skra.stada != 0) {
            m_sprListi->setRowHidden(r, true);
            m_SSCsjaeldri->setVisible(true);
        } else if (fyrstaVirka == 0) {
            fyrstaVirka = r;
        }
        if (a.skra.vaegi > 0)
            m_sprListi->setRowForeColor(r, kHatt);
        m_athugasemdir.insert(lykill(r), a.skra);
    }
    m_sprListi->setRedraw(true);
    if (!m_athugasemdir.isEmpty() && fyrstaVirka > 0)
        synaAthugasemd(fyrstaVirka);
}

// A row without an entry, such as 0, leaves the field as it was. A weight of 0 or less checks
// m_vaegi0, the complement of the test that colours rows blue.
void frmAthugasemd::synaAthugasemd(int row)
{
    const auto it = m_athugasemdir.constFind(lykill(row));
    if (row <= 0 || it == m_athugasemdir.constEnd())
        return;
    m_txtAth->setPlainText(it->text);
    (it->vaegi <= 0 ? m_vaegi0 : m_vaegi1)->setChecked(true);
}

void frmAthugasemd::SSCsjaeldri_Click(bool checked)
{
    bool eldri = false;
    for (int r = 1; r <= m_sprListi->maxRows(); ++r) {
        // Older rows are told by the text of column 4 here, but by stada when loading, so the two
        // must agree for a hidden row to be shown again.
        if (m_sprListi->text(DVirk, r) != QLatin1String("0")) {
            m_sprListi->setRowHidden(r, !checked);
            eldri = true;
        }
    }
    // A comment being typed stays as it is; only the rows shown change.
    if (m_adSkra)
        return;
    m_txtAth->clear();
    if (checked && eldri)
        synaAthugasemd(m_sprListi->activeRow());
}

// One button in two steps: the first press opens the field for entry, the second sends what was
// typed and goes back to viewing.
void frmAthugasemd::cmdskra_Click()
{
    if (!m_adSkra) {
        setjaHam(true);
        m_txtAth->clear();
        // What is sent is what shows: a new comment starts as normal.
        m_vaegi0->setChecked(true);
        m_txtAth->setFocus();
        return;
    }
    QString texti = m_txtAth->toPlainText();
    FjarlaegjaSemikommur(texti);
    // The field takes the text as FjarlaegjaSemikommur left it, so what stays on screen after a
    // refusal is what was sent.
    m_txtAth->setPlainText(texti);
    const bool hatt = !m_vaegi0->isChecked();
    if (SendaBeidni(kr::SKRA_ATHUGASEMD, kr::skraPayload(m_landnr, gNotandanr, texti, hatt), 1) != 0) {
        // Refused: the comment stays as typed, to be sent again or left.
        SynaSkilabod(QStringLiteral("Tókst ekki að skrá færslu"), 16);
        m_txtAth->setFocus();
        return;
    }
    // Viewing mode comes first: while m_adSkra is set, leaveCell is cancelled and
    // SSCsjaeldri_Click returns before clearing the field. Unticking then hides the older rows
    // through that slot, and the reload shows the first current comment.
    setjaHam(false);
    m_SSCsjaeldri->setChecked(false);
    SaekjaAthugasemdir(m_landnr);
}

void frmAthugasemd::Opna(const QString &landnr, const QString &birtLandnr)
{
    frmAthugasemd w(korvall::mainWindow());
    w.SaekjaAthugasemdir(landnr);
    w.setWindowTitle(w.windowTitle() + QLatin1Char(' ') + birtLandnr);
    MidjaGlugga(&w);
    w.exec();
}

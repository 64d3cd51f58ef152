/*
 * Links a unit to the properties that share it. byggjaTengipanel builds a hidden panel on the page
 * of the sprStengi grid; butTengja_Click takes the unit from the active row, loads the rows the
 * server lists for it into sprSaman and shows the panel. Double clicks then add rows from
 * sprStengi or delete them from sprSaman, and Command3_Click uploads the rows, sends the link and
 * reloads the records. The handlers share their state through the widgets: txtSameign holds the
 * unit, sprSaman the rows and the Tag of labLandnr the parcel number.
 */
#include "frmtengi.h"

#include "ansi.h"
#include "faerslur.h"
#include "frame.h"
#include "gridhelpers.h"
#include "mainhooks.h"
#include "messages.h"
#include "msgbox.h"
#include "requeststatus.h"
#include "spreadgrid.h"
#include "statusline.h"
#include "textutils.h"
#include "transactions.h"
#include "twips.h"
#include "useraction.h"
#include "wholeaction.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

using korvall::fromTwips;

namespace {

constexpr int32_t LISTA_SAMEIGNAREININGAR = 352;
constexpr int32_t TENGJA_SAMEIGN = 522;
constexpr int kButur = 250;

// A unit as the link records show it: valuation part, a separator, floor and unit.
// Nothing else may go into the requests, which carry it between ";".
const QRegularExpression &einingarform()
{
    // Built once, at the first call, and shared by the txtSameign validator and gildEining, so
    // typing and sending go by the same form. 01-0102 fits; 1-0102 fails on its one-character
    // part. The longest match is 2 + 1 + 5 = 8 characters, the same as the field's maximum length.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]{2}[-. ][A-Za-z0-9]{1,5}$"));
    return re;
}

// Needed besides the validator, because a QLineEdit validator does not stop text set from code and
// lets half-typed input stand in the field.
bool gildEining(const QString &texti)
{
    return einingarform().match(texti).hasMatch();
}

} // namespace

void frmTengi::byggjaTengipanel()
{
    // The panel gets the same parent as sprStengi, so sprStengi must exist before this runs; that
    // parent also deletes the panel and its contents.
    QWidget *flipi = sprStengi->parentWidget();
    panTengi = new QFrame(flipi);
    panTengi->setObjectName(QStringLiteral("panTengi"));
    panTengi->setFrameShape(QFrame::Panel);
    panTengi->setFrameShadow(QFrame::Raised);
    panTengi->setGeometry(fromTwips(8500), fromTwips(100), fromTwips(6600), fromTwips(4700));

    Label1 = new QLabel(QStringLiteral("Eignarhluti"), panTengi);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(fromTwips(120), fromTwips(150), fromTwips(1000), fromTwips(255));
    txtSameign = new QLineEdit(panTengi);
    txtSameign->setObjectName(QStringLiteral("txtSameign"));
    txtSameign->setGeometry(fromTwips(1200), fromTwips(120), fromTwips(1400), fromTwips(300));
    txtSameign->setToolTip(QStringLiteral("Matshluti, hæðar og einingarnúmer einingar sem tengja á"));
    txtSameign->setMaxLength(8);
    txtSameign->setValidator(new QRegularExpressionValidator(einingarform(), txtSameign));

    sprSaman = new SpreadGrid(panTengi);
    sprSaman->setObjectName(QStringLiteral("sprSaman"));
    sprSaman->setGeometry(fromTwips(120), fromTwips(540), fromTwips(6300), fromTwips(2400));
    sprSaman->setToolTip(QStringLiteral("Eignir sem eiga í einingu"));
    sprSaman->setMaxCols(3);
    sprSaman->setMaxRows(1);
    sprSaman->setColumnFormat(1, korvall::CellFormat::text(8));
    sprSaman->setColumnFormat(2, korvall::CellFormat::text(25));
    sprSaman->setColumnFormat(3, korvall::CellFormat::integer(0, 9999999));
    sprSaman->setHeadText(1, QStringLiteral("Mhl-eign."));
    sprSaman->setHeadText(2, QStringLiteral("Notkun"));
    sprSaman->setHeadText(3, QStringLiteral("Fnum"));
    sprSaman->setColWidth(1, 9);
    sprSaman->setColWidth(2, 25);
    sprSaman->setColWidth(3, 10);

    frmUppgjor = new QGroupBox(QStringLiteral("Skipti aðferð"), panTengi);
    frmUppgjor->setObjectName(QStringLiteral("frmUppgjor"));
    frmUppgjor->setGeometry(fromTwips(120), fromTwips(3100), fromTwips(4000), fromTwips(900));
    // The shared parent frmUppgjor makes the two buttons exclude each other. Neither starts
    // checked, so Command3_Click has to handle no choice.
    optAdferd_0 = new QRadioButton(QStringLiteral("Jöfn skipti"), frmUppgjor);
    optAdferd_0->setObjectName(QStringLiteral("optAdferd_0"));
    optAdferd_0->setToolTip(QStringLiteral("Jöfn eignahluteild í einingu"));
    optAdferd_0->setGeometry(fromTwips(120), fromTwips(250), fromTwips(1800), fromTwips(300));
    optAdferd_1 = new QRadioButton(QStringLiteral("Skipt eftir % í lóð"), frmUppgjor);
    optAdferd_1->setObjectName(QStringLiteral("optAdferd_1"));
    optAdferd_1->setToolTip(QStringLiteral("Einarhluteild skipt eftir stærð eigna"));
    optAdferd_1->setGeometry(fromTwips(1950), fromTwips(250), fromTwips(2000), fromTwips(300));

    Command3 = new QPushButton(QStringLiteral("Stað&festa"), panTengi);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Staðfesta tengingu milli matshluta"));
    Command3->setGeometry(fromTwips(120), fromTwips(4200), fromTwips(1215), fromTwips(375));
    Command2 = new QPushButton(QStringLiteral("&Loka"), panTengi);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Loka tengingarglugga"));
    Command2->setGeometry(fromTwips(1450), fromTwips(4200), fromTwips(1215), fromTwips(375));

    panTengi->hide();
}

void frmTengi::butTengja_Click()
{
    const int rod = qMax(1, sprStengi->activeRow());
    if (sprStengi->value(6, rod).trimmed() != QLatin1String("0")) {
        SkrifaStodulinu(QStringLiteral("Ekki leyfileg tenging"));
        return;
    }
    const QString eining = sprStengi->text(1, rod).trimmed();
    // Only a unit's form goes on into the requests.
    if (!gildEining(eining)) {
        SkrifaStodulinu(QStringLiteral("Ekki leyfileg tenging"));
        return;
    }
    // Command3_Click later reads the unit from this field, not from sprStengi, so the active row
    // may change while the panel is open.
    txtSameign->setText(eining);
    HreinsaToflu(sprSaman);
    // Leaves one blank row for sprStengi_DblClick to fill when the server lists nothing or the
    // request fails.
    sprSaman->setMaxRows(1);

    const QString landnr = labLandnr->property("Tag").toString();
    QString eign = eining;
    // Drops the separator, the third character: 01-0102 goes out as 010102.
    eign.remove(2, 1);
    if (SendaBeidni(LISTA_SAMEIGNAREININGAR, korvall::Payload().key(landnr).key(eign, Label1->text()), 40) == 0) {
        int n = 0;
        QString lina;
        while (LesaLinu(lina, 80) == 0) {
            ++n;
            sprSaman->setMaxRows(n);
            for (int d = 1; d <= 3; ++d)
                sprSaman->setText(d, n, FaSvid(lina, d));
        }
        sprSaman->setBlockLocked(1, 1, 3, sprSaman->maxRows(), true);
    }
    panTengi->show();
    panTengi->raise();
}

// Copies a row of sprStengi to the end of sprSaman while the panel is open. An addition leaves one
// blank row at the end, which the next one fills: with two listed rows the first copy goes to row
// 3 and the count becomes 4, and the second goes to row 4.
void frmTengi::sprStengi_DblClick(int, int rod)
{
    if (!panTengi->isVisible() || rod < 1)
        return;
    const QString u = sprStengi->text(1, rod);
    const QString notkun = sprStengi->text(3, rod);
    const QString fnum = sprStengi->value(6, rod);
    // A row whose cells hold a quote never goes into the quoted list.
    const bool oruggt = !u.contains(QLatin1Char('\'')) && !notkun.contains(QLatin1Char('\''))
        && !fnum.contains(QLatin1Char('\''));
    // The duplicate check looks for the first two and last four characters joined by a hyphen, so
    // 01.0102 is looked for as 01-0102.
    const QString k = u.left(2) + QLatin1Char('-') + u.right(4);
    bool til = false;
    for (int r = 1; r <= sprSaman->maxRows(); ++r)
        til = til || sprSaman->text(1, r) == k;
    const int sidasta = sprSaman->maxRows();
    if (oruggt && !u.trimmed().isEmpty() && !til && sprSaman->text(1, sidasta) != txtSameign->text()) {
        int r = sidasta;
        if (!sprSaman->text(1, r).trimmed().isEmpty()) {
            sprSaman->setMaxRows(r + 1);
            r = r + 1;
        }
        sprSaman->setText(1, r, u);
        sprSaman->setText(2, r, notkun);
        sprSaman->setText(3, r, fnum);
        sprSaman->setMaxRows(r + 1);
    }
    sprSaman->setBlockLocked(1, 1, 3, sprSaman->maxRows(), true);
}

void frmTengi::sprSaman_DblClick(int dalkur, int rod)
{
    if (rod < 1 || dalkur < 1)
        return;
    // A double click on a blank cell is ignored, which also keeps the empty row at the end from
    // being deleted.
    if (sprSaman->text(dalkur, rod).trimmed().isEmpty())
        return;
    // Deleting the row lowers the row count by one.
    sprSaman->deleteRows(rod, 1);
}

// Works in a fixed order: method and unit checked, list built, link checked, list uploaded, link
// sent. An early return leaves the panel open with its rows, so the user can correct them and try
// again.
void frmTengi::Command3_Click()
{
    QString adferd;
    if (optAdferd_0->isChecked())
        adferd = QStringLiteral("J");
    else if (optAdferd_1->isChecked())
        adferd = QStringLiteral("L");
    else {
        SkrifaStodulinu(QStringLiteral("Verður að velja aðferð!!"));
        return;
    }
    const QString eining = txtSameign->text();
    if (!gildEining(eining)) {
        SkrifaStodulinu(QStringLiteral("Ekki leyfileg tenging"));
        return;
    }

    QString listi;
    for (int r = 1; r <= sprSaman->maxRows(); ++r) {
        const QString m = sprSaman->text(1, r);
        // The first blank row ends the list; it is normally the one sprStengi_DblClick leaves at
        // the end.
        if (m.trimmed().isEmpty())
            break;
        const QString fnum = sprSaman->value(3, r);
        // Rows listed by the server did not pass the quote check in sprStengi_DblClick, so it is
        // made here too. Such a row is left out and the others still go.
        if (m.contains(QLatin1Char('\'')) || fnum.contains(QLatin1Char('\'')))
            continue;
        // A row becomes one record closed by #: 01-0102 with number 2001234 gives
        // '01','01','02','0.0','2001234'#.
        listi += QLatin1Char('\'') + m.left(2) + QStringLiteral("','") + m.mid(3, 2) + QStringLiteral("','")
            + m.right(2) + QStringLiteral("','0.0','") + fnum + QStringLiteral("'#");
    }
    if (listi.isEmpty())
        return;

    // The link is built and checked before the list goes up, so that a field it
    // refuses sends nothing at all.
    const QString landnr = labLandnr->property("Tag").toString();
    const QString heiti = Label1->text();
    const korvall::Payload beidni = korvall::Payload()
                                        .key(landnr, QStringLiteral("Landeignanúmer"))
                                        .key(eining.left(2), heiti)
                                        .key(eining.mid(3, 2), heiti)
                                        .key(eining.mid(5), heiti)
                                        .key(adferd);
    korvall::WholeAction tenging;
    if (!tenging.check(beidni).passes())
        return;

    // The list has to be up before the link request, which carries the parcel, the unit and the
    // method but not the rows.
    const korvall::Upload upp = korvall::uploadList(listi, kButur, QStringLiteral("Fasteignanúmer"));
    if (upp == korvall::Upload::NotSent)
        return;
    if (upp == korvall::Upload::Refused) {
        // The server refused a chunk: say why before stopping. Held back, or refused in
        // the result field: the wire tells the refusal by its cause, never as SQL code
        // -1 or 0.
        if (!korvall::useraction::lastBlocked() && korvall::lastRequestFailed())
            SynaKodaskilabod(105);
        return;
    }

    const int32_t n = tenging.send(TENGJA_SAMEIGN, beidni, 0);
    if (n != 0) {
        korvall::beep();
        SkrifaStodulinu(QStringLiteral("Tenging mistókst!!!(") + QString::number(n) + QLatin1Char(')'));
        return;
    }
    SaekjaTengifaerslur(labHeiti->text(), landnr, labLandnr->text());
    panTengi->hide();
}

void frmTengi::Command2_Click()
{
    panTengi->hide();
}

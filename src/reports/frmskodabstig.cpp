/*
 * Asks for a span of building years, a kind of housing and two stages, and turns the server's
 * reply into a printed report or a workbook. Both buttons take the same path: hefja locks the
 * window, saekja sends the request and reads the whole reply, the rows are built with events let
 * through, and ljuka unlocks. Those events can close the window, which deletes itself on closing,
 * so each handler watches a guarded pointer and stops at once when it is empty. One window at a
 * time is kept, and Birta reuses it.
 */
#include "frmskodabstig.h"

#include "faerslur.h"
#include "frame.h"
#include "frmskodun.h"
#include "frmskyrslur.h"
#include "kodalisti.h"
#include "msgbox.h"
#include "numberedit.h"
#include "nyvinnubok.h"
#include "statusline.h"
#include "stigskyrslur.h"
#include "twips.h"
#include "windowhelpers.h"
#include "workbookwriter.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using korvall::fromTwips;
namespace kr = korvall::reports;

namespace {

QPointer<frmSkodaBstig> &skodaBstigWindow()
{
    // The window deletes itself on closing; the QPointer then turns null, and that is how Birta
    // knows to build a new one.
    static QPointer<frmSkodaBstig> window;
    return window;
}

void placeSkodaBstig(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    placeSkodaBstig(l, left, top, width, 255);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, int left)
{
    // The three buttons share a top, width and height and differ in the left edge: 120, 1620 and
    // 3120. The last ends at 4335, inside the window's 4500.
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    placeSkodaBstig(b, left, 2520, 1215, 375);
    return b;
}

QString skodaBstigNotandi()
{
    // The user's text is taken from the main window's "panNot" widget through its "text" property.
    // Without a main window, that widget or that property the result is an empty string, and the
    // report line is printed without it.
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QStringLiteral("panNot")) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

} // namespace

void frmSkodaBstig::Birta()
{
    frmSkodaBstig *w = skodaBstigWindow();
    if (!w) {
        w = new frmSkodaBstig(korvall::mainWindow());
        // Stored before Form_Load runs, so a Birta reached while it loads finds this window and
        // does not build a second. Form_Load runs only for a new window; one already open keeps
        // what the user entered.
        skodaBstigWindow() = w;
        w->Form_Load();
    }
    w->show();
    MidjaGlugga(w);
    w->raise();
    w->activateWindow();
}

frmSkodaBstig *frmSkodaBstig::loaded()
{
    return skodaBstigWindow();
}

void frmSkodaBstig::unloadWindow()
{
    // Deletes at once, unlike close(). With no window loaded the pointer is null and delete does
    // nothing.
    delete skodaBstigWindow().data();
}

frmSkodaBstig::frmSkodaBstig(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmSkodaBstig"));
    setWindowTitle(QStringLiteral("Skoða stöðu byggingarstigs í LF"));
    // Closing destroys the window, so code that lets events run must check that it still exists
    // before touching a member.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(fromTwips(4500), fromTwips(3060));

    m_Label1 = label(this, "Label1", QStringLiteral("Byggingarár"), 120, 120, 1500);
    m_Label2 = label(this, "Label2", QStringLiteral("Frá"), 120, 450, 450);
    m_ArFra = new korvall::NumberEdit(this);
    m_ArFra->setForm(kr::arFraField().form);
    m_ArFra->setObjectName(QStringLiteral("ArFra"));
    placeSkodaBstig(m_ArFra, 600, 420, 900, 315);
    m_Label3 = label(this, "Label3", QStringLiteral("Til"), 1680, 450, 450);
    m_ArTil = new korvall::NumberEdit(this);
    m_ArTil->setForm(kr::arTilField().form);
    m_ArTil->setObjectName(QStringLiteral("ArTil"));
    placeSkodaBstig(m_ArTil, 2160, 420, 900, 315);

    m_optgerd[0] = new QRadioButton(QStringLiteral("Íbúðarhúsnæði"), this);
    m_optgerd[0]->setObjectName(QStringLiteral("optgerd_0"));
    m_optgerd[0]->setToolTip(QStringLiteral("Hakið við hér ef prenta út lista yfir íbúðarhúsnæði"));
    placeSkodaBstig(m_optgerd[0], 120, 900, 2000, 285);
    m_optgerd[1] = new QRadioButton(QStringLiteral("Atvinnuhúsnæði"), this);
    m_optgerd[1]->setObjectName(QStringLiteral("optgerd_1"));
    m_optgerd[1]->setToolTip(QStringLiteral("Hakið við hér ef prenta á út lista yfir atvinnuhúsnæði"));
    placeSkodaBstig(m_optgerd[1], 2280, 900, 2000, 285);
    // Radio buttons under one parent exclude each other, so with one checked from the start there
    // is always a choice, and saekja needs to read only the first.
    m_optgerd[0]->setChecked(true);

    m_Label4 = label(this, "Label4", QStringLiteral("Byggingarstig"), 120, 1380, 1300);
    m_coBstig = new QComboBox(this);
    m_coBstig->setObjectName(QStringLiteral("coBstig"));
    placeSkodaBstig(m_coBstig, 1500, 1350, 2880, 315);
    m_Label5 = label(this, "Label5", QStringLiteral("Matstig"), 120, 1830, 1300);
    m_coMstig = new QComboBox(this);
    m_coMstig->setObjectName(QStringLiteral("coMstig"));
    placeSkodaBstig(m_coMstig, 1500, 1800, 2880, 315);

    m_cmdSkoda = button(this, "cmdSkoda", QStringLiteral("&Skoða"), 120);
    m_cmdExcel = button(this, "cmdExcel", QStringLiteral("Excel"), 1620);
    m_cmdExcel->setToolTip(QStringLiteral("Setur niðurstöðuna í excel."));
    m_cmdTilbaka = button(this, "cmdTilbaka", QStringLiteral("&Til baka"), 3120);

    connect(m_cmdSkoda, &QPushButton::clicked, this, [this] { cmdSkoda_Click(); });
    connect(m_cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    connect(m_cmdTilbaka, &QPushButton::clicked, this, [this] { close(); });
}

frmSkodaBstig::~frmSkodaBstig() = default;

void frmSkodaBstig::Form_Load()
{
    // A failed fetch is told but does not stop the loading; the window opens with whatever the
    // list holds.
    if (!FyllaKodalista(m_coBstig, Kodatafla::BSTIG2, 2, 1))
        SynaSkilabod(QStringLiteral("Tókst ekki að sækja byggingarstig"), 48);
    FyllaByggingarstig(m_coMstig);
    // Nothing chosen until the user chooses: both stages go as blanks.
    m_coBstig->setCurrentIndex(m_coBstig->count() > 0 ? 0 : -1);
    // With index -1 currentText() is empty, so saekja sends an empty matstig until the user picks
    // one.
    m_coMstig->setCurrentIndex(-1);
    const int ar = QDate::currentDate().year();
    // The years start as last year to this year: opened in 2024, the window offers 2023 to 2024.
    m_ArTil->setValue(ar);
    m_ArFra->setValue(ar - 1);
}

void frmSkodaBstig::hefja()
{
    // The flag backs up the disabled buttons: both handlers test it first, since a click can
    // arrive through processEvents while rows are being built. Each hefja needs a ljuka on the
    // paths where the window still lives.
    m_lesur = true;
    m_cmdSkoda->setEnabled(false);
    m_cmdExcel->setEnabled(false);
    SetjaStundaglas(this);
    SkrifaStodulinu(QString());
}

void frmSkodaBstig::ljuka()
{
    m_cmdSkoda->setEnabled(true);
    m_cmdExcel->setEnabled(true);
    m_lesur = false;
    FelaStundaglas(this);
}

// Sends the window's choices and appends the reply's lines to linur, which the caller passes in
// empty. False means the request did not go through, and the user has then been told. A reply
// without lines still returns true, so both callers test for no rows themselves.
bool frmSkodaBstig::saekja(QStringList &linur)
{
    kr::StoduVal val;
    val.notandi = gNotandanr;
    val.ibudir = m_optgerd[0]->isChecked();
    val.svaedi = gValinSvfn;
    val.arFra = m_ArFra->text();
    val.arTil = m_ArTil->text();
    // The stages go as the text the boxes show, not as an index.
    val.bstig = m_coBstig->currentText();
    val.mstig = m_coMstig->currentText();
    if (const korvall::SendResult r = SendaBeidni(SKYRSLA_BYGGINGARSTIGA, kr::byggingarstigaBeidni(val), gListaflagg);
        r != 0) {
        // A refused year was named already.
        if (!r.fieldRefused())
            SynaSkilabod(kr::kEkkertFannst);
        return false;
    }
    // The whole reply is read before the window system gets a turn, so that nothing
    // another window asks of the link meanwhile can come between its lines.
    QString lina;
    while (LesaLinu(lina, 256) == 0)
        linur << lina;
    SkrifaStodulinu(QStringLiteral("Prenta lista"));
    return true;
}

void frmSkodaBstig::cmdSkoda_Click()
{
    if (m_lesur)
        return;
    // Taken before the first event can run; it turns null if the window is deleted during the
    // loop.
    QPointer<frmSkodaBstig> self(this);
    hefja();
    QStringList linur;
    if (saekja(linur)) {
        QList<korvall::ReportRow> rodir;
        for (const QString &lina : std::as_const(linur)) {
            rodir << kr::stoduRod(lina);
            QApplication::processEvents();
            // The window can be gone after the events, so the handler leaves without ljuka, which
            // would touch its members. The preview is not begun until all rows are built, so
            // stopping here leaves it as it was.
            if (!self)
                return;
        }
        if (rodir.isEmpty()) {
            // The preview keeps what it showed.
            SkrifaStodulinu(QString());
            SynaSkilabod(kr::kEkkertFannst);
        } else {
            frmskyrslur &w = byrjaStigskyrslu(kr::kStadaGluggi, kr::kStadaGluggi);
            korvall::ReportDocument &d = w.VSskyrsla();
            d.addTable(kr::kStadaSnid, kr::stoduHaus(), rodir, QColor(255, 255, 0), std::nullopt, true);
            // The table is ended before the page blocks are drawn.
            d.endTable();
            frmskyrslur::PageBlock block;
            block.title = kr::kStadaTitill;
            block.keeperRow = 1;
            block.format = QStringLiteral("8500|+>1150|+>1250;");
            block.thirdRowLead =
                m_optgerd[0]->isChecked() ? QStringLiteral("Íbúðarhúsnæði") : QStringLiteral("Atvinnuhúsnæði");
            // An empty first cell pushes the user's text to the right. Its width of 2400 equals
            // the 1150 and 1250 of the block's format together, so it spans both of those columns.
            block.lines.append({QStringLiteral("8500|+>2400;"), {QString(), skodaBstigNotandi()}});
            w.drawPageBlocks(block, QDateTime::currentDateTime());
            w.Show();
            SkrifaStodulinu(QStringLiteral("Prentun lokið"));
        }
    }
    ljuka();
}

void frmSkodaBstig::cmdExcel_Click()
{
    if (m_lesur)
        return;
    QPointer<frmSkodaBstig> self(this);
    hefja();
    QStringList linur;
    if (saekja(linur)) {
        korvall::WorkbookWriter bok;
        const int blad = bok.addSheet(kr::kStadaBlad);
        // Row 2 is kept for the headings. r is raised before each record is written, so the first
        // lands in row 3 and r - 2 counts the records: five lines end with r = 7.
        int r = 2;
        for (const QString &lina : std::as_const(linur)) {
            ++r;
            const QStringList reitir = kr::stoduBokarRod(lina);
            // The land number, the name, the part number (01 keeps its zero) and the
            // text as texts; the stages and the rest as the spreadsheet takes a value.
            for (int c = 0; c < reitir.size(); ++c) {
                // c counts from 0 and the sheet from 1, so this covers sheet columns 1 to 4.
                if (c < 4)
                    bok.setText(blad, r, c + 1, reitir.at(c));
                else
                    bok.setTypedText(blad, r, c + 1, reitir.at(c));
            }
            SkrifaStodulinu(QStringLiteral("Prenta lista  (færsla %1)").arg(r - 2));
            QApplication::processEvents();
            // As in cmdSkoda_Click, a deleted window ends the work here, before any file is
            // written.
            if (!self)
                return;
        }
        // r is still 2 when the reply had no lines; then no path is asked for and no workbook
        // saved. The headings can come after the records because each cell is addressed by row and
        // column.
        if (r > 2) {
            const QStringList haus = kr::stoduBokarHaus();
            for (int c = 0; c < haus.size(); ++c)
                bok.setText(blad, 2, c + 1, haus.at(c));
            bok.setColumnWidth(blad, 2, 30);
            bok.setColumnWidth(blad, 4, 30);
            const QString slod = korvall::nyVinnubokarslod(kr::kStadaBlad);
            // An empty path skips the save and gives the same message as a failed one.
            if (slod.isEmpty() || !bok.save(slod)) {
                SkrifaStodulinu(QString());
                SynaSkilabod(QStringLiteral("Ekki tókst að skrifa vinnubókina ") + slod, 48);
            } else {
                korvall::opnaIForriti(slod, this);
            }
        } else {
            SynaSkilabod(kr::kEkkertFannst);
            SkrifaStodulinu(QStringLiteral("Prentun lokið"));
        }
    }
    // Reached after a refused request, an empty reply, a failed save and a finished workbook
    // alike, so the buttons come back in each case.
    ljuka();
}

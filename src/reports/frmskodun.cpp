/*
 * Shows a small window where a period is chosen, and prints the building-stage changes of that
 * period in the report preview. The print button first checks the two dates, then sends the
 * request, and a preview is prepared when the send succeeds. Reply lines are then read one at a
 * time into table rows, the table is closed, the page block is drawn and the preview is shown. The
 * preview is shared with other reports, so byrjaStigskyrslu has to reset it and open a table
 * before the first row is added. One guarded pointer holds the window's single instance.
 */
#include "frmskodun.h"

#include "dateedit.h"
#include "dagatal.h"
#include "faerslur.h"
#include "frame.h"
#include "frmskyrslur.h"
#include "msgbox.h"
#include "statusline.h"
#include "stigskyrslur.h"
#include "subwindow.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using korvall::fromTwips;
namespace kr = korvall::reports;

namespace {

// The guarded pointer turns null by itself when the window is destroyed, so a later Birta builds a
// new one instead of touching a dead object. It is returned by reference so that Birta can store
// the new window in it.
QPointer<frmskodun> &skodunWindow()
{
    static QPointer<frmskodun> window;
    return window;
}

// Position and size are in twips and relative to the parent of w; the controls inside Frame1
// therefore count from the corner of the group box, not of the window.
void placeSkodun(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height));
}

// The caption of the main window's user panel: the acting user's name.
QString skodunNotandi()
{
    // Gives an empty text when the main window or its panNot panel is not there; the page block
    // then has an empty cell in place of the name. The caption is read as a property by name, so
    // the panel's class need not be known here.
    QWidget *adal = korvall::mainWindow();
    QWidget *panel = adal ? adal->findChild<QWidget *>(QStringLiteral("panNot")) : nullptr;
    return panel ? panel->property("text").toString() : QString();
}

} // namespace

void frmskodun::Birta()
{
    // A window already loaded is reused, so it keeps the dates and the check mark it had.
    frmskodun *w = skodunWindow();
    if (!w) {
        w = new frmskodun;
        skodunWindow() = w;
        korvall::addFixedSubWindow(w, QStringLiteral("frmskodunFrame"), {}, Qt::WindowCloseButtonHint);
    }
    // Inside a workspace frame it is the frame that must be shown; without one the window is shown
    // by itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        korvall::showSubWindow(sub);
    else
        w->show();
    MidjaGlugga(w);
    w->raise();
}

// Null while no window is loaded.
frmskodun *frmskodun::loaded()
{
    return skodunWindow();
}

void frmskodun::unloadWindow()
{
    // The frame goes together with the window, and nothing happens when none is loaded.
    if (frmskodun *w = skodunWindow())
        korvall::deleteWithFrame(w);
}

frmskodun::frmskodun(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmskodun"));
    setWindowTitle(QStringLiteral("Skoða breytingar á byggingarstigi"));
    setFixedSize(fromTwips(4380), fromTwips(2460));

    m_Frame1 = new QGroupBox(QStringLiteral("Tímabil"), this);
    m_Frame1->setObjectName(QStringLiteral("Frame1"));
    // Leaves 120 twips free at the left, right and bottom and 60 at the top: 120 + 4140 + 120 =
    // 4380 wide and 60 + 2280 + 120 = 2460 high, the size of the window. Change the two sizes
    // together.
    placeSkodun(m_Frame1, 120, 60, 4140, 2280);

    m_Label1 = new QLabel(QStringLiteral("Frá:"), m_Frame1);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    placeSkodun(m_Label1, 240, 360, 600, 285);
    m_fpDagFra = new korvall::DateEdit(m_Frame1);
    m_fpDagFra->setObjectName(QStringLiteral("fpDagFra"));
    m_fpDagFra->setToolTip(QStringLiteral("Veldu frá hvaða dagsetningu á að leita"));
    placeSkodun(m_fpDagFra, 900, 330, 1500, 315);

    m_Label2 = new QLabel(QStringLiteral("Til:"), m_Frame1);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    placeSkodun(m_Label2, 240, 780, 600, 285);
    m_fpDagTil = new korvall::DateEdit(m_Frame1);
    m_fpDagTil->setObjectName(QStringLiteral("fpDagTil"));
    m_fpDagTil->setToolTip(QStringLiteral("Veldu til hvaða dagsetningar á að leita"));
    placeSkodun(m_fpDagTil, 900, 750, 1500, 315);

    // The fields show "DD/MM/YYYY" and start at today; the texts go to the server
    // and onto the page as shown.
    for (korvall::DateEdit *dags : {m_fpDagFra, m_fpDagTil}) {
        // The sign between day, month and year as the request declares its dates.
        dags->setDateSign(kr::dagFraField().form.pattern().at(2));
        // With today in both fields the period check passes at once, because equal dates are
        // allowed.
        dags->setDate(QDate::currentDate());
        korvall::setjaIslenskDagatal(dags);
    }

    m_chksaga = new QCheckBox(QStringLiteral("Nota sögufærslur"), m_Frame1);
    m_chksaga->setObjectName(QStringLiteral("chksaga"));
    placeSkodun(m_chksaga, 240, 1200, 2400, 285);

    m_cmdPrenta = new QPushButton(QStringLiteral("&Skoða"), m_Frame1);
    m_cmdPrenta->setObjectName(QStringLiteral("cmdPrenta"));
    m_cmdPrenta->setToolTip(QStringLiteral("Prentar út listann"));
    placeSkodun(m_cmdPrenta, 240, 1680, 1500, 405);
    m_cmdHaetta = new QPushButton(QStringLiteral("&Til baka"), m_Frame1);
    m_cmdHaetta->setObjectName(QStringLiteral("cmdHaetta"));
    placeSkodun(m_cmdHaetta, 2400, 1680, 1500, 405);

    connect(m_cmdPrenta, &QPushButton::clicked, this, [this] { cmdPrenta_Click(); });
    connect(m_cmdHaetta, &QPushButton::clicked, this, [this] { korvall::closeWithFrame(this); });
}

frmskodun::~frmskodun() = default;

void frmskodun::keyPressEvent(QKeyEvent *event)
{
    // "&Til baka" is the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, so Escape closes the window by the same path as a click. The
        // event is accepted so that it does not travel on to the parent.
        m_cmdHaetta->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmskodun::cmdPrenta_Click()
{
    // Compared as dates (a text comparison would put 02/01 after 01/12); a field
    // without a whole date cannot bound the period either.
    const QDate fra = m_fpDagFra->date();
    const QDate til = m_fpDagTil->date();
    // Equal dates pass and give a period of one day. Validity is tested before the order, since a
    // missing date has no meaningful place in the comparison.
    if (!fra.isValid() || !til.isValid() || fra > til) {
        SynaSkilabod(QStringLiteral("Til og frá dagsetningar ekki réttar. Vinsamlegast athugið."), 0,
                     QStringLiteral("Villa í dagsetningu"));
        return;
    }
    PrentaStigbreytingar();
}

// Does not check the period itself; cmdPrenta_Click does that before calling. There is no early
// return, so both outcomes reach the lines at the end that enable the button and take the
// hourglass away; a new exit must do the same.
void frmskodun::PrentaStigbreytingar()
{
    SetjaStundaglas(this);
    // Nothing here yields to the window system, but a second run must not start
    // while this one reads its reply.
    m_cmdPrenta->setEnabled(false);
    // Read once, because the request, the column layout, the heading and the rows must agree on
    // whether history records are included.
    const bool saga = m_chksaga->isChecked();
    const QString fra = m_fpDagFra->text();
    const QString til = m_fpDagTil->text();
    if (const korvall::SendResult r =
            SendaBeidni(SKYRSLA_STIGBREYTINGA, kr::stigbreytingaBeidni(gNotandanr, fra, til, saga), gListaflagg);
        r != 0) {
        // A refused date was named already.
        if (!r.fieldRefused())
            SynaSkilabod(kr::kEkkertFannst);
    } else {
        SkrifaStodulinu(QStringLiteral("Prenta lista"));
        // Prepared only after a successful send, so a failed one leaves the report already in the
        // preview as it was.
        frmskyrslur &w = byrjaStigskyrslu(kr::kBreyttTitill, kr::kBreyttVerk);
        korvall::ReportDocument &d = w.VSskyrsla();

        const QString snid = kr::stigbreytingaSnid(saga);
        const korvall::ReportRow haus = kr::stigbreytingaHaus(saga);
        QString lina;
        // Runs as long as LesaLinu gives 0. Each reply line becomes one row, added with the same
        // layout and heading.
        while (LesaLinu(lina, 1024) == 0)
            d.addTable(snid, haus, {kr::stigbreytingaRod(lina, saga)}, QColor(255, 255, 0), std::nullopt, true);

        // One date and time for every page.
        const QDateTime prentad = QDateTime::currentDateTime();
        // Closes the table that byrjaStigskyrslu began; the page blocks are drawn outside it.
        d.endTable();
        frmskyrslur::PageBlock block;
        block.title = kr::kBreyttTitill;
        block.keeperRow = 1;
        block.format = QStringLiteral("8500|+>1150|+>1250;");
        // Two cells for the two columns of the format. From 01/02/2024 to 15/02/2024 the first
        // reads "Tímabil 01/02/2024 til 15/02/2024"; the second is the user's name.
        block.lines.append({QStringLiteral("8500|+>2400;"),
                            {QStringLiteral("Tímabil ") + fra + QStringLiteral(" til ") + til, skodunNotandi()}});
        w.drawPageBlocks(block, prentad);
        w.Show();
        SkrifaStodulinu(QStringLiteral("Prentun lokið"));
    }
    m_cmdPrenta->setEnabled(true);
    FelaStundaglas(this);
}

frmskyrslur &byrjaStigskyrslu(const QString &caption, const QString &docName)
{
    // The preview is one shared instance, so settings left by an earlier report are overwritten
    // here instead of being assumed.
    frmskyrslur &w = *frmskyrslur::instance();
    korvall::ReportDocument &d = w.VSskyrsla();
    w.setWindowTitle(caption);
    d.setOrientation(0);
    // The window keeps its own copy of the top margin beside the document's; both get 1000 and
    // must be changed together.
    w.sMarginTop = 1000;
    w.sAukalinur = 0;
    d.setMarginTop(1000);
    w.sMarginLeft = 400;
    // The PDF is named after this report's caption, nothing another report left.
    w.hreinsaFyrriSkyrslu();
    // The earlier report is cleared before the document starts, and the table is begun last, after
    // font and alignment are set. The caller adds its rows and must end the table.
    d.startDoc();
    d.setIndentLeft(0);
    d.setIndentFirst(0);
    // Without a configured fixed-pitch font, Courier New is used.
    d.setFontName(gFixfont.isEmpty() ? QStringLiteral("Courier New") : gFixfont);
    d.setFontSize(10);
    d.setFontBold(false);
    d.setFontItalic(false);
    d.setTextAlign(0);
    d.setPaperSize(9);
    d.setTableBorder(0);
    d.setDocName(docName);
    d.beginTable();
    return w;
}

/*
 * Sets up what the search windows need in a test and acts on modal windows while the test itself
 * is blocked inside them. SetUp opens the link, builds a main window with its workspace, lays the
 * base server rules and then loads the parcel list. TearDown unloads that list while its main
 * window still stands, and clears the globals that would otherwise carry over to the next test.
 */
#include "searchfixture.h"

#include "frmleit.h"
#include "frmvheiti.h"
#include "frmvland.h"
#include "messages.h"
#include "opidform.h"
#include "spreadgrid.h"
#include "windowhelpers.h"

namespace korvall::test {

void pressEnter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

WhenModalShows::WhenModalShows(const char *className, Act act) : m_class(className), m_act(std::move(act))
{
    m_timer.setInterval(5);
    // The timer also ticks inside a modal window's own event loop, so the act runs although the
    // code that opened the window has not yet returned.
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last || !w->inherits(m_class.constData()) || !w->isVisible())
            return;
        // Noted before the act runs: an act that spins the event loop lets the timer tick again,
        // and the same window must not be acted on twice.
        m_last = w;
        ++m_shown;
        m_act(*w);
    });
    m_timer.start();
}

WhenModalShows::~WhenModalShows()
{
    m_timer.stop();
    // A window the test left open would hang the caller: close it.
    if (QWidget *w = QApplication::activeModalWidget())
        if (w->inherits(m_class.constData()))
            w->close();
}

void SearchTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gValinSvfn = QStringLiteral("9100*");
    gNotandanr = 2001;
    boxes = std::make_unique<BoxAnswers>();
    main = std::make_unique<QMainWindow>();
    mdi = new QMdiArea(main.get());
    main->setCentralWidget(mdi);
    cmbSveit = new QComboBox(main.get());
    cmbSveit->setObjectName(QStringLiteral("cmbSveit"));
    mnuSiur = new QAction(QStringLiteral("Síur"), main.get());
    mnuSiur->setObjectName(QStringLiteral("mnuSiur"));
    main->addAction(mnuSiur);
    main->resize(1000, 700);
    korvall::setMdiArea(mdi);
    main->show();
    // The database switch and the rights checks answer as the register does.
    server.on(109).prefix().result(0);
    server.on(114).prefix().result(1);
    // The list window loads (its period list) before the searches fill it.
    server.on(315, QStringLiteral("TIMABIL;")).reply({QStringLiteral("1;Ein vika;"), QStringLiteral("2;Einn mánuður;")});
    frmVLand::instance();
}

void SearchTest::TearDown()
{
    gOpidForm = nullptr;
    gSamrunaListi = nullptr;
    frmVLand::unloadWindow();
    korvall::setMdiArea(nullptr);
    main.reset();
    // Carries out pending deleteLater calls now, since no event loop need run before the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

QStringList SearchTest::rows(const korvall::SpreadGrid *grid, std::initializer_list<int> cols)
{
    QStringList out;
    for (int r = 1; r <= grid->maxRows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid->text(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList SearchTest::requests() const
{
    QStringList out;
    // The tab ends the code, so a longer code that begins with 114 is kept.
    for (const QString &line : server.requestLines())
        if (!line.startsWith(QLatin1String("114\t")))
            out << line;
    return out;
}

} // namespace korvall::test

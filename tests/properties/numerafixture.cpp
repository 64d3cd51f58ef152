/*
 * Brings up and clears away the process-wide state that the allocation tests share, on top of the
 * link fixture. SetUp opens the link before it sets the globals and shows the main window;
 * TearDown drops both windows before it calls the base class. kallari() builds the calling window
 * on first use and publishes it through gOpidForm.
 */
#include "numerafixture.h"

#include "dud.h"
#include "faerslur.h"
#include "mainhooks.h"
#include "opidform.h"
#include "sharedstate.h"
#include "statusline.h"

#include <QApplication>
#include <QLabel>

namespace numerar {

NumeraProf::NumeraProf() = default;
NumeraProf::~NumeraProf() = default;

void NumeraProf::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    gMaBreyta = 1;
    gMaBreytaGognum = 1;
    gDateSign = QStringLiteral(".");
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    dud = std::make_unique<Dud>();
    dud->panNot()->setText(kNotandi);
    dud->show();
    QApplication::setActiveWindow(dud.get());
    korvall::setMainWindowHooks(dud.get());
}

void NumeraProf::TearDown()
{
    gOpidForm = nullptr;
    m_kallari.reset();
    korvall::setMainWindowHooks(nullptr);
    dud.reset();
    // Objects given to deleteLater() would otherwise wait for an event loop, so their pending
    // deletions are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gPrentari.clear();
    gPropfont.clear();
    gFixfont.clear();
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

QStringList NumeraProf::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

void NumeraProf::settle()
{
    QCoreApplication::processEvents();
}

Kallari &NumeraProf::kallari()
{
    if (!m_kallari) {
        m_kallari = std::make_unique<Kallari>();
        gOpidForm = m_kallari.get();
    }
    return *m_kallari;
}

} // namespace numerar

/*
 * Prepares the link, the acting user and the door table for the error-check tests, and gives them
 * readers of the list window that tolerate its absence. SetUp copies the doors before
 * registerDoors changes them, and TearDown puts the copy back once the windows are gone. The
 * readers ask frmVilla::loaded() afresh at each call, so they follow a window that was closed or
 * opened again.
 */
#include "errorcheckfixture.h"

#include "faerslur.h"
#include "frmflokkar.h"
#include "frmvilla.h"
#include "sharedstate.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

namespace delivery_test {

QStringList flokkalinur()
{
    return {QStringLiteral("20;Eignaskipti;20;-1;"), QStringLiteral("ESK;Eignaskiptayfirlýsing;21;1;"),
            QStringLiteral("SAF;Samruni fasteigna;22;1;"), QStringLiteral("30;Mat;30;-1;"),
            QStringLiteral("MAT;Endurmat;31;1;")};
}

void DeliveryTest::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    m_saved = korvall::delivery::doors();
    korvall::delivery::registerDoors();
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    SkrifaStodulinu(QString());
}

void DeliveryTest::TearDown()
{
    frmVilla::unloadWindow();
    frmFlokkar::unloadWindow();
    // Deletions posted by the unloading are carried out here, while the registered doors and the
    // box answers still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    korvall::delivery::doors() = m_saved;
    boxes.reset();
    SkrifaStodulinu(QString());
    LinkTest::TearDown();
}

frmVilla *DeliveryTest::villa() const
{
    return frmVilla::loaded();
}

QPushButton *DeliveryTest::hnappur(int index) const
{
    // Null when no list is loaded, so a caller checks before clicking.
    return villa() ? villa()->butBod(index) : nullptr;
}

QStringList DeliveryTest::linur() const
{
    QStringList out;
    if (villa())
        for (int i = 0; i < villa()->Lstvilla()->count(); ++i)
            out << villa()->Lstvilla()->item(i)->text();
    return out;
}

QStringList DeliveryTest::lyklar() const
{
    QStringList out;
    if (villa())
        for (int i = 0; i < villa()->fjoldi(); ++i)
            out << villa()->lykill(i);
    return out;
}

QList<int> DeliveryTest::kodar() const
{
    return server.requestCodes();
}

QStringList DeliveryTest::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

} // namespace delivery_test

/*
 * Scripts the fake server's answers and plays the user's keyboard for the owner dialog's tests.
 * The server helpers only lay down rules, so they are called before the action that sends the
 * request. A dialog is either made by opna, kept in a guarded pointer and deleted in TearDown, or
 * opened modally by the code under test and found by opinn. Typing goes to whatever has the focus,
 * so the window must be active first, which virkja sees to.
 */
#include "test_ownerdialogfixture.h"

#include "eigendastada.h"
#include "faerslur.h"
#include "inseig.h"
#include "spreadgrid.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace eigandi {

void OwnerDialog::SetUp()
{
    Overview::SetUp();
    gAdgangsnr = 5;
}

void OwnerDialog::TearDown()
{
    delete dialog.data();
    Overview::TearDown();
}

void OwnerDialog::rettindi(int svar)
{
    // The key is read now, not when the request comes: set gEigandaLykill before calling this.
    server.on(114, "5;KORVALL;STADFESTA_STOFNHLUTA;L;" + gEigandaLykill + ";").result(svar);
}

void OwnerDialog::eigendurISkra(const QString &lykill, int svar, int sql)
{
    server.on(288, lykill + ";5;").result(svar).sql(sql);
}

void OwnerDialog::nafn(const QString &kennitala, const QString &nafn)
{
    if (nafn.isEmpty())
        server.on(153, kennitala).sql(100);
    else
        server.on(153, kennitala).reply({nafn});
}

void OwnerDialog::hlutasumma(const QString &lykill, const QString &lina)
{
    // "2301501" has seven characters and goes to 196, "100230" has six and goes to 197.
    server.on(lykill.trimmed().size() == 7 ? 196 : 197, lykill).reply({lina});
}

InsEig *OwnerDialog::opna()
{
    // The pointer holds only the latest dialog, so a test opening several deletes each before the
    // next.
    dialog = new InsEig;
    dialog->nyrEigandi();
    dialog->show();
    virkja(dialog);
    return dialog;
}

void OwnerDialog::nyrEigandi(int result)
{
    gEigandaHamur = 2;
    gFastanumer = kFastanumer;
    gEigandaLykill = "2301502";
    rettindi(0);
    // The name holds the record's own separator on purpose. Below, 100 - 75 leaves 25 to register.
    nafn(kKennitala, "Nýr;Eigandi;ehf");
    hlutasumma(kFastanumer, "100,0000;40,0000;75,0000");
    server.on(552).prefix().result(result);
    opna();
    boxes->answer(6);
}

void OwnerDialog::virkja(QWidget *w)
{
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != w) {
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
}

InsEig *OwnerDialog::opinn() const
{
    if (dialog)
        return dialog;
    // Null when the modal window on top is something else, such as a message box.
    return qobject_cast<InsEig *>(QApplication::activeModalWidget());
}

QString OwnerDialog::texti(const char *reitur) const
{
    InsEig *d = opinn();
    auto *e = d ? d->findChild<QLineEdit *>(QLatin1String(reitur)) : nullptr;
    return e ? e->text() : QStringLiteral("<no field>");
}

void OwnerDialog::skraAlla(const QString &numer, const QString &kennitala, const QString &hlutur)
{
    slaInn("PICeignr", numer);
    lykill(Qt::Key_Return);
    slaInn("PICkt", kennitala);
    lykill(Qt::Key_Return);
    if (!hlutur.isEmpty())
        slaInn("PICepros", hlutur);
    lykill(Qt::Key_Return);
    lykill(Qt::Key_Return);
}

QString OwnerDialog::fokus() const
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void OwnerDialog::slaInn(const char *reitur, const QString &texti)
{
    QWidget *w = QApplication::focusWidget();
    // A failed assertion leaves only this function; the caller goes on typing.
    ASSERT_TRUE(w && w->objectName() == QLatin1String(reitur)) << "focus is on " << fokus().toStdString();
    auto *e = qobject_cast<QLineEdit *>(w);
    e->selectAll();
    e->del();
    e->home(false);
    korvall::test::typeText(e, texti);
}

void OwnerDialog::lykill(Qt::Key k)
{
    QWidget *w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    // Guarded, since the key may close and delete the window.
    QPointer<QWidget> top = w->window();
    QTest::keyClick(w, k);
    QCoreApplication::processEvents();
    // A message box shown meanwhile gave the activation away; the window gets it back
    // when the box closes, as on the desktop.
    if (top && top->isVisible())
        virkja(top);
}

void OwnerDialog::fara(const char *til)
{
    QWidget *top = QApplication::activeWindow();
    ASSERT_NE(top, nullptr);
    auto *w = top->findChild<QWidget *>(QLatin1String(til));
    ASSERT_NE(w, nullptr);
    // Only the focus moves, no click is sent, so a button named here is not pressed.
    w->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    if (top->isVisible())
        virkja(top);
}

QColor OwnerDialog::litur(int rod) const
{
    const QColor c = grid()->foreColor(1, rod);
    for (int col = 2; col <= 18; ++col)
        if (grid()->foreColor(col, rod) != c)
            return QColor();
    return c;
}

} // namespace eigandi

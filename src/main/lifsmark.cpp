// The idle pulse and the end of an ordinary run.
#include "dud.h"

#include "databaseowner.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "mainhooks.h"
#include "msgbox.h"
#include "textutils.h"
#include "usersettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <exception>

void Dud::adgerdarleysi_Timer()
{
    if (gPuls == 0) {
        // The next request switches the timer on again.
        m_adgerdarleysi.stop();
        return;
    }
    ++gBidTeljari;
    if (gBidTeljari >= gPuls) {
        // The pulse is the link's own: it reads no database and moves the link nowhere.
        const korvall::DatabaseStep step("the idle pulse", korvall::kLinksOwn);
        SkrifaLog(QStringLiteral("sendi púls"));
        const int32_t result = SendaBeidni(1, korvall::Payload().key(gPuls), 0);
        if (result == 0) {
            SkrifaLog(QStringLiteral("kalla á getrec"));
            QString line;
            const int read = LesaLinu(line, 100);
            SkrifaLog(QStringLiteral("svar ") + QString::number(read));
            if (read != 0)
                line.clear();
            if (FaSvid(line, 1) != QLatin1String("OK")) {
                m_adgerdarleysi.stop();
                SynaSkilabod(QStringLiteral("Hámarks tengitíma náð. Endurræsið forritið"), 16);
                korvall::endProgram();
            }
        }
    }
    QCoreApplication::processEvents();
    SkrifaLog(QStringLiteral("Timer búinn"));
}

void Dud::MDIForm_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    try {
        SkrifaLog(QStringLiteral("MDIForm_Unload.."));
        // The municipality chosen is the one the next start opens on: one not kept is
        // told before the program ends.
        QString why;
        if (!korvall::saveUserSetting(QStringLiteral("Almennt"), QStringLiteral("Idef"),
                                      QString::number(m_cmbSveit->currentIndex()), &why))
            SynaSkilabod(korvall::userSettingNotKept(QStringLiteral("Stillingin um valið sveitarfélag"),
                                                     QStringLiteral("Almennt"), QStringLiteral("Idef"), why),
                         48);
        SkrifaLog(QStringLiteral("MDIForm_Unload keyra beiðni 999"));
        {
            // The end of the run is the link's own, wherever the link stands.
            const korvall::DatabaseStep step("the end of the run", korvall::kLinksOwn);
            SendaBeidni(999, korvall::Payload(), 0);
        }
        // The link is not closed by a call: the end of the program drops it.
        SkrifaLog(QStringLiteral("MDIForm_Unload Loka tengi"));
    } catch (const std::exception &) {
    }
    SkrifaLog(QStringLiteral("endir"));
    korvall::endProgram(0); // the ordinary end of a run
}

// The task counter of the toolbar.
#include "dud.h"

#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "messages.h"
#include "msgbox.h"
#include "textutils.h"

#include <QLabel>

void Dud::TeljaVerkefni()
{
    int count = 0;
    SkrifaLog(QStringLiteral("telja tilkynningar"));
    setIdleTimerActive(false);
    // A direct call of the link library: the idle count is left alone.
    const QByteArray payload(";");
    const int16_t link = beidniQz(gTengi, 445, payload, int32_t(payload.size()), gListaflagg, gSvarstada);
    if (link > 0) {
        const QByteArray sql = gSvarstada.Villukodi();
        if (leadingNumber(sql) == 0) {
            QByteArray buffer(200, '\0');
            lesaQz(gTengi, buffer);
            const QString line = korvall::fromAnsi(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), buffer.size())));
            bool ok = false;
            const int n = FaSvid(line, 1).toInt(&ok);
            if (ok)
                count = n;
            else
                SynaVillu(13, QStringLiteral("Type mismatch"));
        } else if (leadingNumber(sql) != 100) {
            SynaSkilabod(QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = ") + QString::fromLatin1(sql), 0);
        }
    } else {
        QByteArray text;
        bodQz(text);
        gVilluBod = korvall::fromAnsi(text);
        SynaSkilabod(gVilluBod, 16);
    }
    setIdleTimerActive(true);
    SkrifaLog(QStringLiteral("Telja tilkynningar búið"));
    m_lblVinnLiFj->setText(QString::number(count));
}

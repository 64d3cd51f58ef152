// The task counter of the toolbar.
#include "dud.h"

#include "ansi.h"
#include "debuglog.h"
#include "faerslur.h"
#include "frame.h"
#include "messages.h"
#include "msgbox.h"
#include "textutils.h"

#include <QLabel>

#include <climits>

// The count stays 0 unless the reply's first field is a whole number, and the label is set after
// every outcome of the request, so an old count does not linger after a failure.
void Dud::TeljaVerkefni()
{
    int count = 0;
    SkrifaLog(QStringLiteral("telja tilkynningar"));
    // A direct call of the link library: the idle timer is off meanwhile and the idle
    // count is left alone.
    switch (korvall::sendDirect(445, korvall::Payload().key(QString()), gListaflagg)) {
    case korvall::DirectCall::Accepted: {
        // The buffer starts as zeros and qstrnlen stops at the first zero or at the buffer's end,
        // so a reply that fills it needs no terminator.
        QByteArray buffer(200, '\0');
        lesaQz(gTengi, buffer);
        const QString line = korvall::fromAnsi(QByteArrayView(buffer.constData(), qstrnlen(buffer.constData(), buffer.size())));
        bool ok = false;
        const QString field = FaSvid(line, 1);
        const int n = field.toInt(&ok);
        if (ok) {
            count = n;
        } else {
            const korvall::ConversionFault f = korvall::conversionFault(field, INT_MIN, INT_MAX);
            SynaVillu(f.number, f.description);
        }
        break;
    }
    case korvall::DirectCall::Refused: {
        const QByteArray sql = gSvarstada.Villukodi();
        // SQLCODE 100 means that no row was found: simply no tasks, so no message appears.
        if (leadingNumber(sql) != 100)
            SynaSkilabod(QStringLiteral("Villa á samskiptum við gagnagrunn SQLCODE = ") + QString::fromLatin1(sql), 0);
        break;
    }
    case korvall::DirectCall::LinkFailed: {
        QByteArray text;
        // The link library's own text explains the failure; it is also kept in gVilluBod.
        bodQz(text);
        gVilluBod = korvall::fromAnsi(text);
        SynaSkilabod(gVilluBod, 16);
        break;
    }
    case korvall::DirectCall::FieldRefused:
        break;
    }
    SkrifaLog(QStringLiteral("Telja tilkynningar búið"));
    m_lblVinnLiFj->setText(QString::number(count));
}

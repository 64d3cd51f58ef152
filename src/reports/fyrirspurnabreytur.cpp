#include "fyrirspurnabreytur.h"

#include "twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace korvall::reports {

// Every line a plain text box under its label; the kinds come with their own controls.
void byggjaBreytu(QWidget *gluggi, int i, const QString &lina)
{
    const QStringList svid = lina.split(QLatin1Char(';'));
    auto *snid = gluggi->findChild<QLabel *>(QStringLiteral("lblfyrirsogn_0"), Qt::FindDirectChildrenOnly);
    auto *merki = new QLabel(svid.value(0).trimmed(), gluggi);
    merki->setObjectName(QStringLiteral("lblfyrirsogn_%1").arg(i));
    if (snid)
        merki->move(snid->pos().x() + (i - 1) * fromTwips(1500), snid->pos().y());
    merki->show();
    const QString tegund = svid.value(1).trimmed();
    if (tegund != QLatin1String("TEXT") && tegund != QLatin1String("INT") && tegund != QLatin1String("CHAR"))
        return;
    auto *reitur = new QLineEdit(gluggi);
    reitur->setObjectName(QStringLiteral("Gildi%1").arg(i));
    reitur->setToolTip(svid.value(3).trimmed());
    reitur->move(merki->x(), merki->y() + merki->height() + fromTwips(100));
    reitur->show();
}

void fyllaBreytulista(QWidget *)
{
}

bool erGatreitur(const QWidget *stjornun)
{
    return qobject_cast<const QCheckBox *>(stjornun) != nullptr;
}

bool erTom(const QWidget *stjornun)
{
    if (erGatreitur(stjornun))
        return false;
    const auto *reitur = qobject_cast<const QLineEdit *>(stjornun);
    return !reitur || reitur->text().trimmed().isEmpty();
}

QString breytugildi(const QWidget *stjornun)
{
    if (const auto *kassi = qobject_cast<const QCheckBox *>(stjornun))
        return kassi->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const auto *reitur = qobject_cast<const QLineEdit *>(stjornun);
    return reitur ? reitur->text() : QString();
}

} // namespace korvall::reports

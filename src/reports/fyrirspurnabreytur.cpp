#include "fyrirspurnabreytur.h"

#include "contentfit.h"
#include "dateedit.h"
#include "dagatal.h"
#include "faerslur.h"
#include "frame.h"
#include "kodalisti.h"
#include "textutils.h"
#include "twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>

namespace korvall::reports {

namespace {

// Request codes of the parameter lists.
constexpr int32_t SVEITARFELOG_NOTANDA = 686;
constexpr int32_t NOTKUNARKODAR = 170;

// Usage codes are paged up to this one.
constexpr int kSidastaNotkun = 670;

// A year parameter runs from 1000 to the current year; a date is shown as it goes.
const RecordField &kArBreyta = declareField(QStringLiteral("447"), QStringLiteral("AR"), FieldForm::whole(1000, 9999),
                                      {QStringLiteral("Gildi")});
const RecordField &kDagsBreyta = declareField(QStringLiteral("447"), QStringLiteral("DATE"),
                                        FieldForm::date(QStringLiteral("dd/mm/yyyy")), {QStringLiteral("Gildi")});

FieldForm arForm()
{
    return FieldForm::whole(kArBreyta.form.minimum(), QDate::currentDate().year());
}

QString tagOf(const QWidget *w)
{
    return w ? w->property("tag").toString() : QString();
}

// The text before the first ":" (all of it when there is none), blanks at both ends off.
QString kodiFyrirTvipunkt(const QString &texti)
{
    const qsizetype at = texti.indexOf(u':');
    return (at < 0 ? texti : texti.left(at)).trimmed();
}

QLabel *merki(QWidget *gluggi, int i)
{
    return gluggi->findChild<QLabel *>(QStringLiteral("lblfyrirsogn_%1").arg(i), Qt::FindDirectChildrenOnly);
}

// What the control shows as its text: a list box its selected item's, a check box none.
QString textiStjornunar(const QWidget *stjornun)
{
    if (const auto *kassi = qobject_cast<const QComboBox *>(stjornun))
        return kassi->currentText();
    if (const auto *listi = qobject_cast<const QListWidget *>(stjornun)) {
        const QListWidgetItem *valid = listi->currentItem();
        return valid && valid->isSelected() ? valid->text() : QString();
    }
    if (const auto *ar = qobject_cast<const QSpinBox *>(stjornun))
        return ar->text();
    if (const auto *dags = qobject_cast<const korvall::DateEdit *>(stjornun)) {
        // An untouched date field shows only its separators: it holds no date.
        for (QChar c : dags->text())
            if (c.isDigit())
                return dags->text();
        return QString();
    }
    if (const auto *reitur = qobject_cast<const QLineEdit *>(stjornun))
        return reitur->text();
    return QString();
}

QComboBox *nyrKassi(QWidget *gluggi)
{
    auto *kassi = new QComboBox(gluggi);
    // A drop-down list whose text may also be typed.
    kassi->setEditable(true);
    kassi->setInsertPolicy(QComboBox::NoInsert);
    return kassi;
}

// The municipalities the user may see (686); false when the request failed.
bool sveitarfelogNotanda()
{
    return SendaBeidni(SVEITARFELOG_NOTANDA, Payload().key(gNotandanr).key(QStringLiteral("KORVALL")), 0) == 0;
}

// Each municipality once, under the name of its first line; the first one selected.
void FyllaSveitarfelog(QComboBox *kassi)
{
    if (sveitarfelogNotanda()) {
        QString lina;
        int talning = 0;
        while (LesaLinu(lina, 80) == 0) {
            const QString numer = FaSvid(lina, 1);
            bool til = false;
            for (int k = 0; k < kassi->count() && !til; ++k)
                til = kodiFyrirTvipunkt(kassi->itemText(k)).remove(u' ') == numer;
            if (!til) {
                bool tala = false;
                const int gildi = numer.toInt(&tala);
                kassi->addItem(numer + QStringLiteral(": ") + FaSvid(lina, 3), tala ? gildi : talning);
            }
            ++talning;
        }
    }
    // An empty list (the request frame has told why) stays empty.
    kassi->setCurrentIndex(kassi->count() > 0 ? 0 : -1);
}

// Every municipality and settlement pair, "nnnn-bb: name"; nothing selected.
void FyllaSveitByggd(QComboBox *kassi)
{
    kassi->clear();
    if (sveitarfelogNotanda()) {
        QString lina;
        while (LesaLinu(lina, 80) == 0)
            kassi->addItem(FaSvid(lina, 1) + u'-' + FaSvid(lina, 2) + QStringLiteral(": ") + FaSvid(lina, 3));
    }
    kassi->setCurrentIndex(-1);
}

// The usage codes page by page, each page asked from the last code received. A page
// repeats the code it was asked from; only codes beyond the last one are added, and
// a page that brings none ends the paging, as do code 670 and a failed page.
void FyllaNotkunarlista(QComboBox *kassi)
{
    int fra = 1;
    int sidasti = -1;
    for (;;) {
        if (SendaBeidni(NOTKUNARKODAR, Payload().key(fra).key(999), 0) != 0)
            break;
        bool nytt = false;
        QString lina;
        while (LesaLinu(lina, 80) == 0) {
            bool tala = false;
            const int kodi = lina.left(3).trimmed().toInt(&tala);
            if (sidasti >= 0 && (!tala || kodi <= sidasti))
                continue;
            kassi->addItem(lina.left(3) + u' ' + lina.mid(3, 22));
            if (tala)
                sidasti = kodi;
            nytt = true;
        }
        if (!nytt || sidasti < 0 || sidasti == kSidastaNotkun)
            break;
        fra = sidasti;
    }
    kassi->setCurrentIndex(-1);
}

} // namespace

void byggjaBreytu(QWidget *gluggi, int i, const QString &lina)
{
    if (!gluggi)
        return;
    const QStringList svid = lina.split(QLatin1Char(';'));
    const auto svidNr = [&svid](int n) { return svid.value(n - 1).trimmed(); };
    QLabel *snid = merki(gluggi, 0);

    auto *lbl = new QLabel(svidNr(1), gluggi);
    lbl->setObjectName(QStringLiteral("lblfyrirsogn_%1").arg(i));
    if (snid) {
        lbl->setFont(snid->font());
        lbl->setPalette(snid->palette());
        lbl->setAlignment(snid->alignment());
        lbl->setAutoFillBackground(false);
    }
    lbl->setEnabled(true);
    lbl->adjustSize();
    const QPoint upphaf = snid ? snid->pos() : QPoint(fromTwips(330), fromTwips(1005));
    QLabel *fyrri = i > 1 ? merki(gluggi, i - 1) : nullptr;
    lbl->move(fyrri ? fyrri->x() + fyrri->width() + fromTwips(100) : upphaf.x(), upphaf.y());
    lbl->show();

    const QString gerd = svidNr(2);
    if (gerd != QLatin1String("TEXT") && gerd != QLatin1String("INT") && gerd != QLatin1String("CHAR"))
        return;

    const QString tegund = svidNr(3);
    const int H = QFontMetrics(gluggi->font()).height();
    const int sjalfvirk = lbl->width();
    QWidget *stjornun = nullptr;
    int haed = -1; // -1: the control's own
    int breidd = sjalfvirk;
    QString tag = tegund;

    if (tegund == QLatin1String("CHECKBOX")) {
        auto *kassi = new QCheckBox(gluggi);
        kassi->setAutoFillBackground(true);
        kassi->setBackgroundRole(QPalette::Window);
        stjornun = kassi;
        haed = H + fromTwips(100);
        breidd = sjalfvirk + fromTwips(600);
    } else if (tegund == QLatin1String("SVEIT") || tegund == QLatin1String("SVEITBYGGD")
               || tegund == QLatin1String("NYLOD")) {
        stjornun = nyrKassi(gluggi);
        breidd = sjalfvirk + fromTwips(500);
    } else if (tegund == QLatin1String("NOTKUN")) {
        stjornun = nyrKassi(gluggi);
        breidd = sjalfvirk + fromTwips(500) + fromTwips(1500);
    } else if (tegund == QLatin1String("BSTIG") || tegund == QLatin1String("MSTIG")) {
        stjornun = nyrKassi(gluggi);
        breidd = fromTwips(2000);
    } else if (tegund == QLatin1String("GERDHUS")) {
        stjornun = new QListWidget(gluggi);
        haed = H + fromTwips(100);
        breidd = sjalfvirk + fromTwips(600);
    } else if (tegund == QLatin1String("AR")) {
        auto *ar = new QSpinBox(gluggi);
        const FieldForm form = arForm();
        ar->setRange(int(form.minimum()), int(form.maximum()));
        ar->setValue(int(form.maximum()));
        stjornun = ar;
        haed = H + fromTwips(100);
    } else if (tegund == QLatin1String("USERID")) {
        auto *reitur = new QLineEdit(QString::number(gAdgangsnr), gluggi);
        reitur->setEnabled(false);
        stjornun = reitur;
        haed = H + fromTwips(10);
    } else if (tegund == QLatin1String("DATE")) {
        auto *dags = new korvall::DateEdit(gluggi);
        dags->setDateSign(kDagsBreyta.form.pattern().at(2));
        korvall::setjaIslenskDagatal(dags);
        stjornun = dags;
        haed = H + fromTwips(100);
        breidd = QFontMetrics(gluggi->font()).horizontalAdvance(QStringLiteral("22/12/9999   99")) + fromTwips(150);
        tag.clear();
    } else {
        stjornun = new QLineEdit(gluggi);
        haed = H + fromTwips(10);
        tag.clear();
    }

    if (breidd != sjalfvirk)
        lbl->resize(breidd, lbl->height());
    stjornun->setObjectName(QStringLiteral("Gildi%1").arg(i));
    stjornun->setProperty("tag", tag);
    stjornun->setToolTip(svidNr(4));
    stjornun->setGeometry(lbl->x(), lbl->y() + lbl->height() + fromTwips(100), lbl->width(),
                          haed >= 0 ? haed : stjornun->sizeHint().height());
    stjornun->show();
}

namespace {

// The parameters stand side by side, each label over its control: a list given items
// wider than its label takes their width, and the parameters after it move along.
void rymaBreytum(QWidget *gluggi)
{
    QLabel *fyrri = nullptr;
    for (int i = 1; QLabel *lbl = merki(gluggi, i); ++i) {
        auto *stjornun = gluggi->findChild<QWidget *>(QStringLiteral("Gildi%1").arg(i), Qt::FindDirectChildrenOnly);
        if (fyrri)
            lbl->move(fyrri->x() + fyrri->width() + fromTwips(100), lbl->y());
        if (auto *kassi = qobject_cast<QComboBox *>(stjornun)) {
            const int breidd = korvall::comboFitWidth(kassi);
            if (breidd > lbl->width())
                lbl->resize(breidd, lbl->height());
        }
        if (stjornun)
            stjornun->setGeometry(lbl->x(), stjornun->y(), lbl->width(), stjornun->height());
        fyrri = lbl;
    }
    // The window widens to show its last parameter whole, as far as its screen allows.
    if (!fyrri)
        return;
    int breidd = fyrri->x() + fyrri->width() + fromTwips(165);
    if (const QScreen *skjar = gluggi->screen())
        breidd = std::min(breidd, skjar->availableGeometry().width());
    if (breidd > gluggi->width())
        gluggi->resize(breidd, gluggi->height());
}

} // namespace

void fyllaBreytulista(QWidget *gluggi)
{
    if (!gluggi)
        return;
    const QList<QWidget *> born = gluggi->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *stjornun : born) {
        const QString tag = tagOf(stjornun);
        auto *kassi = qobject_cast<QComboBox *>(stjornun);
        if (tag == QLatin1String("SVEITBYGGD") && kassi) {
            FyllaSveitByggd(kassi);
        } else if (tag == QLatin1String("SVEIT") && kassi) {
            FyllaSveitarfelog(kassi);
        } else if (tag == QLatin1String("NOTKUN") && kassi) {
            FyllaNotkunarlista(kassi);
        } else if (tag == QLatin1String("GERDHUS")) {
            if (auto *listi = qobject_cast<QListWidget *>(stjornun)) {
                listi->addItem(QStringLiteral("0. Atvinnuhúsnæði"));
                listi->addItem(QStringLiteral("1. Íbúðarhúsnæði"));
                listi->setCurrentRow(1);
            }
        } else if ((tag == QLatin1String("BSTIG") || tag == QLatin1String("MSTIG")) && kassi) {
            FyllaKodalista(kassi, Kodatafla::TBSTIG, 2, 0);
            // Stage 0 and the stages from 8 on cannot be chosen; a shorter table
            // loses only the positions it has.
            if (tag == QLatin1String("BSTIG"))
                for (int stada : {11, 10, 9, 8, 0})
                    if (stada < kassi->count())
                        kassi->removeItem(stada);
            kassi->setCurrentIndex(-1);
        } else if (tag == QLatin1String("NYLOD") && kassi) {
            FyllaKodalista(kassi, QStringLiteral("NYLOD"), 2, 0);
            kassi->setCurrentIndex(-1);
        }
    }
    rymaBreytum(gluggi);
}

bool erGatreitur(const QWidget *stjornun)
{
    return qobject_cast<const QCheckBox *>(stjornun) != nullptr;
}

bool erTom(const QWidget *stjornun)
{
    if (erGatreitur(stjornun))
        return false;
    return FjarlaegjaTakn(textiStjornunar(stjornun), u' ').isEmpty();
}

QString breytugildi(const QWidget *stjornun)
{
    if (const auto *kassi = qobject_cast<const QCheckBox *>(stjornun))
        return kassi->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString texti = textiStjornunar(stjornun);
    const QString tag = tagOf(stjornun);
    if (tag == QLatin1String("SVEIT"))
        return texti.left(4);
    if (tag == QLatin1String("SVEITBYGGD"))
        return texti.left(4) + texti.mid(5, 2);
    if (tag == QLatin1String("NOTKUN"))
        return texti.left(3);
    if (tag == QLatin1String("BSTIG") || tag == QLatin1String("MSTIG") || tag == QLatin1String("NYLOD"))
        return kodiFyrirTvipunkt(texti);
    if (tag == QLatin1String("GERDHUS"))
        return texti.left(1);
    return texti;
}

std::optional<RecordField> breytusvid(const QWidget *stjornun, const QString &fyrirsogn)
{
    std::optional<RecordField> svid;
    if (qobject_cast<const korvall::DateEdit *>(stjornun)) {
        svid = kDagsBreyta;
    } else if (tagOf(stjornun) == QLatin1String("AR")) {
        svid = kArBreyta;
        svid->form = arForm();
    }
    if (svid)
        svid->label = fyrirsogn;
    return svid;
}

} // namespace korvall::reports

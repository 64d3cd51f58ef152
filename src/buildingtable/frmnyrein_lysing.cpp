// The description tab "&Lýsing" of frmNyRein at work: a change marks the description
// changed (its change mark -1), Enter walks its fields, the building stage gives its date
// and year defaults, the building-stage date is completed as it is left, the
// registration-table date is checked and saved with the structures row, leaving the
// tab strip with changes asks to save them, "Stað&festa" sends the description (418),
// and a right click raises the main window's menu "Bygging" for the whole part.
#include "frmnyrein.h"

#include "contextraisers.h"
#include "databaseowner.h"
#include "dateedit.h"
#include "deferredmove.h"
#include "faerslur.h"
#include "inputstream.h"
#include "lysingarreglur.h"
#include "maskededit.h"
#include "msgbox.h"
#include "rowsaves.h"
#include "statusline.h"
#include "windowhelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QPointer>

#include <utility>

using korvall::DateEdit;
using korvall::InputEdit;
using korvall::MaskedEdit;
namespace bt = korvall::buildingtable;

namespace {

const QString kNafn = QStringLiteral("lysingarstjorn");

// The lists whose choice marks the description changed: the ten of the building and
// its stage (the valuation stage is not the user's to choose).
const char *const kListar[] = {"cmbAfst", "cmbUndir",  "cmbBotn",   "cmbMilli", "cmbThak", "cmbEfnu",
                               "cmbEfnb", "cmbUpph_v", "cmbUpph_k", "cmbFrav",  "cmbBstig"};

QString fyrstiStafur(const QComboBox *listi)
{
    return listi->currentIndex() < 0 ? QString() : listi->currentText().left(1);
}

// A date field's text as sent: as shown, or nothing when no digit is typed.
QString dagsetning(const DateEdit *reitur)
{
    const QString t = reitur->displayText();
    for (QChar c : t)
        if (c.isDigit())
            return t;
    return QString();
}

// A move of the focus the user made inside the window: not the window losing or
// regaining activation, nor a list's own drop-down.
bool eiginFaersla(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason
           && e->reason() != Qt::MenuBarFocusReason;
}

class Lysing : public QObject, public korvall::main::BuildingRaiser
{
public:
    explicit Lysing(frmNyRein *w) : QObject(w), m_w(w)
    {
        setObjectName(kNafn);
        for (const char *nafn : kListar)
            connect(listi(nafn), &QComboBox::activated, this, [this] { m_w->setFaerslaBreytt(-1); });
        // What the user types: the loaders' own writing counts as no change.
        for (const char *nafn : {"txtIFjhaed", "txtIFjkjal", "txtIFjser", "txtIFjib", "txtILyftur", "txtPByggar"})
            connect(reitur<QLineEdit>(nafn), &QLineEdit::textEdited, this, [this] { m_w->setFaerslaBreytt(-1); });
        DateEdit *skranDags = w->datSkranDags();
        connect(skranDags, &QLineEdit::textEdited, this, [this] {
            m_w->setFaerslaBreytt(-1);
            m_skranDagsRekid = false;
        });
        // The window's first field takes the focus as the window comes up, and again
        // whenever a focused control is hidden with its tab page (through the window's
        // frame) until the window's code puts the focus where it belongs: no visit of
        // the user's, whose leaving checks and saves nothing. The user comes to it from
        // a field of this window, or types in it.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *fra, QWidget *til) {
            if (til == m_w->datSkranDags())
                m_skranDagsRekid = !fra || !fra->isVisible() || !m_w->isAncestorOf(fra);
        });
        connect(skranDags, &InputEdit::validate, this, [this](bool *halda) { skranDagsUt(halda); });
        connect(skranDags, &InputEdit::invalidData, this, [] { villaIDagsetningu(); });

        QString nafn = QStringLiteral("cmbAfst");
        do {
            m_w->lysingarreitur(nafn)->installEventFilter(this);
            // Enter moves on along the description's fields, as Tab does.
            korvall::enterMovesOn(m_w->lysingarreitur(nafn));
            nafn = bt::naestiLysingarreitur(nafn);
        } while (nafn != QLatin1String("cmbAfst"));
        for (int i = 0; i < 20; ++i)
            if (QWidget *merki = m_w->lysingarreitur(QStringLiteral("Label1_%1").arg(i)))
                merki->installEventFilter(this);
        // The tab strip takes the focus when it is clicked, so that it can lose it.
        QTabBar *flipar = w->tabBygg()->tabBar();
        flipar->setFocusPolicy(Qt::StrongFocus);
        flipar->installEventFilter(this);
        w->tabBygg()->installEventFilter(this);
        // The focus leaving the description's page for another control of the window
        // (a button pressed, a tab of the window chosen) leaves the strip too. A page
        // hidden with the focus in it hands the focus to the window's frame first, and
        // the window's other control takes it from there: that is the same leaving. The
        // frame's focus given back to the page is none.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *fra, QWidget *til) {
            const QWidget *flipar = m_w->tabBygg();
            const auto inni = [flipar](const QWidget *w) { return w && (w == flipar || flipar->isAncestorOf(w)); };
            const auto rammi = [this](const QWidget *w) { return w && w->isAncestorOf(m_w); };
            const bool fariFra = inni(fra) || (m_umRamma && rammi(fra));
            m_umRamma = inni(fra) && rammi(til);
            if (fariFra && til && !inni(til) && m_w->isAncestorOf(til)) {
                // The focus leaving the strip is the table's own step, whatever moved it.
                const korvall::WindowStep step(m_w);
                fliparUt(qobject_cast<QAbstractButton *>(til));
            }
        });
    }

    korvall::main::BuildingHistoryKeys buildingHistoryKeys() const override
    {
        return {gValinLandnr, gValinMhl, gValinHaed, gValinEining};
    }

    // "Stað&festa": the checks, then the description as one record (418).
    void stadfesta()
    {
        QComboBox *stig = listi("cmbBstig");
        auto *byggar = reitur<MaskedEdit>("txtPByggar");
        const bt::Stadfestingarathugun a
            = bt::athugaStadfestingu(fyrstiStafur(stig), byggar->displayedText(), QDate::currentDate().year());
        if (a.spyrjaUmStig
            && SynaSkilabod(QStringLiteral("Er ætlunin að hafa ekkert byggingarstig?"), 4,
                            QStringLiteral("Byggingarstig"))
                   != 6)
            return;
        if (a.arFramITimann) {
            SynaSkilabod(QStringLiteral("Byggingarár getur ekki verið fram í tímann!"), 16, QStringLiteral("Villa"));
            byggar->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (a.vantarAr)
            SynaSkilabod(QStringLiteral("Byggingarár verður að vera sett ef byggingarstig orðið >=4"), 64,
                         QStringLiteral("Villa"));

        const auto val = [this](const char *nafn) {
            QComboBox *l = listi(nafn);
            return l->currentIndex() < 0 ? QString() : l->currentText();
        };
        const auto texti = [this](const char *nafn) { return reitur<QLineEdit>(nafn)->text(); };
        bt::Byggingarlysing l;
        l.afst = val("cmbAfst");
        l.undir = val("cmbUndir");
        l.botn = val("cmbBotn");
        l.milli = val("cmbMilli");
        l.thak = val("cmbThak");
        l.efnu = val("cmbEfnu");
        l.efnb = val("cmbEfnb");
        l.upph_v = val("cmbUpph_v");
        l.upph_k = val("cmbUpph_k");
        l.frav = val("cmbFrav");
        l.fjhaed = texti("txtIFjhaed");
        l.fjkjal = texti("txtIFjkjal");
        l.fjser = texti("txtIFjser");
        l.fjib = texti("txtIFjib");
        l.mBstig = val("cmbmBstig");
        l.mBdags = dagsetning(reitur<DateEdit>("datmbdags"));
        l.byggar = byggar->displayedText();
        l.lyftur = texti("txtILyftur");
        l.bstig = val("cmbBstig");
        l.bdags = dagsetning(reitur<DateEdit>("datBdags"));
        // A field out of its form was named as the record was refused: its words stay.
        const korvall::Payload faersla = bt::lysingarFaersla(l);
        if (bt::skraEiningar(bt::VISTA_BYGGINGARLYSINGU, faersla, m_w->landnr(), m_w->mhlnr()) != 0
            && !faersla.isRefused())
            SkrifaStodulinu(QStringLiteral("Villa: skrá lýsingu"));
        m_w->setFaerslaBreytt(0);
    }

protected:
    bool eventFilter(QObject *hlutur, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
                || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                break;
            const QString naesti = bt::naestiLysingarreitur(hlutur->objectName());
            if (naesti.isEmpty())
                break;
            m_w->lysingarreitur(naesti)->setFocus(Qt::TabFocusReason);
            return true;
        }
        case QEvent::FocusIn:
            if (hlutur == listi("cmbBstig") && eiginFaersla(static_cast<QFocusEvent *>(e)))
                m_fyrraBstig = fyrstiStafur(listi("cmbBstig"));
            break;
        case QEvent::FocusOut:
            if (!eiginFaersla(static_cast<QFocusEvent *>(e)))
                break;
            if (hlutur == listi("cmbBstig"))
                stigUt();
            else if (hlutur == m_w->lysingarreitur(QStringLiteral("datBdags")))
                byggingardagsUt();
            else if (hlutur == m_w->tabBygg()->tabBar() || hlutur == m_w->tabBygg())
                fliparUt();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() != Qt::RightButton)
                break;
            const bool merki = hlutur->objectName().startsWith(QLatin1String("Label1_"));
            // A label takes its press too, so that it reaches no tab control behind it.
            if (merki && e->type() == QEvent::MouseButtonPress)
                return true;
            const bool flipi = hlutur == m_w->tabBygg() && e->type() == QEvent::MouseButtonPress
                               && m_w->tabBygg()->currentIndex() == 1;
            if (merki || flipi) {
                synaValmynd(m->globalPosition().toPoint());
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(hlutur, e);
    }

private:
    QComboBox *listi(const char *nafn) const
    {
        return static_cast<QComboBox *>(m_w->lysingarreitur(QLatin1String(nafn)));
    }
    template <typename T> T *reitur(const char *nafn) const
    {
        return static_cast<T *>(m_w->lysingarreitur(QLatin1String(nafn)));
    }

    static void villaIDagsetningu() { SynaSkilabod(QStringLiteral("Villa í dagsetningu")); }

    // The registration-table date on its way out: a date not after today, saved with
    // the structures row as the user's leaving that row would save it.
    void skranDagsUt(bool *halda)
    {
        if (m_skranDagsRekid)
            return;
        DateEdit *dags = m_w->datSkranDags();
        if (!bt::skranDagsLeyfd(dags->date(), QDate::currentDate())) {
            *halda = true;
            villaIDagsetningu();
            return;
        }
        if (dags->controlType() == InputEdit::DisplayOnly)
            return;
        m_w->skranDagsFarinn();
    }

    // Leaving the building stage changed: the stage's date becomes today, and a stage
    // of 4 or more takes its year from it when the year is not set.
    void stigUt()
    {
        const QString stafur = fyrstiStafur(listi("cmbBstig"));
        if (stafur != m_fyrraBstig) {
            auto *dags = reitur<DateEdit>("datBdags");
            dags->setDate(QDate::currentDate());
            dags->selectAll();
            auto *byggar = reitur<MaskedEdit>("txtPByggar");
            if (bt::stigKrefstArs(stafur) && bt::arOsett(byggar->displayedText()))
                byggar->setFieldText(dags->displayText().right(4));
        }
    }

    // Before the field's own check: a typed date with a change pending is completed.
    void byggingardagsUt()
    {
        auto *dags = reitur<DateEdit>("datBdags");
        if (m_w->faerslaBreytt() == 0 || dagsetning(dags).isEmpty())
            return;
        dags->setText(bt::fullgeraByggingardags(dags->displayText(), dags->dateSign()));
    }

    // The focus left the tab strip with the description changed: asked once the move
    // is over, so that the tab the strip was leaving for has done its work.
    void fliparUt(QAbstractButton *knappur = nullptr)
    {
        if (gMaBreytaGognum == 0 || m_w->faerslaBreytt() != -1 || m_spurningBidur || m_spyr)
            return;
        m_spurningBidur = true;
        m_knappur = knappur;
        m_medMus = knappur && (QApplication::mouseButtons() & Qt::LeftButton);
        // Before the next input is taken, and before a button pressed by its access key
        // is clicked: the question then stops that press, as it stops the click.
        korvall::deferMove(this, [this] { spyrjaUmBreytingu(); });
    }

public:
    // A close asks of a changed description wherever the focus was: in the strip, or
    // still in the field typed in (which stores nothing as it is left).
    void spyrjaVidLokun()
    {
        if (m_w->faerslaBreytt() == -1 && !m_spyr)
            m_spurningBidur = true;
        spyrjaUmBreytingu();
    }

    // The question the strip left waiting, asked now: a close asks it before anything
    // of the close goes out (the hub's reload, the end of the run).
    void spyrjaUmBreytingu()
    {
        if (!m_spurningBidur || m_spyr)
            return;
        m_spurningBidur = false;
        if (gMaBreytaGognum == 0 || m_w->faerslaBreytt() != -1)
            return;
        m_spyr = true;
        // The strip holds the focus while its tab changes, so that the focus does not
        // wander off through the window from a hidden control.
        QTabWidget *flipar = m_w->tabBygg();
        flipar->tabBar()->setFocus(Qt::OtherFocusReason);
        flipar->setCurrentIndex(1);
        if (SynaSkilabod(QStringLiteral("Færslu breytt, geyma breytingar ?"), 4) == 6)
            stadfesta();
        m_w->setFaerslaBreytt(0);
        m_spyr = false;
        afram();
    }

private:
    // The button whose press raised the question goes on with that press once it is
    // answered, by a click as by its access key: the focus goes back to it (a press by
    // key clicks the button that has it), and a mouse's press whose release the box
    // took is clicked as that release would have clicked it.
    void afram()
    {
        const QPointer<QAbstractButton> knappur = std::exchange(m_knappur, nullptr);
        const bool medMus = std::exchange(m_medMus, false);
        if (!knappur || !knappur->isVisible() || !knappur->isEnabled())
            return;
        knappur->setFocus(Qt::OtherFocusReason);
        if (!medMus)
            return;
        QTimer::singleShot(0, knappur, [knappur] {
            if (!knappur || !knappur->isDown() || (QApplication::mouseButtons() & Qt::LeftButton))
                return;
            knappur->setDown(false);
            knappur->click();
        });
    }

private:
    // "Bygging" of the main window for the whole part: floor and unit blank.
    void synaValmynd(const QPoint &stadur)
    {
        gValinLandnr = m_w->landnr();
        gValinMhl = m_w->mhlnr();
        gValinHaed = QStringLiteral("  ");
        gValinEining = QStringLiteral("  ");
        QWidget *adal = korvall::mainWindow();
        auto *valmynd = adal ? adal->findChild<QMenu *>(QStringLiteral("mnuBygg")) : nullptr;
        if (!valmynd)
            return;
        korvall::main::contextMenuRaisers().mnuBygg = this;
        valmynd->popup(stadur);
    }

    frmNyRein *m_w;
    QString m_fyrraBstig;  // the stage's letter as the list took the focus
    bool m_spurningBidur = false; // the strip was left with the description changed
    bool m_spyr = false;           // the question is up
    bool m_skranDagsRekid = false; // the date field has the focus by no move of the user's
    bool m_umRamma = false;        // the focus left the page for the window's frame
    QPointer<QAbstractButton> m_knappur; // the button the focus left the page for
    bool m_medMus = false;               // by the mouse's press on it
};

} // namespace

void frmNyRein::tengjaLysingu()
{
    if (!findChild<QObject *>(kNafn, Qt::FindDirectChildrenOnly))
        new Lysing(this);
}

void frmNyRein::spyrjaUmLysingu()
{
    if (auto *l = dynamic_cast<Lysing *>(findChild<QObject *>(kNafn, Qt::FindDirectChildrenOnly)))
        l->spyrjaVidLokun();
}

void frmNyRein::butMannv_Click()
{
    if (auto *l = dynamic_cast<Lysing *>(findChild<QObject *>(kNafn, Qt::FindDirectChildrenOnly)))
        l->stadfesta();
}

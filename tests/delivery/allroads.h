#pragma once
// The fixture of the one-run walk of the README's demo roads (test_allroads.cpp): the
// program logged in as demo/demo through the real login window, and what every road
// checks when it ends.
#include "boxes.h"
#include "demoroads.h"
#include "demoscenarios.h"
#include "linkfixture.h"
#include "shownpress.h"
#include "typing.h"

#include "dud.h"
#include "frmleit.h"
#include "frmvland.h"
#include "maskededit.h"
#include "spreadgrid.h"
#include "statusline.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace korvall::test {

using korvall::SpreadGrid;


// Plays the user at the login window once it shows: the demo's name and password.
class DemoLogin : public QObject
{
public:
    DemoLogin()
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName() != QLatin1String("frmAdg"))
                return;
            m_timer.stop();
            QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtNotandi")), QStringLiteral("demo"));
            QTest::keyClicks(w->findChild<QLineEdit *>(QStringLiteral("txtPasswd")), QStringLiteral("demo"));
            clickShown(w->findChild<QPushButton *>(QStringLiteral("butAdg_3")));
            if (QApplication::activeModalWidget() == w) {
                ADD_FAILURE() << "the demo login was refused";
                clickShown(w->findChild<QPushButton *>(QStringLiteral("butAdg_2")));
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// What the status line says when a window or a box shows, the moment the user reads
// the two together: "window name|status text", in order.
class StatusAtShow : public QObject
{
public:
    StatusAtShow() { qApp->installEventFilter(this); }
    ~StatusAtShow() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w->parentWidget()))
                seen << w->objectName() + u'|' + korvall::statusLineText();
        }
        return QObject::eventFilter(watched, event);
    }

    QStringList seen;
};

inline QStringList rowsOf(const SpreadGrid *grid, std::initializer_list<int> cols)
{
    QStringList out;
    for (int r = 1; grid && r <= grid->maxRows(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << grid->text(c, r);
        out << cells.join(u'|');
    }
    return out;
}

class AllRoads : public LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What every road must leave: no raw failure among the boxes it showed; no "not
    // found" on the status line at its end, nor when a window or box of it shows,
    // but for the windows named in asksForWhatIsMissing (a road that asks for what is
    // not there, such as a part to create); and every name it looked up answered by
    // the demo (a name the register does not hold shows as "Fannst ekki" or as
    // nothing). The usage text is looked up at each key typed, so a code on its way is
    // rightly not found: it is not counted. title is the README road's own ("Title"
    // or "Title: a step"), which tools/check-demo-roads.py holds to the README.
    void roadEnds(const char *title, const QStringList &asksForWhatIsMissing = {})
    {
        demoRoad(QString::fromUtf8(title).section(QStringLiteral(": "), 0, 0).toUtf8().constData());
        stepEnds(title, asksForWhatIsMissing);
    }
    // The same at the end of a step that is no road of the README (the login).
    void stepEnds(const char *title, const QStringList &asksForWhatIsMissing = {})
    {
        SCOPED_TRACE(title);
        static const QRegularExpression raw(QStringLiteral("Beiðni \\d+ tókst ekki|sql-?villa|Villa: -1"),
                                            QRegularExpression::CaseInsensitiveOption);
        for (int i = m_seen; i < boxes->count(); ++i)
            EXPECT_FALSE(raw.match(boxes->shown().at(i).text).hasMatch()) << boxes->shown().at(i).text.toStdString();
        m_seen = boxes->count();
        QStringList notFound = status->seen.filter(QStringLiteral("|Fann ekki færslu"));
        for (const QString &window : asksForWhatIsMissing)
            notFound.removeAll(window + QStringLiteral("|Fann ekki færslu"));
        EXPECT_EQ(notFound.join(u'\n').toStdString(), "");
        status->seen.clear();
        EXPECT_NE(korvall::statusLineText(), QStringLiteral("Fann ekki færslu"));
        static const QRegularExpression names(QStringLiteral("^(153|200|684)\t"));
        EXPECT_EQ(server.unanswered().filter(names).join(u'|').toStdString(), "");
        server.forgetUnanswered();
    }

    // "Hreinsa" pressed in the search window, as the README says every search starts.
    void pressHreinsa()
    {
        static const bool asWritten =
            readmeSection(QStringLiteral("The demo")).simplified().contains(QStringLiteral("press **Hreinsa** first"));
        if (asWritten && leit())
            QTest::mouseClick(leit()->findChild<QPushButton *>(QStringLiteral("butHreinsa")), Qt::LeftButton);
    }
    // Types the README's input into a field of the search window and presses Enter,
    // after "Hreinsa"; a location key is typed without its dash, which the field's mask
    // puts in.
    void search(korvall::MaskedEdit *field, const QString &asWritten, bool toTheList = true)
    {
        frmLeit::Birta();
        ASSERT_NE(leit(), nullptr);
        pressHreinsa();
        typeText(field, QString(asWritten).remove(u'-'));
        QTest::keyClick(field, Qt::Key_Return);
        if (toTheList) {
            ASSERT_NE(frmVLand::loaded(), nullptr);
        }
    }
    // A closed box gives the activation back to the main window through events; the
    // user presses on the active main window.
    void backToMain();
    // The window's frame made the active one, as a click on it does.
    void toFront(QWidget *w);
    // A parcel's hub from the search window: its land number, its row, "Matshlutar",
    // "Vinnugrunnur" (`linked`: OK for the linked parcel taken along).
    void takeHub(const QString &landnr, bool linked);

    // A menu of the main window's menu bar clicked open and its item clicked, both by
    // their captions as the README writes them ('&' left out); an item of the bar
    // itself when item is empty.
    void chooseFromMenuBar(const QString &menu, const QString &item = QString());

    // The open hub's rows by their part number ("" the empty row after the parts), and
    // the row of one part (0 when the hub does not list it).
    QStringList hubParts() const;
    int hubRow(const QString &part) const;

    frmLeit *leit() const { return frmLeit::loaded(); }
    QStringList parcels() const { return rowsOf(frmVLand::loaded()->sprLand(), {4, 5}); }

    // The roads after the valuation windows, in README order, one routine for a few
    // roads each (allroads_*.cpp); each starts from the main window with the search
    // window at hand, and leaves no window of its own open.
    void walkValuationParts();   // surface and benefits to properties
    void walkOwners();           // division declarations to link-record owners
    void walkDelivery();         // the error check to the delivery history
    void walkGroups();           // subdivision, deletion, moves and merger, the group window
    void walkRegisterAndPapers(); // the register view to the building documents

    std::unique_ptr<BoxAnswers> boxes;
    // Every press of the walk goes to a control the user sees and can press.
    std::unique_ptr<ShownPressesOnly> shownOnly;
    std::unique_ptr<Dud> dud;
    std::unique_ptr<StatusAtShow> status;
    int m_seen = 0;
};

} // namespace korvall::test

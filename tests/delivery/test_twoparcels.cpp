// Two works on two parcels in one run, as a registrar does them in one day: the first
// work on its parcel as the README's road walks it, its hub then left open, closed or
// taken again, then a work on another parcel by its own README road. Nothing of the
// first parcel reaches the second's record: every request of the second work carries
// its own parcel's case (or one it opens itself), never the first's; it lands on the
// database its road puts it on in a run of its own; and a step of it the register
// refuses is never followed by a word of success at its end.
//
// The roads are generated: every work (take, error check, confirmation, delivery to
// the district commissioner, rejection, send-on, subdivision, new parcel, merger,
// move, deletion of a created parcel) after every work on another parcel, each way its
// hub is left between them. A work alone in a fresh run is the reference each pair is
// held to.
#include "allroads.h"
#include "deliveryroadwalk.h"
#include "groupdemowalk.h"
#include "movegroupwalk.h"
#include "parcelformwalk.h"
#include "whenmodal.h"

#include "faerslur.h"
#include "feeframe.h"
#include "frmafgresk.h"
#include "frmafhenda.h"
#include "frmfluttmats.h"
#include "frmsenda.h"
#include "frmskyrslur.h"
#include "frmstofn2.h"
#include "frmtengi.h"
#include "frmvilla.h"
#include "frmvland.h"
#include "frmvmhl.h"
#include "useraction.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <tuple>

namespace korvall::test {

namespace {

// The works, in the README's order of their roads.
enum Work {
    None, // no first work: the second alone, the reference
    Take,
    ErrorCheck,
    Confirm,
    Deliver,
    Reject,
    SendOn,
    Subdivide,
    NewParcel,
    Merge,
    Move,
    Delete,
    WorkCount
};

// How the first parcel's hub is left before the second work.
enum class Between { LeftOpen, Closed, TakenAgain };

struct WorkInfo
{
    const char *name;
    QString parcel;     // the parcel it works on (its land number key)
    QStringList cases;  // the cases the register holds for it or opens on its road
    bool hub;           // its road leaves the parcel's hub open
};

const WorkInfo &info(Work w)
{
    static const WorkInfo infos[WorkCount] = {
        {"none", QString(), {}, false},
        {"take", QStringLiteral("320100"), {QStringLiteral("3201")}, true},
        {"error check", QStringLiteral("320100"), {QStringLiteral("3201")}, true},
        {"confirmation", QStringLiteral("320100"), {QStringLiteral("3201")}, true},
        {"delivery", QStringLiteral("320100"), {QStringLiteral("3201")}, true},
        {"rejection", QStringLiteral("320100"), {QStringLiteral("3201")}, false},
        {"send-on", QStringLiteral("320100"), {QStringLiteral("3201")}, true},
        {"subdivision", QStringLiteral("300100"), {QStringLiteral("5140")}, false},
        {"new parcel", QStringLiteral("200201"), {QStringLiteral("5120")}, false},
        {"merger", QStringLiteral("310300"), {QStringLiteral("5150")}, false},
        {"move", QStringLiteral("310100"), {QStringLiteral("3101")}, true},
        {"deletion", QStringLiteral("300102"), {}, false},
    };
    return infos[w];
}

using Pair = std::tuple<Work, Between, Work>;

std::string pairName(const testing::TestParamInfo<Pair> &p)
{
    static const char *const between[] = {"LeftOpen", "Closed", "TakenAgain"};
    std::string name = std::string(info(std::get<0>(p.param)).name) + "_" + between[int(std::get<1>(p.param))]
        + "_" + info(std::get<2>(p.param)).name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Every first work and second work on another parcel, each way the first work's hub is
// left; a first work that leaves no hub is followed once. The second alone first.
std::vector<Pair> everyPair()
{
    std::vector<Pair> pairs;
    for (int second = Take; second < WorkCount; ++second)
        pairs.emplace_back(None, Between::LeftOpen, Work(second));
    for (int first = Take; first < WorkCount; ++first) {
        for (int second = Take; second < WorkCount; ++second) {
            if (info(Work(first)).parcel == info(Work(second)).parcel)
                continue;
            pairs.emplace_back(Work(first), Between::LeftOpen, Work(second));
            if (!info(Work(first)).hub && first != Reject)
                continue;
            pairs.emplace_back(Work(first), Between::Closed, Work(second));
            pairs.emplace_back(Work(first), Between::TakenAgain, Work(second));
        }
    }
    return pairs;
}

// The fields of a request's payload.
QStringList fieldsOf(const korvall::fake::LoggedRequest &r)
{
    return r.payload.split(QLatin1Char(';'));
}

const QString kUnknown = QStringLiteral(", unknown to the register)");

QString described(const korvall::fake::LoggedRequest &r)
{
    return QString::number(r.code) + u'\t' + r.payload + QStringLiteral("\t(db ") + r.database
        + (r.byDefault ? kUnknown : QStringLiteral(")"));
}

// The writes of a log, each with the database it landed on.
QStringList writesOf(const QList<korvall::fake::LoggedRequest> &log)
{
    QStringList out;
    for (const auto &r : log)
        if (korvall::isWriteRequest(r.code))
            out << described(r);
    return out;
}

} // namespace

class TwoParcels : public AllRoads, public testing::WithParamInterface<Pair>
{
protected:
    void run(Work w)
    {
        switch (w) {
        case None:
            return;
        case Take:
            ASSERT_NO_FATAL_FAILURE(takeHub(info(w).parcel, false));
            return;
        case ErrorCheck:
            ASSERT_NO_FATAL_FAILURE(errorCheck());
            return;
        case Confirm:
            ASSERT_NO_FATAL_FAILURE(confirm());
            return;
        case Deliver:
            ASSERT_NO_FATAL_FAILURE(deliver());
            return;
        case Reject:
            ASSERT_NO_FATAL_FAILURE(reject());
            return;
        case SendOn:
            ASSERT_NO_FATAL_FAILURE(sendOn());
            return;
        case Subdivide:
            frmLeit::Birta();
            pressHreinsa();
            ASSERT_NO_FATAL_FAILURE(walkSubdivision(*dud));
            frmskyrslur::instance()->hide();
            return;
        case NewParcel:
            ASSERT_NO_FATAL_FAILURE(newParcel());
            return;
        case Merge: {
            frmLeit::Birta();
            pressHreinsa();
            const QString failed = walkMerger(*dud);
            ASSERT_EQ(failed, QString());
            frmskyrslur::instance()->hide();
            return;
        }
        case Move:
            ASSERT_NO_FATAL_FAILURE(move());
            return;
        case Delete:
            frmLeit::Birta();
            pressHreinsa();
            ASSERT_NO_FATAL_FAILURE(eydaStofnadriLandeign(*dud));
            return;
        case WorkCount:
            return;
        }
    }

    void errorCheck()
    {
        ASSERT_NO_FATAL_FAILURE(takeHub(info(ErrorCheck).parcel, false));
        PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(walkTheTick(picked));
    }

    void confirm()
    {
        ASSERT_NO_FATAL_FAILURE(errorCheck());
        WhenModal<frmAfhenda> afhenda([](frmAfhenda &w) {
            QTest::mouseClick(w.Command1(3), Qt::LeftButton);
            QTest::mouseClick(w.Command1(0), Qt::LeftButton);
        });
        QTest::mouseClick(frmVilla::loaded()->butBod(2), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As the registrar, who holds the delivery rights: the error check with "ESK", the
    // delivery to the district commissioner with its declaration marked, no list
    // printed; then back to the demo user.
    void deliver()
    {
        const DemoRoad road = demoRoad("Delivering to the district commissioner");
        ASSERT_NO_FATAL_FAILURE(switchActingUser(*dud, road.input(0), road.input(1)));
        ASSERT_NO_FATAL_FAILURE(takeHub(info(Deliver).parcel, false));
        PickerAnswer picked;
        ASSERT_NO_FATAL_FAILURE(walkTheTick(picked, [&](const QString &t) { return road.quotes(t); }));
        frmVilla *v = frmVilla::loaded();
        WhenModal<frmAfgrESK> esk([](frmAfgrESK &w) {
            if (QTreeWidgetItem *selected = w.LstEsk()->currentItem())
                selected->setCheckState(0, Qt::Checked);
            QTest::mouseClick(w.cmdstadfesta(), Qt::LeftButton);
            QTest::mouseClick(w.cmdTilBaka(), Qt::LeftButton);
        });
        WhenModal<frmAfhenda> afhenda([this](frmAfhenda &w) {
            boxes->answer(7);
            QTest::mouseClick(w.Command1(2), Qt::LeftButton);
        });
        QTest::mouseClick(v->butBod(5), Qt::LeftButton);
        ASSERT_EQ(afhenda.shown(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_NO_FATAL_FAILURE(switchActingUser(*dud, road.input(2), road.input(3)));
        backToMain();
    }

    void reject()
    {
        ASSERT_NO_FATAL_FAILURE(takeHub(info(Reject).parcel, false));
        WhenModal<frmAfhenda> fravisa([](frmAfhenda &w) { QTest::mouseClick(w.Command1(4), Qt::LeftButton); });
        QTest::mouseClick(frmVMhl::loaded()->cmdFravisa(), Qt::LeftButton);
        ASSERT_EQ(fravisa.shown(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
    }

    void sendOn()
    {
        const DemoRoad road = demoRoad("Sending work on");
        ASSERT_NO_FATAL_FAILURE(takeHub(info(SendOn).parcel, false));
        QTest::mouseClick(frmVMhl::loaded()->butSenda(0), Qt::LeftButton);
        frmSenda *w = frmSenda::loaded();
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(chooseRecipient(*w, road));
        QTest::mouseClick(w->butStadfesta(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
    }

    // The README's new parcel: a register search, "Ný landeign" answered Yes, the first
    // tab, "Úthluta(0)", a street and house number on "Heiti" and "Úthluta(1)".
    void newParcel()
    {
        const DemoRoad road = demoRoad("A new parcel");
        backToMain();
        ASSERT_NO_FATAL_FAILURE(search(leit()->txtPLandnr(), road.input(0)));
        auto *ny = frmVLand::loaded()->findChild<QPushButton *>(QStringLiteral("butStofnhl"));
        ASSERT_TRUE(ny && ny->isVisible());
        boxes->answer(6);
        QTest::mouseClick(ny, Qt::LeftButton);
        frmStofn2 *form = frmStofn2::loaded();
        ASSERT_NE(form, nullptr);
        toFront(form);
        const auto typeInto = [form](const char *name, const QString &text) {
            auto *field = form->findChild<QWidget *>(QLatin1String(name));
            ASSERT_NE(field, nullptr) << name;
            field->setFocus(Qt::MouseFocusReason);
            typeText(field, text);
        };
        ASSERT_NO_FATAL_FAILURE(typeInto("txtSvfnb", road.input(1).remove(u'-')));
        ASSERT_NO_FATAL_FAILURE(typeInto("txtLodnr", road.input(2)));
        ASSERT_NO_FATAL_FAILURE(typeInto("txtINotk", road.input(3)));
        QTest::keyClick(form->findChild<QWidget *>(QStringLiteral("txtINotk")), Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(typeInto("txtFFlmal", road.input(4)));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("butLandnr_0")), Qt::LeftButton);
        QTabBar *bar = form->findChild<QTabWidget *>(QStringLiteral("tabStofnhluti"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        auto *streets = form->findChild<QComboBox *>(QStringLiteral("cboGotur"));
        streets->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(streets, Qt::Key_Down);
        ASSERT_NO_FATAL_FAILURE(typeInto("txtIHnum", road.input(5)));
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("butLandnr_1")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        backToMain();
    }

    // The README's move: L310100's hub taken, "Sa&meina/flytja", part 02 to L310200.
    void move()
    {
        const DemoRoad road = demoRoad("Moving and merging valuation parts");
        ASSERT_NO_FATAL_FAILURE(takeHub(road.input(0), false));
        WhenModal<frmfluttmats> window([&](frmfluttmats &w) {
            movePartTo(w, road.input(1), QStringLiteral("02"));
            pressIn(w, "cmdFramkvaema");
        });
        QTest::mouseClick(frmVMhl::loaded()->butSaman(), Qt::LeftButton);
        ASSERT_EQ(window.shown(), 1);
        backToMain();
    }

    // The program started again on a register of its own, as the fixture starts it.
    void freshRun()
    {
        AllRoads::TearDown();
        server.clearRules();
        server.clearLog();
        server.forgetUnanswered();
        m_seen = 0;
        AllRoads::SetUp();
    }

    // The first work's hub, between the works.
    void leave(Work first, Between how)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmskyrslur::instance()->hide();
        if (how == Between::LeftOpen)
            return;
        if (frmVMhl *hub = frmVMhl::loaded()) {
            toFront(hub);
            QTest::mouseClick(hub->butTilbaka(), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_EQ(frmVMhl::loaded(), nullptr);
        }
        backToMain();
        if (how == Between::TakenAgain) {
            ASSERT_NO_FATAL_FAILURE(takeHub(info(first).parcel, false));
        }
    }
};

TEST_P(TwoParcels, TheSecondParcelsWorkCarriesNothingOfTheFirsts)
{
    const auto [first, between, second] = GetParam();
    ASSERT_EQ(gNotandanr, 2001);
    // The reference: the second work alone, in a run of its own.
    ASSERT_NO_FATAL_FAILURE(run(second));
    const QStringList alone = writesOf(server.requests());
    if (first == None)
        return;
    ASSERT_NO_FATAL_FAILURE(freshRun());

    ASSERT_NO_FATAL_FAILURE(run(first));
    ASSERT_NO_FATAL_FAILURE(leave(first, between));
    backToMain();
    server.clearLog();
    boxes->clear();
    ASSERT_NO_FATAL_FAILURE(run(second));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<korvall::fake::LoggedRequest> log = server.requests();

    // No field of any request is a case of the first parcel's.
    QStringList others = info(first).cases;
    for (const QString &own : info(second).cases)
        others.removeAll(own);
    QStringList carried;
    for (const auto &r : log)
        for (const QString &field : fieldsOf(r))
            if (others.contains(field.trimmed()))
                carried << described(r);
    EXPECT_EQ(carried.join(u'\n').toStdString(), "") << "requests of the " << info(second).name
                                                    << " under the " << info(first).name << "'s case";

    // Its writes are those of its run alone: the same records, each on the same database.
    const QStringList written = writesOf(log);
    EXPECT_EQ(written.join(u'\n').toStdString(), alone.join(u'\n').toStdString());

    // A refused step is never followed by a word of success.
    const bool refused = !written.filter(kUnknown).isEmpty()
        || !boxes->texts().filter(QStringLiteral("tókst ekki")).isEmpty();
    const QString said = korvall::statusLineText();
    if (refused) {
        EXPECT_FALSE(korvall::useraction::isSuccessText(said))
            << "the road ends \"" << said.toStdString() << "\" after: "
            << boxes->texts().join(QLatin1String(" | ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, TwoParcels, testing::ValuesIn(everyPair()), pairName);

// The road in the README's order: the error check and the confirmation of
// L320100 (its hub stays open on the register's parts), then the subdivision of
// L300100 from the search window. The form shows no case, the subdivision opens its
// own (5140), and the split is recorded under it with the origin confirmed.
TEST_F(TwoParcels, ASubdivisionAfterAnotherParcelsConfirmationOpensACaseOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(run(Confirm));
    ASSERT_NE(frmVMhl::loaded(), nullptr);
    // The parcel's work confirmed, its case ended with it; the hub shows the register.
    EXPECT_EQ(frmVMhl::loaded()->malsnr(), 0);
    EXPECT_EQ(korvall::malsnrLandeignar(QStringLiteral("320100")), 0);
    backToMain();
    server.clearLog();
    boxes->clear();
    QString shownCase;
    {
        frmLeit::Birta();
        pressHreinsa();
        frmStofn2 *form = nullptr;
        ASSERT_NO_FATAL_FAILURE(opnaLandeignarform(*dud, QStringLiteral("300100"), form));
        auto *label = form->findChild<QWidget *>(QStringLiteral("txtMalsnr"));
        ASSERT_NE(label, nullptr);
        shownCase = label->isVisibleTo(form) ? label->property("text").toString() : QString();
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(shownCase, QString());
    ASSERT_NO_FATAL_FAILURE(run(Subdivide));
    EXPECT_EQ(server.requestLines({796}), QStringList{"796\t1\t13;Stofna nýjar landeignir úr L300100;"});
    EXPECT_EQ(server.requestLines({844}), QStringList{"844\t1\t5140;300100;0;"});
    EXPECT_EQ(server.requestLines({848}), QStringList{"848\t1\t5140;"});
    EXPECT_EQ(boxes->texts().filter(QStringLiteral("Uppskipting tókst ekki")), QStringList());
    EXPECT_EQ(korvall::statusLineText(), QStringLiteral("Færsla uppfærð"));
}

} // namespace korvall::test

namespace korvall::test {

// The README's subdivision whose split the register refuses (844): its box tells it, and
// the run that goes on after the window (the origin confirmed with its remaining area)
// ends naming it, never with a word of success.
TEST_F(TwoParcels, ARefusedSplitEndsTheSubdivisionsRunNamingIt)
{
    server.script().refuseNth([](int code) { return code == 844; }, 1, 0, 5);
    ASSERT_NO_FATAL_FAILURE(run(Subdivide));
    EXPECT_EQ(boxes->texts().filter(QStringLiteral("Uppskipting tókst ekki")).size(), 1)
        << boxes->texts().join(QLatin1String(" | ")).toStdString();
    // The origin is confirmed all the same, as its road lets it.
    EXPECT_EQ(server.requestLines({638}).filter(QStringLiteral("300100;9100;02;")).size(), 1);
    const QString said = korvall::statusLineText();
    EXPECT_FALSE(korvall::useraction::isSuccessText(said)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Ekki skráð að fullu: L300100 (Uppskipting tókst ekki")))
        << said.toStdString();
}

} // namespace korvall::test

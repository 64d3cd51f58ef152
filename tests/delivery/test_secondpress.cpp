// The delivery's button pressed a second time while the delivery waits on the server
// (the window lets events run inside the press): the second press is not taken, the
// server's log holds one run of the press, and the busy pointer shows from the first.
#include "deliveryfixture.h"

#include "faerslur.h"
#include "frmafhenda.h"
#include "notandarettindi.h"
#include "secondpress.h"
#include "sharedstate.h"

#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QTest>

using afh::DeliveryWindow;

namespace {

QList<int> codesOf(const QList<korvall::fake::LoggedRequest> &log)
{
    QList<int> codes;
    for (const auto &r : log)
        codes << r.code;
    return codes;
}

} // namespace

TEST_F(DeliveryWindow, ASecondPressWhileTheDeliveryRunsIsNotTaken)
{
    struct Row
    {
        const char *name;
        int mode;
        int button;
        bool landInformation;
        bool fees; // the fee check (410) before the delivery
        int delivery; // the request that delivers
    };
    const Row rows[] = {
        {"\"Staðfesta til sýslumanns\" of a lone parcel", 1, 2, false, false, 642},
        {"the register keeper's delivery after the fee check", 2, 1, false, true, 257},
        {"the register keeper's delivery with land information", 2, 1, true, false, 257},
    };
    gZuzeraduraui = 0;
    // The fee check passed.
    server.on(410, afh::kLandnr + QStringLiteral(";")).result(1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Notandarettindi.AFHENDA_KVD = -1;
        Notandarettindi.AFHENDA_SYSLARA = -1;
        Notandarettindi.LANDUPPLYSINGAR = row.landInformation ? -1 : 0;
        Notandarettindi.GJALDTAKA = row.fees ? -1 : 0;
        const auto pressOnce = [&](bool twice, int *made, Qt::CursorShape *pointer) {
            gFaerslaOpin = 0;
            gAfgreitt = 0;
            korvall::test::setShared(gGagnagrunnur, 1);
            EXPECT_TRUE(open(row.mode, [&](frmAfhenda &w) {
                server.clearLog();
                boxes->clear();
                std::unique_ptr<korvall::test::SecondPress> again;
                if (twice)
                    again = std::make_unique<korvall::test::SecondPress>(server);
                QTest::mouseClick(w.Command1(row.button), Qt::LeftButton);
                if (again) {
                    *made = again->made();
                    *pointer = again->pointerThen();
                }
            }));
            QCoreApplication::processEvents();
            return codesOf(server.requests());
        };
        const QList<int> once = pressOnce(false, nullptr, nullptr);
        ASSERT_EQ(once.count(row.delivery), 1) << QStringList(server.requestLines()).join('\n').toStdString();
        int made = 0;
        Qt::CursorShape pointer = Qt::ArrowCursor;
        const QList<int> twice = pressOnce(true, &made, &pointer);
        // The second press came while the first waited on the server.
        EXPECT_GE(made, 1);
        EXPECT_EQ(twice, once) << QStringList(server.requestLines()).join('\n').toStdString();
        EXPECT_EQ(twice.count(row.delivery), 1);
        EXPECT_EQ(pointer, Qt::WaitCursor);
        // The press has ended: the pointer is the user's again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

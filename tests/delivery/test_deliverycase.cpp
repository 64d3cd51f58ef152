// The delivery window's works that carry the parcel's case (the rejection, the group
// step of the land-information road) when the case cannot be read from the parcel's
// state record: the window names the parcel and sends none of them under case 0.
#include "deliveryfixture.h"

#include "faerslur.h"
#include "frmafhenda.h"
#include "frmvmhl.h"
#include "notandarettindi.h"
#include "statusline.h"

#include <QPushButton>

using namespace afh;

namespace {

TEST_F(DeliveryWindow, AWorkUnderACaseThatCannotBeReadIsNotSent)
{
    const struct
    {
        const char *name;
        int sql;
        int result;
    } ways[] = {{"SQL 239", 239, 0}, {"SQL -1", -1, 0}, {"result 5", 0, 5}, {"the record names case 0", 0, 0}};
    const struct
    {
        const char *name;
        int mode;
        int button;
        bool landInformation;
        int carrier; // the request that carries the case
        bool member = false; // a group member's delivery to the commissioner, its group not complete
    } works[] = {
        {"rejection", 4, 4, false, 897},
        {"group step of the land-information road", 2, 1, true, 733},
        {"group member's delivery to the commissioner", 1, 2, false, 733, true},
    };
    for (const auto &work : works)
        for (const auto &way : ways) {
            SCOPED_TRACE(std::string(work.name) + ", " + way.name);
            server.clearRules();
            {
                auto rule = server.on(311, kLandnr + QStringLiteral(";"));
                if (way.sql != 0)
                    rule.sql(way.sql);
                else if (way.result != 0)
                    rule.result(way.result);
                else
                    rule.reply({QStringLiteral("A;ESK;;;0;;0;")});
            }
            if (work.landInformation)
                server.on(720, kLandnr + QStringLiteral(";3;")).result(69).reply(hopskra(false));
            if (work.member) {
                server.on(720, kLandnr + QStringLiteral(";0;")).result(69);
                server.on(720, kLandnr + QStringLiteral(";1;")).result(69).reply(hopskra(false));
            }
            Notandarettindi.AFHENDA_SYSLARA = work.member ? -1 : 0;
            serveParcel();
            Notandarettindi.AFHENDA_KVD = work.landInformation ? -1 : 0;
            Notandarettindi.LANDUPPLYSINGAR = work.landInformation ? -1 : 0;
            gAfgreitt = 0;
            boxes->clear();
            EXPECT_TRUE(open(work.mode, [&](frmAfhenda &w) {
                server.clearLog();
                click(w, work.button);
                if (w.isVisible())
                    w.reject();
            }));
            // Nor are the commissioner's open notifications read and deleted (427, 426)
            // for a member whose case is not found.
            EXPECT_EQ(sent({work.carrier, 803, 804, 642, 427, 426}), QStringList()) << "nothing of the work goes";
            QStringList told;
            for (const auto &b : boxes->shown())
                told << b.text;
            told << korvall::statusLineText();
            // Told once, in words that the case was not found, naming the parcel.
            EXPECT_EQ(told.filter(QStringLiteral("málsnúmer")).filter(kBirt).size(), 1)
                << told.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(gAfgreitt, 0);
            frmVMhl::unloadWindow();
        }
}

} // namespace

// The move window's target and the unit-linking window's, each read at its 6th character.
#include "typedon.h"

#include "../groups/movefixture.h"
#include "unitlinkingfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class MoveWindow : public flytja::MoveTest
{
public:
    void TestBody() override {}
    using MoveTest::SetUp;
    using MoveTest::TearDown;

    // The target typed, then past "..": the part chosen by the keys given.
    typedon::Outcome type(int hold, const QString &part, const QList<Qt::Key> &on)
    {
        typedon::Outcome out;
        if (!open())
            return out;
        out = typedon::typeOn(server, {520, 882, 109, 660, 706, 720}, hold,
                              {c<QLineEdit>("tilLandnr"), QStringLiteral("310200"), part, on});
        // The part the keys chose moved there, and the move carried out.
        press("cmdBaetaVid");
        if (c<QWidget>("frGjaldtaka")->isEnabled())
            c<QRadioButton>("opGjald_0")->setChecked(true);
        press("cmdStadfesta_0");
        server.clearLog();
        press("cmdFramkvaema");
        out.saved = sent({707});
        return out;
    }
};

class LinkWindow : public tengja::UnitLinking
{
public:
    void TestBody() override {}
    using UnitLinking::SetUp;
    using UnitLinking::TearDown;

    typedon::Outcome type(int hold)
    {
        server.on(520, "100221;").reply({"5;;W;5;0;"});
        server.on(727).prefix();
        server.on(728).prefix();
        typedon::Outcome out;
        if (!open())
            return out;
        out = typedon::typeOn(server, {882, 520, 730, 729, 706, 538}, hold,
                              {child<QLineEdit>("tilLandnr"), QStringLiteral("100221"), QString(),
                               {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down}});
        // The unit the keys chose linked, and the list carried out.
        press(button("cmdBaetaVid"));
        server.clearLog();
        press(button("cmdFramkvaema"));
        out.saved = sent({727});
        return out;
    }
};

} // namespace

namespace typedon {

Outcome moveTarget(int hold)
{
    return inWindow<MoveWindow>(
        [hold](MoveWindow &w) { return w.type(hold, QString(), {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down}); });
}

Outcome movePartByNumber(int hold)
{
    return inWindow<MoveWindow>(
        [hold](MoveWindow &w) { return w.type(hold, QStringLiteral("02"), {Qt::Key_Tab, Qt::Key_Tab}); });
}

Outcome linkTarget(int hold)
{
    return inWindow<LinkWindow>([hold](LinkWindow &w) { return w.type(hold); });
}

} // namespace typedon

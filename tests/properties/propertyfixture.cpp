/*
 * Gives each property-window test a known starting state and server replies built from named
 * fields. SetUp opens the link, fills the class table and registers the doors, keeping the earlier
 * door tables in members; TearDown puts those tables back. A test builds its properties with
 * Eign::of, and serveList turns them into the reply to request 537.
 */
#include "propertyfixture.h"

#include "faerslur.h"
#include "frmhopur.h"
#include "frmvelja.h"
#include "mathead.h"
#include "opidform.h"
#include "sharedstate.h"
#include "statusline.h"
#include "upphafsstada.h"

#include <QCoreApplication>

namespace eignir {

namespace {
// The two longer texts are derived from heiti, so a test can tell which field was shown: "Bílskúr"
// gives "Lýsing Bílskúr" and "Birt Bílskúr".
clsist120 flokkur(const QString &kodi, const QString &heiti, int leyfd)
{
    clsist120 c;
    c.ist120 = kodi;
    c.heiti = heiti;
    c.lysing = "Lýsing " + heiti;
    c.birtheiti = "Birt " + heiti;
    c.leyfd = leyfd;
    return c;
}
} // namespace

// Ten fields, each closed by a semicolon, the last one too. The tenth is the number with F in
// front, so 2301403 ends its line with "F2301403;".
QString Eign::line() const
{
    return QStringList{stada, fastanumer, merking, stadfang, ist120, flokkun, heinum, landnr, birtLandnr,
                       "F" + fastanumer}
               .join(';')
        + ';';
}

Eign Eign::of(const QString &fastanumer, const QString &merking, const QString &stada, const QString &land)
{
    Eign e;
    e.fastanumer = fastanumer;
    e.merking = merking;
    e.stada = stada;
    e.landnr = land;
    e.birtLandnr = "L" + land;
    return e;
}

void Properties::SetUp()
{
    LinkTest::SetUp();
    openLink();
    gNotandanr = 5;
    korvall::test::setShared(gGagnagrunnur, 1);
    boxes = std::make_unique<korvall::test::BoxAnswers>();
    gIst120Safn.clear();
    for (const clsist120 &c : {flokkur("1000", "Íbúðarhúsnæði", 0), flokkur("1110", "Einbýlishús", 1),
                               flokkur("1310", "Bílskúr", 1), flokkur("2000", "Atvinnuhúsnæði", 1),
                               flokkur("2100", "Skrifstofur", 1)})
        gIst120Safn.add("K" + c.ist120, c);
    // The copy must be taken before registerDoors() fills the shared table, or TearDown would have
    // nothing earlier to restore.
    m_saved = korvall::properties::doors();
    korvall::properties::registerDoors();
    // The worklists windows these windows reach: the group window and its log, the picker.
    m_savedWorklists = korvall::worklists::doors();
    korvall::worklists::WorklistsDoors &wl = korvall::worklists::doors();
    wl.BirtaHopvinnslu = ::BirtaHopvinnslu;
    wl.HopurGluggi = []() -> korvall::worklists::GroupWindow * { return frmHopur::instance(); };
    wl.frmVelja = &frmVelja::Velja;
}

void Properties::TearDown()
{
    korvall::properties::doors() = m_saved;
    korvall::worklists::doors() = m_savedWorklists;
    gOpidForm = nullptr;
    gIst120Safn.clear();
    gVidtakandi = PickerTarget();
    gValidKodi = 0;
    gValidTexti.clear();
    gValidHeitinr.clear();
    boxes.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LinkTest::TearDown();
}

QStringList Properties::sent(std::initializer_list<int> codes) const
{
    return server.requestLines(QList<int>(codes));
}

void Properties::serveList(const QList<Eign> &lines, bool once, const QString &landnr)
{
    QStringList reply;
    for (const Eign &e : lines)
        reply << e.line();
    // The end mark is added for an empty list too, so the reply then holds this one line.
    reply << "&&&&;";
    auto rule = server.on(537, landnr + ";2;" + landnr + ";");
    rule.reply(reply);
    if (once)
        rule.once();
}

} // namespace eignir

// A share field longer than the longest number field is no number: the overview shows
// it as the server wrote it, whatever zeros lead it, as the owner dialog reads it (no
// number); one at the longest is a share like any other.
#include "overviewfixture.h"

#include "yfirlitslina.h"

#include <gtest/gtest.h>

using namespace yfirlit;
namespace Col = korvall::owners::FastCol;

TEST_F(Overview, AShareFieldPastTheLongestNumberShowsAsItsText)
{
    const QString sextiu = QString(58, u'0') + "50";
    const QString sextiuOgEinn = QString(59, u'0') + "50";
    const QString sextiuOgEinnAukastafir = QString(56, u'0') + "50.25";
    ASSERT_EQ(sextiu.size(), 60);
    ASSERT_EQ(sextiuOgEinn.size(), 61);
    ASSERT_EQ(sextiuOgEinnAukastafir.size(), 61);
    const struct
    {
        QString hlutur;
        QString synt;
    } cases[] = {
        {sextiu, "50,0000"},
        {sextiuOgEinn, sextiuOgEinn},
        {sextiuOgEinnAukastafir, sextiuOgEinnAukastafir},
    };
    QStringList lines;
    for (const auto &c : cases) {
        EigLina o;
        o.hlutur = o.gjald = c.hlutur;
        lines << o.line();
    }
    serve(lines);
    fill();
    for (qsizetype i = 0; i < std::ssize(cases); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.hlutur.toStdString());
        const QStringList r = row(int(i) + 1);
        EXPECT_EQ(r[Col::Staerd - 1], c.synt);
        EXPECT_EQ(r[Col::Gjaldhlutfall - 1], c.synt);
        EXPECT_EQ(korvall::owners::shownShare(c.hlutur), c.synt);
        double v = 0;
        EXPECT_EQ(korvall::owners::readNumber(c.hlutur, &v), c.synt != c.hlutur);
    }
}

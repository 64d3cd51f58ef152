#pragma once
// The move window against the fake server. Two parcels in the working database of
// user 5, both of type "L" in one municipality:
//   310100 "L310100" (the source) parts 01 Íbúðarhús (method 0), 02 Bílskúr (1),
//          03 Geymsla (0), 05 Sólstofa (0)
//   310200 "L310200" (the target)  parts 01 Einbýlishús, 02 Hesthús
// The group log of the two (720) holds one executed move: part 04 of 310200 became part
// 03 of 310100, so 03 comes dimmed. Other targets for the checks: 310201 held by user
// 7 (Jón Jónsson), 310202 held by nobody, 310203 delivered (a negative state; its part
// only in the register), 310204 in another municipality, 310205 whose lookup fails.
//
// The group window is a stand-in: the worklists door BirtaHopvinnslu answers whether
// the log has rows, and when shown ("fill") records the call and, when told to, writes
// Breytt into the window in gOpidForm as the group window does before an undo.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "frmfluttmats.h"
#include "groupsdoors.h"
#include "linkfixture.h"
#include "worklistsdoors.h"

#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <ostream>

namespace flytja {

inline const QString kFra = QStringLiteral("310100");
inline const QString kTil = QStringLiteral("310200");

// A part as 660 lists it.
struct Hluti
{
    QString mhl;
    QString notkun;
    QString adferd = QStringLiteral("0");
};
// A 660 line of the part on the parcel (field 18 the land number as shown).
QString hlutalina(const Hluti &h, const QString &landnr);

class MoveTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the parcels' rules (rules added by the test before answer first).
    void serve();
    // Shows a window for the parcel non-modally, in gOpidForm; clears the request log.
    frmfluttmats *open(const QString &landnr = kFra);

    template <typename T>
    T *c(const char *name) const
    {
        T *w = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTreeWidget *list(const char *name) const { return c<QTreeWidget>(name); }
    QPushButton *button(const char *name) const { return c<QPushButton>(name); }
    void press(const char *name);
    // Clears the target field and types the text into it, then leaves it.
    void typeTarget(const QString &text);
    // Clicks the row whose text is mhl (a missing row fails).
    void select(const char *listName, const QString &mhl);
    // A pending move of the part: selected, ">>", the fee answered "Já" when asked,
    // the new number typed over when given, "Áfram".
    void moveOne(const QString &mhl, const QString &newNumber = QString());
    // Each row: text, "Var mhl" column, and marks: "g" green, "r" grey (pending merge),
    // "b" black, "d" dimmed.
    static QStringList rows(QTreeWidget *t);
    QStringList sent(const QList<int> &codes) const { return server.requestLines(codes); }

    QList<Hluti> fraHlutar, tilHlutar;
    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<frmfluttmats> window;
    // The stand-in group window.
    QStringList hopurKoll; // "payload fill" of every call
    int hopurHamur = -1;
    bool hopurAfturkallar = false; // the user undoes a move there
    // The case the source parcel's state record names (311), the window's own case
    // when no hub holds the parcel.
    int malsnr = 3100;

private:
    korvall::worklists::WorklistsDoors m_worklists;
    korvall::groups::GroupsDoors m_groups;
    int m_rettur = 0;
};

} // namespace flytja

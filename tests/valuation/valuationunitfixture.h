#pragma once
// The valuation-unit window against the fake server: an open link, a shown main
// window with its workspace (its status line and idle timer recorded), the hub's and
// the kind windows' openers recording each reload, every message box answered, the
// lookups the window makes answered, and the reply line of 661 by its fields.
#include "textprinters.h"
#include "whenmodal.h"
#include "boxes.h"
#include "linkfixture.h"
#include "typing.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class FastMynd;
class QMdiArea;

namespace valuationunit {

inline const QString kLandnr = QStringLiteral("100200");
inline const QString kFnum = QStringLiteral("2001234");

// One reply line of 661 by its 50 fields (set(n, ...) with n from 1).
struct Reply661
{
    QStringList f = [] {
        QStringList l(50);
        l[0] = kFnum;                       // 1 unit number
        l[1] = kLandnr;                     // 2 land number
        l[2] = QStringLiteral("01");        // 3 part
        l[3] = QStringLiteral("02");        // 4 floor
        l[4] = QStringLiteral("03");        // 5 unit
        l[5] = QStringLiteral("4455");      // 6 name number
        l[6] = QStringLiteral("310");       // 7 usage code
        l[7] = QStringLiteral("Íbúð");      // 8 usage text
        l[8] = QStringLiteral("x9");
        l[9] = QStringLiteral("x10");
        l[10] = QStringLiteral("A");        // 11 tax class
        l[11] = QStringLiteral("4");        // 12 type code
        l[12] = QStringLiteral("S-77");     // 13 document
        l[13] = QStringLiteral("12.5");     // 14 lot share
        l[14] = QStringLiteral("50");       // 15 part share
        l[15] = QStringLiteral("05/03/2024"); // 16 inspection date
        l[16] = QStringLiteral("017");      // 17 inspector
        l[17] = QStringLiteral("Sandvellir"); // 18, 19 name
        l[18] = QStringLiteral("12");
        l[19] = QStringLiteral("010203");   // 20 Epilog
        l[34] = QStringLiteral("010101");   // 35 Fepilog
        l[42] = QStringLiteral("0.5");      // 43 share in C
        l[43] = QStringLiteral("0");        // 44 method
        l[44] = QStringLiteral("33.3");     // 45 building share
        l[45] = QStringLiteral("12.4");     // 46-48 computed shares
        l[46] = QStringLiteral("49.9");
        l[47] = QStringLiteral("25.1");
        l[48] = QStringLiteral("25");       // 49 property share
        l[49] = QStringLiteral("L100200");  // 50 displayed land number
        return l;
    }();

    Reply661 &set(int n, const QString &value)
    {
        f[n - 1] = value;
        return *this;
    }
    QString line() const { return f.join(QLatin1Char(';')) + QLatin1Char(';'); }
};

using korvall::test::WhenModal;

class ValuationUnit : public korvall::test::LinkTest
{
protected:
    ValuationUnit();
    ~ValuationUnit() override;
    void SetUp() override;
    void TearDown() override;

    // Opens the unit as the hub does (661 answered with the reply); the window or null.
    FastMynd *open(const Reply661 &reply = Reply661(), const QString &tag = QStringLiteral("Matshlutar"));
    // Opens the window for a new unit with the hub's values.
    FastMynd *openNew();
    FastMynd *window() const;
    // Forgets every answer the server was given, the window's standard ones too.
    void clearAnswers();

    // A control of the window (or of any shown window) by its name.
    template <typename T = QWidget>
    T *c(const char *name) const
    {
        T *w = find<T>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T = QWidget>
    T *find(const char *name) const
    {
        const QString n = QString::fromUtf8(name);
        if (QWidget *w = shownWindow()) {
            if (T *found = w->findChild<T *>(n))
                return found;
        }
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (T *w = top->findChild<T *>(n))
                return w;
        }
        return nullptr;
    }
    QWidget *shownWindow() const;
    QString text(const char *name) const;
    void click(const char *button);
    // Clicks an option on its mark, as the user does (a short caption leaves the middle
    // of the control empty).
    static void choose(QWidget *option);
    void focus(QWidget *field);
    // Replaces a field's text by typing, as the user does.
    void retype(const char *field, const QString &text);
    // Lets the events of a closed box or a new window run.
    void settle();
    // "code<TAB>flag<TAB>payload" of the requests with these codes, in order.
    QStringList sent(std::initializer_list<int> codes) const;

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
    QMdiArea *mdi = nullptr;
    // Each reload of an opener: "BirtaMatshluta;landnr;mode;notOffered" or
    // "OpnaFlot;landnr;mhl;code" and the like.
    QStringList reloads;
    // Each switch of the main window's idle timer, "on:" or "off:" and the code of the
    // last request the server had then had.
    QStringList idleSwitches;
    // Each text written on the status line.
    QStringList statusTexts;

private:
    // The window's lookups (176, 269, 315, 171), answered unless the test answered first.
    void standardAnswers();

    bool m_standardAnswers = false;
    class Hooks;
    std::unique_ptr<Hooks> m_hooks;
};

} // namespace valuationunit

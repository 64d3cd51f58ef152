#pragma once
// The property-number change and the allocation list against the fake server: an open
// link, the real main window (its status line and the user panel), every message box
// answered, and a calling window that shows the allocation list its properties.
#include "../link/test_report_helpers.h" // failures print texts and lists of texts readably
#include "boxes.h"
#include "linkfixture.h"
#include "uthlutunargluggi.h"

#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>

class Dud;

namespace numerar {

inline const QString kLandnr = QStringLiteral("100200");
inline const QString kBirtLandnr = QStringLiteral("L100200");
inline const QString kNotandi = QStringLiteral("Jóna Jónsdóttir");

// A calling window: what the properties window shows, as the list reads it.
class Kallari : public QWidget, public korvall::properties::UthlutunarGluggi
{
public:
    QList<Eign> eignir;
    QString landnr = kBirtLandnr;
    QString svfn = QStringLiteral("Lyngvíkurbær");
    QString mhl;
    QString heiti = QStringLiteral("frmFasteignir");

    QList<Eign> fasteignir() const override { return eignir; }
    QString birtLandnr() const override { return landnr; }
    QString sveitarfelag() const override { return svfn; }
    QString cmhl() const override { return mhl; }
    QString gluggaheiti() const override { return heiti; }
};

class NumeraProf : public korvall::test::LinkTest
{
protected:
    NumeraProf();
    ~NumeraProf() override;
    void SetUp() override;
    void TearDown() override;

    // "code<TAB>flag<TAB>payload" of the requests with these codes.
    QStringList sent(std::initializer_list<int> codes) const;
    // Lets the events of a closed box or a new window run.
    void settle();
    // The calling window, made gOpidForm.
    Kallari &kallari();

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;

private:
    std::unique_ptr<Kallari> m_kallari;
};

} // namespace numerar

#pragma once
// How the controls of a valuation window stand when the window is fresh: which are
// enabled and which fields take typing (what the view-only lock takes away). One instance of such
// a window serves every part of its kind, and the parts come under different rights
// (the register, another parcel, another user's working data only viewed): a part
// opened under other rights than the part before starts from this state, not from the
// view-only lock or the rights of the part before.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace korvall::valuation {

class Upphafsstada
{
public:
    // After the window's load: its controls as they stand, under the rights now.
    void geyma(QWidget *gluggi);
    // Before a part is painted: when the rights are not those the window was last set
    // for, its controls get their fresh state back and true is returned, so that the
    // window runs again its load steps that follow the rights.
    bool endurstilla();

private:
    struct Stjornun
    {
        QPointer<QWidget> w;
        bool ovirk = false;  // disabled on its own, not through a parent
        int tegund = -1;     // an input field's control type
        bool lesinn = false; // a text field that takes no typing
    };
    struct Rettindi
    {
        int gagnagrunnur = 0;
        int maBreyta = 0;
        int maBreytaGognum = 0;
        bool operator==(const Rettindi &) const = default;
    };
    static Rettindi nu();

    QList<Stjornun> m_stjornur;
    Rettindi m_rettindi;
};

} // namespace korvall::valuation

#pragma once
// The fee frame of the parcel and valuation-part windows: the decision whether the
// change is charged a registration fee ("Já" / "Nei") and its explanation. Its
// controls carry the names SaekjaGjaldtoku looks for on a window: frGjaldtaka,
// opGjald_0, opGjald_1 and txtSkyring. Hidden until the window shows it.
#include "payload.h"

#include <QGroupBox>
#include <QString>

class QLineEdit;
class QRadioButton;

namespace Ui {
class FeeFrame;
}

class FeeFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit FeeFrame(QWidget *parent = nullptr);
    ~FeeFrame() override;

    // The question above the options, "Á landeign að koma til gjaldtöku?" as designed.
    void setQuestion(const QString &question);

    QRadioButton *opGjald(int index) const;
    QLineEdit *txtSkyring() const;

    // Whether "Já" or "Nei" is chosen.
    bool decided() const;
    // Before a window registers the decision: while the frame shows and neither
    // option is chosen, says "Það á eftir að taka afstöðu til gjaldtöku" and
    // returns false.
    bool athugaAkvordun();
    // The record of 389 for the parcel (part "00" or empty) or a valuation part,
    // with the acting user and the explanation as typed (cleaned, one field).
    korvall::Payload faersla(const QString &landnr, const QString &mhl) const;

private:
    bool showing() const;

    Ui::FeeFrame *ui;
};

// Shows the registered fee decision of key (land number and part number, each
// followed by ";") in the fee frame of window, found by its controls' names: the
// explanation, the option of the decision ("J" or "N"; any other letter clears
// both), the registrant in the caption when one is named, and the frame made
// visible. Only a decision in state "N" is shown; otherwise, and on a failed
// request, the window is left as it was.
void SaekjaGjaldtoku(QWidget *window, const korvall::Payload &key);

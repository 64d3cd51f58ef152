#pragma once
// The window frmBrFnum ("Breyta fastanúmeri"): gives a property a new number and records
// why the property was formed. Opened modally from the building table's ownership
// parts with bLandnr and txtGfnum set; after a change it reloads those parts and
// closes. The rules are in numerabreyting.h.
#include <QDialog>

#include <memory>

namespace Ui {
class frmBrFnum;
}

class frmBrFnum : public QDialog
{
    Q_OBJECT
public:
    explicit frmBrFnum(QWidget *parent = nullptr);
    ~frmBrFnum() override;

    // The parcel's internal land number: the first field of the change.
    QString bLandnr;

    // Sets the current number as the opener does before showing the window.
    void setGfnum(const QString &fastanumer);

    // The reasons, once per load.
    void Form_Load();
    // The reason recorded for the property preselected (392), with its explanation
    // when the reason needs one.
    void SaekjaAstaedu(const QString &fastanumer);
    // "&Staðfesta": the checks, then the change (391).
    void butStadfesta_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::frmBrFnum> ui;
    bool m_opnadur = false;
};

namespace korvall::properties {
// The door: the window for one property of the parcel, shown modally.
void OpnaBrFnum(const QString &landnr, const QString &fastanumer);
} // namespace korvall::properties

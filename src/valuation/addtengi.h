#pragma once
// "Bæta við tengi-einingu": names a unit of the parcel (part, then floor and unit) to
// add as a link unit. Modal, tag "vg"; Enter confirms through "&Staðfesta", "Til
// &baka" or Escape closes it without a choice. The caller reads the unit named
// (opnaAddTengi, tengieiningar.h, adds it).
#include <QDialog>

#include <memory>

namespace Ui {
class AddTengi;
}

class AddTengi : public QDialog
{
    Q_OBJECT
public:
    explicit AddTengi(QWidget *parent = nullptr);
    ~AddTengi() override;

    // The parcel as displayed (caption of LandNr) and its key (its tag).
    void setjaLandnr(const QString &birtLandnr, const QString &landnr);
    // The part number offered (fpMmhlnr).
    void setjaMhlnr(const QString &mhlnr);

    // The unit named: the part as typed, the floor the first two and the unit the last
    // two characters of "Hæð-ein".
    QString mhlnr() const;
    QString haed() const;
    QString eining() const;

    void okCMD_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::AddTengi> ui;
};

#pragma once
// The checklist FrmTekklisti ("Tékklisti") of a parcel's delivery: the server's items
// as a three-level tree with check boxes (898). In view mode (kind 1) it is read only
// with "Til baka"; in confirm mode the user ticks what the delivery fulfils and
// "Staðfesta" confirms each ticked item on the server (899). Each use is a freshly
// loaded window; the opener reads TekkHaettavid when the modal wait ends.
#include "payload.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

constexpr int32_t SAEKJA_GATLISTA = 898;
constexpr int32_t HAKA_VID_ATRIDI = 899;

class FrmTekklisti : public QDialog
{
    Q_OBJECT
public:
    explicit FrmTekklisti(QWidget *parent = nullptr);

    // Loads the window, fills it for the parcel in the kind's mode, shows it modally
    // and unloads it: its TekkHaettavid, -1 when the user gave up (also by the close
    // box, which stops a delivery as "Hætta við" does), 0 when the delivery may go on.
    static int synaTekklista(const QString &landnr, int kind);

    // -1 after "Hætta við" / "Til baka" or the close box; 0 when the window loads.
    int TekkHaettavid = 0;

    // Fills the tree from the server; false (after a message) when it could not be
    // fetched. Kind 1 is view mode; any other kind confirm mode.
    bool SaekjaTekklistann(const QString &landnr, int kind);

    QTreeWidget *Tekklisti() const { return m_tre; }

    // Esc: as "Hætta við".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdStadfesta_Click();
    void Command1_Click();

    QLabel *m_label = nullptr;
    QTreeWidget *m_tre = nullptr;
    QPushButton *m_stadfesta = nullptr;
    QPushButton *m_haettaVid = nullptr;
    // The nodes in the order they were added: the order the items are confirmed in.
    QList<QTreeWidgetItem *> m_hnutar;
    QString m_landnr;
};

// The record of request 899: land number, user number, item code and n ("0" for the
// first item of a confirmation, "1" for the later ones), with no ";" at the end.
korvall::Payload hakaVidAtridiFaersla(const QString &landnr, int notandanr, const QString &kodi, bool fyrsta);

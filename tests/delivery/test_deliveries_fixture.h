#pragma once
// The deliveries list against the fake server: user 2001 (the user-number panel says
// "2001 ", the user panel "Dóra Demó"), the category texts of 746, and the window
// opened through its door as the main window's "Skoða afhendingar" opens it. Every
// box is answered; the desktop's opener is a stand-in that records the files.
#include "boxes.h"
#include "linkfixture.h"
#include "previewuser.h"

#include "afhendingalisti.h"
#include "deliverydoors.h"
#include "frmskyrslur.h"
#include "../link/test_report_helpers.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QUrl>
#include <memory>

class frmAfhendingar;

namespace afhl {

// One reply line of 709, field by field.
struct Lina
{
    QString landnr, heiti, dags, lysing, svfn, byggd, flokkur, tegund, efj;
    QString text() const;
};

// The files the desktop is asked to open; with `opens` false nothing takes them.
class Opener : public QObject
{
    Q_OBJECT
public:
    explicit Opener(bool opens = true)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, opens ? "open" : "noSuchOpener");
    }
    ~Opener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

using korvall::test::PreviewUser;

class Deliveries : public korvall::test::LinkTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window through its door; null when it did not open.
    frmAfhendingar *open();
    // Types the period into the date fields and presses "&Sækja", 709 answering lines.
    void fetch(frmAfhendingar &w, const QList<Lina> &lines, const QString &fra = QStringLiteral("01022026"),
               const QString &til = QStringLiteral("28022026"));
    // Clicks the head of a column of the list.
    static void clickHead(frmAfhendingar &w, int column);
    // The shown rows as text lists, each with its key first.
    static QList<QStringList> shown(const frmAfhendingar &w);

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
    korvall::delivery::DeliveryDoors savedDoors;
};

} // namespace afhl

#pragma once
// The query window against the fake server: a stand-in main window holding the format
// menu "Snið", every box answered, and helpers to open a window on a description
// (449) and to answer its runs (447).
#include "boxes.h"
#include "faerslur.h"
#include "frmfyrirspurnir.h"
#include "fyrirspurnabreytur.h"
#include "fyrirspurnarlisti.h"
#include "linkfixture.h"
#include "statusline.h"
#include "windowhelpers.h"
#include "windowrefs.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <memory>

namespace fyr {

// The user picks an item of every list of the query window that offers one, then runs
// the query and answers Yes for each field still empty.
inline void runAsAUser(korvall::reports::frmFyrirspurnir *w, korvall::test::BoxAnswers &boxes)
{
    for (QObject *o : w->children()) {
        auto *field = qobject_cast<QWidget *>(o);
        if (!field || !field->objectName().startsWith(QLatin1String("Gildi")))
            continue;
        if (auto *list = qobject_cast<QComboBox *>(field); list && list->currentIndex() < 0 && list->count() > 0)
            list->setCurrentIndex(list->count() > 1 ? 1 : 0);
        if (korvall::reports::erTom(field))
            boxes.answer(6);
    }
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdSaekja")), Qt::LeftButton);
}

} // namespace fyr

namespace fyr {

namespace kr = korvall::reports;

// The files the desktop is asked to open, none of them opened.
class OpenedFiles : public QObject
{
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList files;

public slots:
    void open(const QUrl &url) { files << url.toLocalFile(); }
};

class QueryTest : public korvall::test::LinkTest
{
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        openLink();
        gNotandanr = 2001;
        gAdgangsnr = 2001;
        gFixfont = QStringLiteral("Courier New");
        boxes = std::make_unique<korvall::test::BoxAnswers>();
        main = std::make_unique<QMainWindow>();
        auto *mdi = new QMdiArea;
        main->setCentralWidget(mdi);
        snid = new QMenu(main.get());
        snid->setObjectName(QStringLiteral("mnusnið"));
        snid->addAction(QStringLiteral("Samtala"));
        snid->addAction(QStringLiteral("Þúsundir"));
        main->resize(1200, 800);
        korvall::setMdiArea(mdi);
        main->show();
        SkrifaStodulinu(QString());
    }
    void TearDown() override
    {
        snid->hide();
        gFyrirspurnForm = nullptr;
        main.reset();
        korvall::setMdiArea(nullptr);
        boxes.reset();
        LinkTest::TearDown();
    }

    // A new window on query nr whose description answers with these lines.
    kr::frmFyrirspurnir *open(const QString &nr, const QStringList &lysing, const QString &heiti = QStringLiteral("Prófun"),
                              const QString &lysing2 = QStringLiteral("Skýring"))
    {
        server.on(449, nr + QLatin1Char(';')).reply(lysing).once();
        return kr::frmFyrirspurnir::opna(nr, heiti, lysing2);
    }
    // The next run sent with this payload answers with these lines.
    void answer(const QString &payload, const QStringList &lines)
    {
        server.on(447, payload).reply(lines).once();
    }
    // The requests of one code, "code\tflag\tpayload".
    QStringList sent(int code) const { return server.requestLines({code}); }
    template <typename T> static T *child(QWidget *w, const QString &name)
    {
        return w->findChild<T *>(name);
    }
    static void click(QWidget *w, const char *button)
    {
        w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // The list as text: heads "|"-joined, then each row.
    static QStringList shown(kr::frmFyrirspurnir *w)
    {
        const kr::FyrirspurnarListi *l = w->listi();
        QStringList out;
        QStringList heads;
        for (int c = 0; c < l->columnCount(); ++c)
            heads << l->headerData(c, Qt::Horizontal).toString();
        out << heads.join(QLatin1Char('|'));
        for (int r = 0; r < l->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < std::max(1, l->columnCount()); ++c)
                cells << l->texti(r, c);
            out << l->lykill(r) + QLatin1Char('=') + cells.join(QLatin1Char('|'));
        }
        return out;
    }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<QMainWindow> main;
    QMenu *snid = nullptr;
};

} // namespace fyr

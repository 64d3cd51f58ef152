#pragma once
// The register view against the fake server: the real main window, every door of the
// program, the building table of part 01 of parcel 300300 opened in the working
// database and "Skoða í Fasteignaskrá" pressed. The register's answers are rules under
// `database 0`, so a request the view sends while the working database is selected
// finds none of them.
#include "textprinters.h"
#include "boxes.h"
#include "commondialog.h"
#include "linkfixture.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>

class Dud;
class frmNyRein2;


namespace skra {

inline const QString kLandnr = QStringLiteral("300300");
inline const QString kBirtLandnr = QStringLiteral("L300300");
inline const QString kLykill = QStringLiteral("300300;01;");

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

// The user at the file dialogs: each answer in turn, a missing one cancels.
class FileDialogs : public korvall::main::CommonDialog
{
public:
    std::deque<std::optional<QString>> answers;
    QStringList asked; // "dialog|title|ext|filter|name"
    int Action(int dialog) override;
};

class RegisterView : public korvall::test::LinkTest
{
protected:
    RegisterView();
    ~RegisterView() override;
    void SetUp() override;
    void TearDown() override;

    // The building table opened, its register view asked for; the view, or null.
    frmNyRein2 *open();
    // The register's answer to a request of the part's key (database 0).
    void serve(int code, const QStringList &lines, const QString &key = kLykill);
    void refuse(int code, int sql, const QString &key = kLykill);
    QStringList sent(std::initializer_list<int> codes = {}) const;
    void settle();
    // Makes the main window, or the view, the active window as a click on it would.
    void activate(QWidget *w);

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    std::unique_ptr<Dud> dud;
    FileDialogs dialogs;
    QStringList hubReloads;
};

} // namespace skra

#include "linkwindows.h"

#include "desktopopener.h"

#include "boxrunner.h"
#include "changemark.h"
#include "closing.h"
#include "contentfit.h"
#include "databaseowner.h"
#include "dialogtexts.h"
#include "faerslur.h"
#include "frmbodbox.h"
#include "inputcharacters.h"
#include "messages.h"
#include "pageturn.h"
#include "msgbox.h"
#include "payload.h"
#include "refusaleffects.h"
#include "statusline.h"
#include "useraction.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QMessageBox>

namespace korvall {

namespace {

class BoxPresenter : public MessagePresenter
{
public:
    int showBox(const QString &text, int style, const QString &title, const QString &caption1,
                const QString &caption2, const QString &caption3) override
    {
        frmBodBox box(QApplication::activeWindow());
        box.setup(text, style, title, caption1, caption2, caption3);
        runBox(box);
        return gBodSvar;
    }

    void showPlainBox(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, programTitle(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setObjectName(QStringLiteral("SynaVillu"));
        runBox(box);
    }

    void beep() override { QApplication::beep(); }
};

} // namespace

void installLinkWindows()
{
    // The Qt dialogs the windows borrow (colour, file, printer) speak Icelandic.
    installDialogTexts();
    static BoxPresenter presenter;
    setMessagePresenter(&presenter);
    setSqlMessageHandler([](int code) { return SynaSqlskilabod(code); });
    // A refused write rolls back, tells and keeps its cause on the status line.
    installRefusalEffects();
    setServerWords([](int32_t sql) { return FaInformixTexta(QString::number(sql)); });
    installContentFit();
    // Every field refuses what the register cannot take, with the program's warning,
    // and says on the status line which character and field, in the words the request
    // uses when a field holds one; a character a field's form has no place for (a
    // letter in a number field), with what the field takes.
    installInputCharacterRule([] { beep(); }, [](const RefusedInput &r) {
        if (!r.said.isEmpty())
            SkrifaStodulinu(QStringLiteral("Reitur „") + r.field + QStringLiteral("“: ") + r.said);
        else if (!r.takes.isEmpty())
            SkrifaStodulinu(outOfFormMessage(r.field, r.takes, r.character));
        else
            SkrifaStodulinu(r.character.isEmpty() ? forbiddenCharMessage(r.field)
                                                  : nonAnsiMessage(r.field, r.character));
    });
    installDesktopOpener();
    // A window's requests go to its own database, whichever window was activated last.
    installRequestDatabase();
    // Every road out of a window stores the field in hand and asks before anything goes.
    installClosingRule();
    // Whatever the user changes in a window marks it; the mark decides whether a
    // replacement or a close asks.
    installChangeMark();
    // A page of a tabbed window turns only once the row in hand on it is left.
    installPageTurnGuard();
    setMainWindowCloser([] {
        // The program ends on a failure: no window asks about its changes.
        ClosingByProgram byProgram;
        if (QWidget *main = mainWindow())
            main->close();
    });
}

} // namespace korvall

#include "frmstillingar.h"
#include "ui_frmstillingar.h"

#include "cmdialog1.h"
#include "faerslur.h"
#include "msgbox.h"
#include "payload.h"
#include "statusline.h"
#include "stillingar.h"
#include "usersettings.h"

#include <QPointer>
#include <QStringList>

frmStillingar::frmStillingar(QWidget *mainWindow) : QDialog(mainWindow), ui(new Ui::frmStillingar)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->fppuls->setForm(korvall::main::pulsField().form);
    ui->fppuls->setAllowNull(false);
    connect(ui->Command1, &QPushButton::clicked, this, &frmStillingar::Command1_Click);
    connect(ui->cmdStadfesta, &QPushButton::clicked, this, &frmStillingar::cmdStadfesta_Click);
    connect(ui->cmdTilBaka, &QPushButton::clicked, this, &frmStillingar::cmdTilBaka_Click);
    Form_Load();
    adjustSize();
    setFixedSize(size());
}

frmStillingar::~frmStillingar()
{
    delete ui;
}

frmStillingar *frmStillingar::open(QWidget *mainWindow)
{
    static QPointer<frmStillingar> window;
    if (!window) {
        window = new frmStillingar(mainWindow);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->centreOnOwner();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void frmStillingar::centreOnOwner()
{
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

void frmStillingar::Form_Load()
{
    ui->fppuls->setValue(gPuls);
    m_path = korvall::main::excelTemplatePath();
    showPath();
}

void frmStillingar::showPath()
{
    ui->txtskra->setText(m_path);
    ui->txtskra->setToolTip(m_path);
}

void frmStillingar::Command1_Click()
{
    korvall::main::CMDialog1 &dialog = korvall::main::commonDialog();
    dialog.DialogTitle = QStringLiteral("Velja grunnskjal fyrir skráningartöflur");
    dialog.DefaultExt = QStringLiteral(".xlsm");
    dialog.Filter = QStringLiteral("Excel (*.xls;*.xlsm)|*.xls;*.xlsm|Allt (*.*)|*.* ");
    dialog.FileName = QStringLiteral("*.xlsm");
    // A cancel leaves the pattern as the file name, also when an earlier caller left
    // CancelError set.
    dialog.ShowOpen();
    const QString chosen = dialog.FileName;
    const bool nothing = chosen.trimmed().isEmpty() || chosen == QLatin1String("*.xls")
        || chosen == QLatin1String("*.xlsm");
    if (nothing) {
        if (m_path.isEmpty())
            SynaSkilabod(QStringLiteral("Vantar excelskjal til að skrifa skráninguna í"), 0);
        return;
    }
    m_path = chosen;
    showPath();
}

void frmStillingar::cmdStadfesta_Click()
{
    // Told here, where they were chosen: the template is read from the store where it
    // is used, so one not kept is not used at all; the pulse holds for this run.
    // A pulse out of its form (one read from a settings file the program did not
    // write) is named, and nothing of the window is stored.
    const korvall::Payload puls = korvall::Payload().typedNumber(ui->fppuls->text(), korvall::main::pulsField());
    if (puls.isRefused()) {
        SkrifaStodulinu(puls.refusalMessage());
        SynaSkilabod(puls.refusalMessage(), 48);
        return;
    }
    QStringList notKept;
    QString why;
    if (!korvall::main::setPulse(int(ui->fppuls->intValue()), &why))
        notKept << korvall::userSettingNotKept(QStringLiteral("Stillingin"), QStringLiteral("puls"),
                                               QStringLiteral("puls"), why)
                + QStringLiteral(" Hún gildir þar til forritinu er lokað.");
    if (!korvall::main::saveExcelTemplatePath(m_path, &why))
        notKept << korvall::userSettingNotKept(QStringLiteral("Skráningartaflan %1").arg(m_path),
                                               QStringLiteral("Almennt"), QStringLiteral("ExcelTemp"), why)
                + QStringLiteral(" Hún verður því ekki notuð.");
    if (!notKept.isEmpty())
        SynaSkilabod(notKept.join(u'\n'), 48);
}

void frmStillingar::cmdTilBaka_Click()
{
    close();
}

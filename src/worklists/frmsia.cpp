/*
 * Builds one check box per line of the server's category list and turns the ticks into the
 * category part of the parcel list's filter. The dialog is created on first use, belongs to the
 * main window and stays hidden between openings, so its boxes hold the current choice. "Á&fram"
 * stores the ticks and announces them through SiurChoice, while Esc puts back the ticks that
 * synaModal() recorded.
 */
#include "frmsia.h"

#include "faerslur.h"
#include "frame.h"
#include "landbeidnir.h"
#include "siurchoice.h"
#include "siursettings.h"
#include "textutils.h"
#include "windowhelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<frmSia> frmSia::s_instance;

frmSia *frmSia::instance()
{
    // The QPointer turns null when the dialog is deleted, by unloadDialog() or with the main
    // window, so the next call builds and loads a new one.
    if (!s_instance) {
        s_instance = new frmSia(korvall::mainWindow());
        s_instance->Form_Load();
    }
    return s_instance;
}

frmSia *frmSia::loaded()
{
    return s_instance;
}

void frmSia::unloadDialog()
{
    delete s_instance.data();
}

frmSia::frmSia(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSia"));
    setWindowTitle(QStringLiteral("Flokkar sem eiga að birtast"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_boxLayout = new QVBoxLayout;
    layout->addLayout(m_boxLayout);
    // The template takes index 0, so the first category gets index 1, the same number storedTick()
    // is asked for. It has no "tag" property, and boxes() leaves it out for that reason.
    auto *templ = new QCheckBox(QStringLiteral("Flokkur"), this);
    templ->setObjectName(QStringLiteral("ChkFlokkur_0"));
    templ->setChecked(true);
    templ->hide();
    m_boxes.append(templ);
    m_cmdAfram = new QPushButton(QStringLiteral("Á&fram"), this);
    m_cmdAfram->setObjectName(QStringLiteral("cmdAfram"));
    m_cmdAfram->setDefault(true);
    layout->addWidget(m_cmdAfram, 0, Qt::AlignHCenter);
    connect(m_cmdAfram, &QPushButton::clicked, this, &frmSia::cmdAfram_Click);
}

void frmSia::Form_Load()
{
    const QString marks = SiurSettings::categoryMarks();
    // After a failed request the template stands alone and m_listRead stays false, which keeps
    // cmdAfram_Click() from storing an empty choice.
    if (SendaBeidni(LISTA_FLOKKA, korvall::Payload(), gListaflagg) != 0)
        return;
    m_listRead = true;
    QString line;
    while (LesaLinu(line, 256) == 0) {
        const int k = int(m_boxes.size());
        auto *box = new QCheckBox(FaSvid(line, 1) + QStringLiteral(": ") + FaSvid(line, 2), this);
        box->setObjectName(QStringLiteral("ChkFlokkur_%1").arg(k));
        box->setProperty("tag", FaSvid(line, 1));
        // A category without a stored tick, such as one new on the server, starts ticked.
        box->setChecked(SiurSettings::storedTick(marks, k).value_or(true));
        m_boxLayout->addWidget(box);
        m_boxes.append(box);
    }
}

QList<korvall::CategoryBox> frmSia::boxes() const
{
    QList<korvall::CategoryBox> out;
    for (QCheckBox *b : m_boxes) {
        const QString tag = b->property("tag").toString();
        if (!tag.isEmpty())
            out.append({tag, b->isChecked()});
    }
    return out;
}

void frmSia::cmdAfram_Click()
{
    const QList<korvall::CategoryBox> list = boxes();
    // Without the category list the stored choice is kept for the next run.
    if (m_listRead)
        SiurSettings::saveCategories(list);
    emit SiurChoice::instance()->categoriesChosen(list);
    // Hiding a modal dialog ends its exec(), so synaModal() returns here without the dialog being
    // destroyed.
    hide();
}

void frmSia::synaModal()
{
    // Recorded in the order of m_boxes, the template included, because reject() pairs the two
    // lists by index.
    m_vidOpnun.clear();
    for (const QCheckBox *b : std::as_const(m_boxes))
        m_vidOpnun << b->isChecked();
    exec();
}

// Esc backs out: the boxes show what they showed when the dialog opened, nothing is
// stored and the list keeps its filter.
void frmSia::reject()
{
    for (qsizetype i = 0; i < m_boxes.size() && i < m_vidOpnun.size(); ++i)
        m_boxes.at(i)->setChecked(m_vidOpnun.at(i));
    QDialog::reject();
}

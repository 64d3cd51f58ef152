/*
 * Builds the search controls that the windows share and decides what Enter and F5 do in them.
 * build() has to run first, because the other methods use the field pointers without a null check.
 * handleKey() is the entry for key presses: it asks anyFilled() whether to run the caller's search
 * or to let moveFocusOn() step to the next field.
 */
#include "searchfields.h"

#include "landlistpayload.h"
#include "maskededit.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kStreetLength = 28;
const QColor kTitleColour(0x80, 0, 0);
} // namespace

// The two frames are children of window and the controls children of the frames, so Qt deletes
// them all with the window. The caller still has to place both frames in a layout.
void SearchFields::build(QWidget *window)
{
    topFrame = new QFrame(window);
    topFrame->setFrameShape(QFrame::Panel);
    topFrame->setFrameShadow(QFrame::Raised);
    Label1 = new QLabel(QStringLiteral("Korvall - skráningarkerfi"), topFrame);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont f1(QStringLiteral("MS Sans Serif"), 12);
    f1.setBold(true);
    Label1->setFont(f1);
    Label5 = new QLabel(QStringLiteral("Hvelvang"), topFrame);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    QFont f5(QStringLiteral("Arial"));
    f5.setPointSizeF(21.75);
    f5.setBold(true);
    Label5->setFont(f5);
    // A changed copy of the label's palette, so its other colours stay as they were.
    QPalette p = Label5->palette();
    p.setColor(QPalette::WindowText, kTitleColour);
    Label5->setPalette(p);
    auto *top = new QVBoxLayout(topFrame);
    top->addWidget(Label1);
    top->addWidget(Label5);

    fieldFrame = new QFrame(window);
    fieldFrame->setFrameShape(QFrame::Panel);
    fieldFrame->setFrameShadow(QFrame::Raised);
    Label3 = new QLabel(QStringLiteral("Heiti"), fieldFrame);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtHeiti = new korvall::MaskedEdit(fieldFrame);
    txtHeiti->setObjectName(QStringLiteral("txtHeiti"));
    txtHeiti->setMaxLength(kStreetLength);
    Label4 = new QLabel(QStringLiteral("Greinitölur"), fieldFrame);
    Label4->setObjectName(QStringLiteral("Label4"));
    // The fields take the keys as the searches declare them; the location key's
    // hyphens are the field's own.
    const QString key = greinitolurField().form.pattern();
    txtPStadgr = new korvall::MaskedEdit(key.left(4) + u'-' + key.mid(4, 2) + u'-' + key.mid(6), fieldFrame);
    txtPStadgr->setObjectName(QStringLiteral("txtPStadgr"));
    Label2 = new QLabel(QStringLiteral("Auðkenni"), fieldFrame);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtPLandnr = new korvall::MaskedEdit(audkenniField().form.pattern(), fieldFrame);
    txtPLandnr->setObjectName(QStringLiteral("txtPLandnr"));
    auto *grid = new QGridLayout(fieldFrame);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(txtHeiti, 0, 1);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(txtPStadgr, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(txtPLandnr, 2, 1);
    // Tab follows the rows from top to bottom, the same order in which Enter walks empty fields.
    QWidget::setTabOrder(txtHeiti, txtPStadgr);
    QWidget::setTabOrder(txtPStadgr, txtPLandnr);
}

void SearchFields::clear()
{
    txtHeiti->setFieldText(QString());
    txtPStadgr->setFieldText(QString());
    txtPLandnr->setFieldText(QString());
}

void SearchFields::setToolTips(bool picker)
{
    const QString number = picker
        ? QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignarnúmeri eða matsnúmeri.")
        : QStringLiteral("Leita landeignanúmeri, heitisnúmeri, fasteignanúmeri eða matsnúmeri.");
    const QString key = QStringLiteral(
        "Leita eftir staðgreini.  Fyrstu 4 stafirnir tákna sveitarfélag, næstu 2 er byggðarnúmer og "
        "síðustu 8 tákna landeignanúmer.  Lágmarks leit er sveitarfélag og byggð.");
    const QString street = QStringLiteral(
        "Leita eftir götuheiti.  Há- og lágstafir skipta ekki mál, eins eru broddstafir jafngildir "
        "(t.d. a=á,í=i osfrv.).  Götunúmer má setja á eftir með einu bili.");
    Label2->setToolTip(number);
    txtPLandnr->setToolTip(number);
    Label4->setToolTip(key);
    txtPStadgr->setToolTip(key);
    Label3->setToolTip(street);
    txtHeiti->setToolTip(street);
}

// The two masked fields are read unformatted, so that the hyphens of an empty location key do not
// count as input. Blanks alone count as empty. A lone ";" counts as filled here, though
// chooseSearch() then finds no criterion in it.
bool SearchFields::anyFilled() const
{
    return !txtPLandnr->unformattedText().trimmed().isEmpty() || !txtHeiti->text().trimmed().isEmpty()
        || !txtPStadgr->unformattedText().trimmed().isEmpty();
}

// A widget that is none of the three fields, or null, leaves the focus where it is.
void SearchFields::moveFocusOn(QWidget *from) const
{
    if (from == txtPLandnr)
        txtHeiti->setFocus();
    else if (from == txtPStadgr)
        txtPLandnr->setFocus();
    else if (from == txtHeiti)
        txtPStadgr->setFocus();
}

bool SearchFields::handleKey(int key, QWidget *from, const std::function<void()> &search) const
{
    if (key == Qt::Key_F5) {
        korvall::focusMunicipalityCombo();
        return true;
    }
    // Qt reports the main Enter key and the keypad's as different keys.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (anyFilled())
            search();
        else
            moveFocusOn(from);
        // Enter counts as taken even when the focus did not move, so the caller does not pass it
        // on.
        return true;
    }
    return false;
}

namespace korvall {
// Does nothing when there is no main window or it has no such combo.
void focusMunicipalityCombo()
{
    if (QWidget *main = korvall::mainWindow())
        if (auto *combo = main->findChild<QComboBox *>(QStringLiteral("cmbSveit")))
            combo->setFocus();
}
} // namespace korvall

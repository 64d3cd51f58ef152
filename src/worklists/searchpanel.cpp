/*
 * Lays out a search window around the shared SearchFields and routes its key presses. The event
 * filter hands each key to handleKey() together with the search callback given at construction.
 * readChoice() turns the field contents into a SearchChoice for the window to act on. The panel is
 * a child of its window and is deleted with it.
 */
#include "searchpanel.h"

#include "leitarbeidnir.h"
#include "maskededit.h"
#include "textutils.h"
#include "twips.h"
#include "windowhelpers.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

SearchPanel::SearchPanel(QWidget *window, const QString &name, std::function<void()> search)
    : QObject(window), m_window(window), m_search(std::move(search))
{
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral("Leit"));
    korvall::setWindowTag(window, QStringLiteral("g"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    window->setFont(font);
    window->setFixedSize(korvall::fromTwips(6135), korvall::fromTwips(3840));

    m_fields.build(window);
    m_buttons = new QHBoxLayout;
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(m_fields.topFrame);
    layout->addWidget(m_fields.fieldFrame, 1);
    layout->addLayout(m_buttons);

    // The fields before they see the keys; the window for keys its buttons let through.
    for (QWidget *w : {static_cast<QWidget *>(m_fields.txtHeiti), static_cast<QWidget *>(m_fields.txtPStadgr),
                       static_cast<QWidget *>(m_fields.txtPLandnr), window})
        w->installEventFilter(this);
}

QPushButton *SearchPanel::addButton(const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, m_window);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // In a QDialog an auto-default button could answer Enter itself.
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

void SearchPanel::clearFields()
{
    m_fields.clear();
    m_fields.txtHeiti->setFocus();
}

// The cleaned street text is written back, so the field shows it without its ";", and street
// returns it untrimmed. chooseSearch() cleans the other two fields itself.
SearchChoice SearchPanel::readChoice(QString &street)
{
    street = m_fields.txtHeiti->text();
    FjarlaegjaSemikommur(street);
    m_fields.txtHeiti->setText(street);
    return chooseSearch(street, m_fields.txtPLandnr->unformattedText(), m_fields.txtPStadgr->unformattedText());
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // For a key that reached the window, the focused child is the one to walk on from;
        // focusWidget() may be null, which moveFocusOn() ignores.
        QWidget *from = watched == m_window ? m_window->focusWidget() : static_cast<QWidget *>(watched);
        // Returning true stops the event, so a key taken at a field does not travel up to the
        // window and run the search twice.
        if (m_fields.handleKey(static_cast<QKeyEvent *>(event)->key(), from, m_search))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void enableFilterMenu(bool on)
{
    if (QWidget *main = korvall::mainWindow())
        if (auto *siur = main->findChild<QAction *>(QStringLiteral("mnuSiur")))
            siur->setEnabled(on);
}

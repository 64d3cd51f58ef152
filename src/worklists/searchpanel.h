#pragma once
// What the two search windows, frmLeit and frmLeit2, are both built of: the window's
// name, title, tag, font and fixed size, the search fields over a row of buttons,
// Enter and F5 wherever the window has the focus, "Hreinsa", and the search the
// fields ask for. Each window adds its own buttons and runs its own searches.
#include "searchfields.h"

#include <QObject>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;
struct SearchChoice;

class SearchPanel : public QObject
{
    Q_OBJECT
public:
    // Builds into window, which it belongs to; search runs on Enter when a field holds text.
    SearchPanel(QWidget *window, const QString &name, std::function<void()> search);

    SearchFields &fields() { return m_fields; }
    const SearchFields &fields() const { return m_fields; }

    // A button at the end of the row below the fields.
    QPushButton *addButton(const char *name, const QString &caption, const QString &tip);

    // "Hreinsa": the fields emptied and the focus in the street field.
    void clearFields();

    // The search the fields ask for. The street field is cleaned of ";" first, in the
    // field too, since a ";" would shift the fields of the request; street gets the
    // cleaned text as the field holds it (untrimmed).
    SearchChoice readChoice(QString &street);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    SearchFields m_fields;
    QHBoxLayout *m_buttons = nullptr;
    std::function<void()> m_search;
};

// The main window's filter menu ("mnuSiur"): off while a register search fills the
// lists, on for the working data.
void enableFilterMenu(bool on);

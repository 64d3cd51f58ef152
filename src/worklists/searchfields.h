#pragma once
// The part both search windows share: the title frame, the three masked search fields
// with their labels and tool tips, and what Enter and F5 do in them.
#include <QString>

#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QWidget;
namespace korvall {
class MaskedEdit;
}

struct SearchFields
{
    QFrame *topFrame = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *fieldFrame = nullptr;
    QLabel *Label3 = nullptr;
    korvall::MaskedEdit *txtHeiti = nullptr;   // street name, up to 28 characters
    QLabel *Label4 = nullptr;
    korvall::MaskedEdit *txtPStadgr = nullptr; // location key "9999-99-XXXXXXXX"
    QLabel *Label2 = nullptr;
    korvall::MaskedEdit *txtPLandnr = nullptr; // number "X9999999"

    // Builds the controls into window (no layout of the window's own is made).
    void build(QWidget *window);
    // Empties the three fields; the tool tips of the labels and fields (the picker's
    // number tip has its own spelling).
    void clear();
    void setToolTips(bool picker);
    // True when any of the three fields holds text.
    bool anyFilled() const;
    // Enter with empty fields walks the fields: Heiti, Greinitölur, Auðkenni, Heiti.
    void moveFocusOn(QWidget *from) const;
    // The keys both windows share: F5 goes to the municipality combo; Enter runs
    // search when a field holds text, else walks the fields. True when taken.
    bool handleKey(int key, QWidget *from, const std::function<void()> &search) const;
};

namespace korvall {
// F5 in the search windows: the focus goes to the main window's municipality combo.
void focusMunicipalityCombo();
} // namespace korvall

#pragma once
// The program's own message box: Icelandic captions, sized to its text.
#include "twips.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class frmBodBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmBodBox(QWidget *parent = nullptr);

    // Builds the box for a style (buttons + 16 x icon + 256 x default button +
    // 4096 x system-modal), sets gSjalfgefinnHnappur and places the controls.
    void setup(const QString &text, int style, const QString &title, const QString &caption1,
               const QString &caption2, const QString &caption3);

    int iButton = 0;   // the button part of the style

    // Button k (1 to 3): cmd1, cmd2, cmd3.
    QPushButton *cmd(int k) const;
    // The result button k gives for the current iButton.
    int resultOf(int k) const;
    // The style as the caller passed it, and its icon part after 0 became 4.
    int boxStyle() const { return m_style; }
    int icon() const { return m_icon; }
    // The safe button (1 to 3): "Hætta við" where the box has one, "Nei" of a Yes/No
    // box, "Hætta" of Hætta/Aftur/Hunsa, the only button of a one-button box. Esc presses
    // it, and a box closed without a button (its close box, a close from code) answers
    // as it does.
    int safeButton() const;
    // Closes the box with the pressed button's answer, or the safe button's when none
    // was pressed; the answer goes to gBodSvar.
    void done(int result) override;
    // Window size in twips as the sizing rules computed it (outer frame).
    int heightTwips() const { return m_heightTwips; }
    int widthTwips() const { return m_widthTwips; }

    static constexpr int kTwipsPerPixel = korvall::kTwipsPerPixel;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void press(int k);
    void applyDefaultButton();

    QPushButton *m_cmd[3];
    QLabel *m_imgIcon[4];
    QLabel *m_imgBodMynd;
    QLabel *m_lblSkilabod;
    int m_answer = 0; // the pressed button's result, 0 before a press
    int m_buttonCount = 1;
    int m_style = 0;
    int m_icon = 4;
    int m_heightTwips = 1665;
    int m_widthTwips = 3615;
};

#pragma once
// Masked edit: a fixed pattern in which "9" takes a digit (0 to 9, nothing else), "X"
// any character but ";" (no input field takes it), "U" a letter (shown in upper case)
// and "A" a letter or digit; every other mask character is a literal shown as it
// stands (e.g. "9999-99-XXXXXXXX" for a location key, or "XXXXXX-XXXX" for an identity
// number). A character goes into the place at the cursor or is refused as typed and
// told by the field's name, never moved on to a later place that takes it; a paste or
// a drop goes in only when each of its characters has its place in turn (a literal
// where the mask has it). Without a mask it is a plain text field with a maximum
// length.
#include "inputedit.h"

namespace korvall {

class MaskedEdit : public InputEdit
{
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget *parent = nullptr);
    MaskedEdit(const QString &mask, QWidget *parent = nullptr);

    QString mask() const { return mask_; }
    void setMask(const QString &mask);

    // Displayed text: the typed characters with the literals between them, up to the
    // last typed character ("1234-5" for five digits typed; "" when nothing is typed;
    // "1234-56" when the head is complete).
    QString displayedText() const override;
    // The typed characters alone, blanks between them kept ("123456").
    QString unformattedText() const override;
    // Sets the field from a text with or without the literals.
    void setFieldText(const QString &text);
    // True when every input position is filled.
    bool isComplete() const;

protected:
    // A click past the typed characters puts the cursor where they end: in an empty
    // field, its first editable place, so that typing is never lost beyond the mask.
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    std::optional<QString> acceptInsert(const QString &text) const override;
    void refuseInsert(const QString &text) const override;

private:
    // Where typing goes on: just after the last typed character.
    int typedEnd() const;
    // The first character of text, put in at the cursor, that has no place in the mask
    // (-1 when each has its place); *takes says what its place takes.
    qsizetype misplaced(const QString &text, QString *takes) const;

    QString mask_;
};

} // namespace korvall

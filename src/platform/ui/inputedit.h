#pragma once
// Base of the input library's edit fields (text, masked, number, currency and date
// edits): a line edit with the display-only control type and a validation step that
// can keep the focus in the field.
#include <QLineEdit>

#include <optional>

namespace korvall {

class InputEdit : public QLineEdit
{
    Q_OBJECT
public:
    // 0 normal input; 1 display only: the value shows, no input, no caret.
    enum ControlType { Normal = 0, DisplayOnly = 1 };
    Q_ENUM(ControlType)

    explicit InputEdit(QWidget *parent = nullptr);

    ControlType controlType() const { return type_; }
    void setControlType(ControlType t);

    // The text the user sees. Subclasses with a format (masks, numbers, dates) show
    // it here; plain fields give QLineEdit::text().
    virtual QString displayedText() const { return text(); }
    // The value without literals or grouping (the form payloads carry).
    virtual QString unformattedText() const { return text(); }

    // The field's own check of its content when the focus is about to leave; false
    // makes the field refuse the focus loss and raise invalidData.
    virtual bool isAcceptable() const { return true; }

signals:
    // Raised when the focus is about to leave: set *keepFocus to keep it here (the
    // window shows its own message, e.g. "Villa í dagsetningu").
    void validate(bool *keepFocus);
    // The field refused to let the focus go because its content is not acceptable.
    void invalidData();

protected:
    void focusOutEvent(QFocusEvent *e) override;
    // A paste (keys, the context menu, the middle button) or a drop goes in as
    // acceptInsert lets it; what a key or an input method may type is the program's
    // one rule for every field (inputcharacters.h).
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // An input method's commit goes in as acceptInsert lets it (as typing would).
    void inputMethodEvent(QInputMethodEvent *e) override;
    // What a paste or drop of text puts in: the text as it stands, or nothing
    // (nullopt) when it holds a character a one-line field refuses.
    virtual std::optional<QString> acceptInsert(const QString &text) const;
    // Tells the user why acceptInsert refused text whole: by its first character the
    // program's rule refuses (the fields with a form name what has no place in it).
    virtual void refuseInsert(const QString &text) const;
    // Inserts the clipboard's text (or the selection's) as acceptInsert lets it.
    void pasteChecked(bool selection = false);
    // Called when the focus left and was not kept: format the shown text.
    virtual void leftField() {}

private:
    ControlType type_ = Normal;
    bool refocusing_ = false;
};

} // namespace korvall

#pragma once
// The ÍST 120 class picker: the classes of gIst120Safn as a two-level tree (main
// classes as roots, red when they may not be chosen), the display name and the
// description of the class under the cursor. A double-click chooses: a grid cell
// target gets the class code, any other target the code while gValidTexti gets the
// class name; gValidKodi becomes 1, gVidtakandi is cleared and the window closes. A
// red main class is refused and the window stays open.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class frmist120;
}

class frmist120 : public QDialog
{
    Q_OBJECT
public:
    explicit frmist120(QWidget *parent = nullptr);
    ~frmist120() override;

    // The code now in the caller's field, set before the window shows: its class
    // is selected when the tree is built.
    QString validIst120;

    QTreeWidget *viewIst120() const;
    QPlainTextEdit *txtbirt() const;
    QPlainTextEdit *txtlysing() const;
    QPushButton *cmdTilBaka() const;

    // Builds the tree from gIst120Safn and selects the class of validIst120 when
    // the tree has it.
    void ByggjaIst120Tre();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    QTreeWidgetItem *selectedNode() const;
    void showTexts();
    void choose();

    Ui::frmist120 *ui;
    bool m_loaded = false;
    bool m_preselected = false;
    bool m_building = false;
};

// Whether the tree has a node of this key.
bool ErTilHnutur(const QTreeWidget *tree, const QString &key);

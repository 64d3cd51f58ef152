#pragma once
// The surface-part and benefits-part windows against the fake server: an open link, the
// real main window (its workspace, status line and idle timer, each switch recorded), a
// stand-in for the hub (its grid sprVMhl), the valuation doors, every message box
// answered, and the reply lines of 662 and 663 by their fields.
#include "textprinters.h"
#include "boxes.h"
#include "boxloop.h"
#include "linkfixture.h"
#include "typing.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class Dud;
namespace korvall {
class SpreadGrid;
}

namespace partwindow {

inline const QString kLandnr = QStringLiteral("123456");
inline const QString kBirtLandnr = QStringLiteral("L123456");
// The acting user.
constexpr int kNotandi = 105;

// A reply line of a fetch by its fields (set(n, ...) with n from 1).
struct Reply
{
    int code = 0;
    QStringList f;
    Reply &set(int n, const QString &value)
    {
        f[n - 1] = value;
        return *this;
    }
    QString line() const { return f.join(QLatin1Char(';')) + QLatin1Char(';'); }
};

// 662: the surface of the Part's example, valued by user 23.
inline Reply Reply662()
{
    return {662, {kLandnr, "01", "ha", "2,5", "05/03/2024", "G", "0", "17", "23", "0", "0", "1500", "0"}};
}

// 663: the benefits of the Part's example, valued by user 23.
inline Reply Reply663()
{
    return {663, {kLandnr, "02", "05/03/2024", "M", "50000", "0,0700", "17", "23", "750", "0"}};
}

// One part row of the hub.
struct HubRow
{
    QString mhl;
    QString kind;
    QString landnr = kLandnr;
};

class PartWindow : public korvall::test::LinkTest
{
public:
    PartWindow();
    ~PartWindow() override;
    void SetUp() override;
    void TearDown() override;

    // The window the test works, or null.
    virtual QWidget *windowWidget() const = 0;
    virtual void unloadWindow() = 0;

    // The hub's parts, activeRow the selected one.
    void hub(const QList<HubRow> &rows, int activeRow = 1);
    korvall::SpreadGrid *hubGrid() const { return m_hubGrid; }
    // Serves the fetch of the reply's part (once); a part not served is not found.
    void serve(const Reply &reply);
    // Lets the events of a closed box or a new window run.
    void settle();

    template <typename T = QWidget>
    T *c(const char *name) const
    {
        QWidget *top = windowWidget();
        T *w = top ? top->findChild<T *>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // "code<TAB>flag<TAB>payload" of the requests with these codes, in order.
    QStringList sent(std::initializer_list<int> codes) const;
    // Puts the focus in a field as a click does.
    void focus(QWidget *field);
    // Types into a field as the user does, over what it held, and leaves it for the
    // field named to (by default the close button).
    void type(const char *field, const QString &text, const char *to = "butTilbaka");
    // Puts text over a field's own as the user does (typed, pasted or dropped), and
    // leaves it for the close button.
    void enter(const char *field, const QString &text, korvall::test::Entry how);
    // The fields of the one save request (codes) the server had: a failed test when
    // there is not exactly one.
    QStringList savedFields(std::initializer_list<int> codes) const;
    // Chooses the item of a list that begins with text, then leaves it.
    void choose(const char *list, const QString &text);
    // A key pressed in the field that has the focus.
    void key(Qt::Key k);
    // The object name of the control that has the focus.
    QString focused() const;
    // Whether a field takes typing and stands in the tab order.
    bool editable(const char *name) const;
    // Whether the window is open.
    bool open() const { return windowWidget() && windowWidget()->isVisible(); }

    std::unique_ptr<korvall::test::BoxAnswers> boxes;
    // Each box answered in a loop of its own, as a shown box runs one.
    std::unique_ptr<korvall::test::BoxesInTheirOwnLoop> boxLoop;
    std::unique_ptr<Dud> dud;
    // Each switch of the main window's idle timer, "on" or "off".
    QStringList idleSwitches;

private:
    std::unique_ptr<QWidget> m_hub;
    korvall::SpreadGrid *m_hubGrid = nullptr;
    class Hooks;
    std::unique_ptr<Hooks> m_hooks;
};

class SurfacePart : public PartWindow
{
public:
    QWidget *windowWidget() const override;
    void unloadWindow() override;
    // Opens a part as the hub's dispatcher does (583); the window, or null.
    QWidget *openPart(const QString &mhl = QStringLiteral("01"), int code = 583);
    QWidget *openPart(const Reply &reply);
};

class BenefitsPart : public PartWindow
{
public:
    QWidget *windowWidget() const override;
    void unloadWindow() override;
    // Opens a part as the hub's dispatcher does (568); the window, or null.
    QWidget *openPart(const QString &mhl = QStringLiteral("02"), int code = 568);
    QWidget *openPart(const Reply &reply);
};

} // namespace partwindow

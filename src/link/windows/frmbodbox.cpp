#include "frmbodbox.h"

#include "faerslur.h"
#include "boxrunner.h"
#include "msgbox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int T = korvall::kTwipsPerPixel;

// Captions, number of buttons, the safe button (the one that goes on with nothing) and
// results for each button part.
struct ButtonSet
{
    const char *caption[3];
    int count;
    int safe;
    int result[3];
};

const ButtonSet kButtonSets[] = {
    {{"Í &lagi", nullptr, nullptr}, 1, 1, {1, 1, 1}},
    {{"Í &lagi", "Hætta við", nullptr}, 2, 2, {1, 2, 1}},
    {{"&Hætta", "&Aftur", "H&unsa"}, 3, 1, {3, 4, 5}},
    {{"&Já", "&Nei", "Hætta við"}, 3, 3, {6, 7, 2}},
    {{"&Já", "&Nei", nullptr}, 2, 2, {6, 7, 1}},
    {{"&Aftur", "Hætta við", nullptr}, 2, 2, {4, 2, 1}},
};
const ButtonSet kOtherButtons = {{"Í lagi", nullptr, nullptr}, 1, 1, {1, 1, 1}};

const ButtonSet &buttonSet(int buttons)
{
    return buttons >= 0 && buttons <= 5 ? kButtonSets[buttons] : kOtherButtons;
}

QString withoutAccessMarks(QString caption)
{
    caption.replace(QLatin1String("&&"), QString(QChar(0xE000)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xE000), QLatin1Char('&'));
    return caption;
}

} // namespace

frmBodBox::frmBodBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmBodBox"));
    setWindowTitle(QStringLiteral("iMsgBox"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    setFont(f);

    for (int k = 0; k < 3; ++k) {
        m_cmd[k] = new QPushButton(this);
        m_cmd[k]->setObjectName(QStringLiteral("cmd%1").arg(k + 1));
        m_cmd[k]->setGeometry(korvall::fromTwips(300 + 1020 * k), 0, korvall::fromTwips(1000), korvall::fromTwips(375));
        m_cmd[k]->hide();
        connect(m_cmd[k], &QPushButton::clicked, this, [this, k] { press(k + 1); });
    }
    const QStyle::StandardPixmap pictures[4] = {
        QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxQuestion,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation};
    for (int i = 0; i < 4; ++i) {
        m_imgIcon[i] = new QLabel(this);
        m_imgIcon[i]->setObjectName(QStringLiteral("imgIcon_%1").arg(i + 1));
        m_imgIcon[i]->setPixmap(style()->standardIcon(pictures[i]).pixmap(korvall::fromTwips(480), korvall::fromTwips(480)));
        m_imgIcon[i]->hide();
    }
    m_imgBodMynd = new QLabel(this);
    m_imgBodMynd->setObjectName(QStringLiteral("imgBodMynd"));
    m_imgBodMynd->setGeometry(korvall::fromTwips(240), korvall::fromTwips(240), korvall::fromTwips(480), korvall::fromTwips(480));
    m_lblSkilabod = new QLabel(this);
    m_lblSkilabod->setObjectName(QStringLiteral("lblSkilabod"));
    m_lblSkilabod->setTextFormat(Qt::PlainText);
    m_lblSkilabod->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblSkilabod->move(korvall::fromTwips(960), korvall::fromTwips(360));
    setFixedSize(korvall::fromTwips(3615), korvall::fromTwips(1665));
}

QPushButton *frmBodBox::cmd(int k) const
{
    return k >= 1 && k <= 3 ? m_cmd[k - 1] : nullptr;
}

int frmBodBox::resultOf(int k) const
{
    if (k < 1 || k > 3)
        return 0;
    return buttonSet(iButton).result[k - 1];
}

int frmBodBox::safeButton() const
{
    return buttonSet(iButton).safe;
}

void frmBodBox::setup(const QString &text, int style, const QString &title, const QString &caption1,
                      const QString &caption2, const QString &caption3)
{
    m_style = style;
    // The modal part makes no difference: every box is application-modal.
    int rest = style % 4096;
    gSjalfgefinnHnappur = rest / 256;
    rest %= 256;
    int icon = rest / 16;
    const int buttons = rest % 16;

    const ButtonSet &set = buttonSet(buttons);
    for (int k = 0; k < 3; ++k) {
        if (set.caption[k]) {
            m_cmd[k]->setText(QString::fromUtf8(set.caption[k]));
            m_cmd[k]->show();
        }
    }
    const QFontMetrics fm(font());
    const QString captions[3] = {caption1, caption2, caption3};
    for (int k = 0; k < 3; ++k) {
        if (captions[k].isEmpty())
            continue;
        m_cmd[k]->setText(captions[k]);
        const int w = fm.horizontalAdvance(withoutAccessMarks(captions[k])) * T;
        if (w + 150 > 1000)
            m_cmd[k]->resize(korvall::fromTwips(w + 200), m_cmd[k]->height());
    }
    iButton = buttons;
    m_buttonCount = set.count;

    auto widthTw = [this](int k) { return m_cmd[k]->width() * T; };
    int total = widthTw(0);
    if (m_buttonCount == 2)
        total = widthTw(0) + widthTw(1) + 60;
    else if (m_buttonCount == 3)
        total = widthTw(0) + widthTw(1) + widthTw(2) + 60;

    if (icon == 0)
        icon = 4;
    m_icon = icon;
    if (icon >= 1 && icon <= 4)
        m_imgBodMynd->setPixmap(m_imgIcon[icon - 1]->pixmap());
    else
        m_imgBodMynd->clear();

    m_lblSkilabod->setText(text);
    setWindowTitle(title.isEmpty() ? korvall::programTitle() : title);

    // The label sizes itself to its text; too wide a text wraps at 0.8 of the screen.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenTw = (screen ? screen->geometry().width() : 1024) * T;
    QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, text);
    int labelW = r.width() * T;
    int labelH = r.height() * T;
    if (labelW > 0.8 * screenTw) {
        labelW = int(0.8 * screenTw);
        m_lblSkilabod->setWordWrap(true);
        r = fm.boundingRect(QRect(0, 0, korvall::fromTwips(labelW), 1 << 20),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        labelH = r.height() * T;
    }
    m_lblSkilabod->resize(korvall::fromTwips(labelW), korvall::fromTwips(labelH));

    const int labelTop = 360;
    int height = 1665;
    if (labelH + labelTop + 1280 > height)
        height = labelH + labelTop + 1280;
    int width = labelW + 1400;
    if (width < total)
        width = total + 100;

    const auto leftOf = [this](int k) { return m_cmd[k]->x() * T; };
    const auto place = [this](int k, int leftTw) { m_cmd[k]->move(korvall::fromTwips(leftTw), m_cmd[k]->y()); };
    if (m_buttonCount == 1) {
        place(0, width / 2 - (widthTw(0) + 1) / 2);
    } else if (m_buttonCount == 2) {
        width = std::max(width, 2600);
        place(0, width / 2 - (total + 1) / 2);
        place(1, leftOf(0) + widthTw(0) + 30);
    } else {
        width = std::max(width, 3600);
        place(0, width / 2 - (total + 1) / 2);
        place(1, leftOf(0) + widthTw(0) + 60);
        place(2, leftOf(1) + widthTw(1) + 60);
    }
    for (QPushButton *b : m_cmd)
        b->move(b->x(), korvall::fromTwips(height - 1080));
    m_heightTwips = height;
    m_widthTwips = width;

    // The sizes above are of the outer frame; the caption and borders take their share.
    setFixedSize(korvall::fromTwips(width - 90), korvall::fromTwips(height - 405));
    if (QWidget *owner = parentWidget()) {
        const QRect o = owner->frameGeometry();
        move(o.x() + (o.width() - this->width()) / 2, o.y() + (o.height() - this->height()) / 2);
    } else if (screen) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - this->width()) / 2, s.y() + (s.height() - this->height()) / 2);
    }
}

void frmBodBox::applyDefaultButton()
{
    // A default that names a button the style does not show leaves cmd1 the default.
    int k = gSjalfgefinnHnappur;
    if (k < 0 || k > 2)
        return;
    if (m_cmd[k]->isHidden())
        k = 0;
    for (int i = 0; i < 3; ++i)
        m_cmd[i]->setDefault(i == k);
    m_cmd[k]->setFocus();
}

void frmBodBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    applyDefaultButton();
}

void frmBodBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyDefaultButton();
}

void frmBodBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmd[safeButton() - 1]->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmBodBox::press(int k)
{
    m_answer = resultOf(k);
    done(m_answer);
}

void frmBodBox::done(int)
{
    // Closed without a button (a window manager's close box, a close from code): the
    // answer of the safe button, never what the box before this one was answered, which
    // a caller would take for a yes.
    if (m_answer == 0)
        m_answer = resultOf(safeButton());
    gBodSvar = m_answer;
    QDialog::done(m_answer);
}

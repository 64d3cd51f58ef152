#include "msgbox.h"

#include "debuglog.h"
#include "faerslur.h"
#include "statusline.h"
#include "useraction.h"

int gSjalfgefinnHnappur = 0;

namespace korvall {

namespace {

MessagePresenter *s_presenter = nullptr;

SqlMessageHandler &sqlHandler()
{
    static SqlMessageHandler h;
    return h;
}

std::function<void()> &mainCloser()
{
    static std::function<void()> c;
    return c;
}

// What a box answers when nobody can see it: its default button.
int defaultAnswer(int style)
{
    static const int kResults[6][3] = {{1, 1, 1}, {1, 2, 2}, {3, 4, 5}, {6, 7, 2}, {6, 7, 7}, {4, 2, 2}};
    const int buttons = style & 15;
    const int def = (style / 256) & 3;
    return buttons < 6 ? kResults[buttons][def < 3 ? def : 0] : 1;
}

} // namespace

void setMessagePresenter(MessagePresenter *presenter)
{
    s_presenter = presenter;
}

MessagePresenter *messagePresenter()
{
    return s_presenter;
}

void showPlainBox(const QString &text)
{
    if (!useraction::mayShowBox(0, text)) {
        if (!useraction::lastBlocked())
            SkrifaStodulinu(text);
        return;
    }
    useraction::boxShown(text);
    if (s_presenter)
        s_presenter->showPlainBox(text);
    else
        SkrifaLog(text);
}

void soundWarning()
{
    if (s_presenter)
        s_presenter->beep();
}

void setSqlMessageHandler(SqlMessageHandler handler)
{
    sqlHandler() = std::move(handler);
}

int showSqlMessage(int code)
{
    return sqlHandler() ? sqlHandler()(code) : 0;
}

void setMainWindowCloser(std::function<void()> closer)
{
    mainCloser() = std::move(closer);
}

void closeMainWindow()
{
    if (mainCloser())
        mainCloser()();
}

} // namespace korvall

int SynaSkilabod(const QString &text, int style, const QString &title, const QString &caption1,
                 const QString &caption2, const QString &caption3)
{
    // A refused write is told once: a plain box after the one that told it would say
    // the same again; its words, when they say more, stand on the status line.
    if (!korvall::useraction::mayShowBox(style, text)) {
        if (!korvall::useraction::lastBlocked())
            SkrifaStodulinu(text);
        gBodSvar = korvall::defaultAnswer(style);
        return gBodSvar;
    }
    // The box tells a refusal as soon as it shows, before anything is answered in it.
    korvall::useraction::boxShown(text);
    int answer = 0;
    if (korvall::MessagePresenter *p = korvall::messagePresenter()) {
        answer = p->showBox(text, style, title, caption1, caption2, caption3);
    } else {
        SkrifaLog(text);
        gBodSvar = korvall::defaultAnswer(style);
        answer = gBodSvar;
    }
    return answer;
}

/*
 * Hands out the map browser's view from a replaceable maker held in one static, and falls back to
 * WebBrowserView while that maker is empty.
 */
#include "browserviewfactory.h"

#include "webbrowserview.h"

namespace korvall::main {

namespace {

BrowserViewFactory &currentFactory()
{
    static BrowserViewFactory factory;
    return factory;
}

} // namespace

BrowserViewFactory setBrowserViewFactory(BrowserViewFactory factory)
{
    // Moved out before the overwrite, so the caller can put it back later.
    BrowserViewFactory previous = std::move(currentFactory());
    currentFactory() = std::move(factory);
    return previous;
}

BrowserView *makeBrowserView(QWidget *parent)
{
    if (const BrowserViewFactory &factory = currentFactory())
        return factory(parent);
    return new WebBrowserView(parent);
}

} // namespace korvall::main

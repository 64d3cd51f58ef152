#pragma once
// Who makes the map browser's view: the web engine's, unless a stand-in is set.
#include "browserview.h"

#include <functional>

namespace korvall::main {

// Makes the view of a new browser window, as a child of parent.
using BrowserViewFactory = std::function<BrowserView *(QWidget *parent)>;

// Sets the maker of views and returns the one it replaces; an empty one restores
// the web engine's.
BrowserViewFactory setBrowserViewFactory(BrowserViewFactory factory);
BrowserView *makeBrowserView(QWidget *parent);

} // namespace korvall::main

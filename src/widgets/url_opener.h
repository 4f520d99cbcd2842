#pragma once

#include <functional>

class QUrl;

/// Opens an address or a local file with the desktop's handler for it (the browser for a web
/// page). No result is examined.
void openWithDesktop(const QUrl &url);

/// Replaces what `openWithDesktop` does, for example so that tests see the addresses instead of
/// a browser opening; an empty opener restores the desktop's. Returns the opener it replaces.
std::function<void(const QUrl &)> setUrlOpener(std::function<void(const QUrl &)> opener);
